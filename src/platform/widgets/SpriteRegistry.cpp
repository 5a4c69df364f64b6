#include "platform/widgets/SpriteRegistry.h"

#include "platform/engine/Log.h"
#include "platform/render/Renderer.h"
#include "platform/widgets/SpriteArt.h"

namespace wm {

SpriteTexture& SpriteTexture::operator=(const SpriteTexture& other) {
    if (this != &other) Release();
    return *this;
}

SpriteTexture::SpriteTexture(SpriteTexture&& other) noexcept
    : m_serial(other.m_serial), m_id(other.m_id), m_refusedBy(other.m_refusedBy) {
    other.m_serial = 0;
    other.m_id = kNoTexture;
}

SpriteTexture& SpriteTexture::operator=(SpriteTexture&& other) noexcept {
    if (this == &other) return *this;
    Release();
    m_serial = other.m_serial;
    m_id = other.m_id;
    m_refusedBy = other.m_refusedBy;
    other.m_serial = 0;
    other.m_id = kNoTexture;
    return *this;
}

TextureId SpriteTexture::For(Renderer& renderer, const PixelImage& pixels) {
    if (m_id != kNoTexture && m_serial == renderer.Serial() && renderer.HasTexture(m_id)) return m_id;
    if (m_refusedBy == renderer.Serial()) return kNoTexture;
    Release();
    m_id = renderer.CreateTexture(pixels);
    m_serial = renderer.Serial();
    if (m_id == kNoTexture) m_refusedBy = renderer.Serial();
    return m_id;
}

void SpriteTexture::Release() {
    if (m_id != kNoTexture) {
        if (Renderer* owner = Renderer::FindBySerial(m_serial)) owner->DestroyTexture(m_id);
    }
    m_id = kNoTexture;
    m_serial = 0;
}

SpriteRegistry& SpriteRegistry::Main() {
    static SpriteRegistry registry;
    return registry;
}

SpriteRegistry::SpriteRegistry() { AddBuiltIns(); }

std::string SpriteRegistry::FullName(std::string_view name) {
    if (name.substr(0, kPrefix.size()) == kPrefix) return std::string(name);
    return std::string(kPrefix) + std::string(name);
}

void SpriteRegistry::Register(std::string name, Sprite sprite) {
    name = FullName(name);
    sprite.name = name;
    m_sprites[name] = std::make_unique<Sprite>(std::move(sprite));
}

bool SpriteRegistry::Has(std::string_view name) const {
    const auto it = m_sprites.find(FullName(name));
    return it != m_sprites.end() && !it->second->placeholder;
}

const Sprite& SpriteRegistry::Get(std::string_view name) {
    const std::string full = FullName(name);
    if (const auto it = m_sprites.find(full); it != m_sprites.end()) return *it->second;
    Log::Warning("SpriteRegistry: no picture named '" + full + "'; drawing a placeholder");
    // Kept, so the warning is given once and the same tile comes back.
    auto& slot = m_sprites[full];
    slot = std::make_unique<Sprite>(sprite_art::MakePlaceholder(full));
    return *slot;
}

void SpriteRegistry::Reset() {
    m_sprites.clear();
    AddBuiltIns();
}

void SpriteRegistry::AddBuiltIns() {
    Register("UI/Solid", sprite_art::MakeSolid("UI/Solid"));
    Register("UI/RoundRect", sprite_art::MakeRoundedRect("UI/RoundRect", 64, 0.2f));
    Register("UI/Circle", sprite_art::MakeCircle("UI/Circle", 64));
    Register("UI/Ring", sprite_art::MakeRing("UI/Ring", 64, 0.2f));
    Register("UI/GradientV", sprite_art::MakeGradient("UI/GradientV", true));
    Register("UI/GradientH", sprite_art::MakeGradient("UI/GradientH", false));
    for (Sprite& icon : sprite_art::MakeIcons()) {
        std::string name = icon.name;
        Register(std::move(name), std::move(icon));
    }
}

}  // namespace wm
