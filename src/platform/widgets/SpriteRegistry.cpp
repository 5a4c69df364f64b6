#include "platform/widgets/SpriteRegistry.h"

#include "platform/engine/Log.h"
#include "platform/widgets/SpriteArt.h"

namespace wm {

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
