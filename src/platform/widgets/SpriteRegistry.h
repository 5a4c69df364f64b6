#pragma once
// Pictures for Image widgets by resource name ("UI/SmallGoldIcon"). No art files ship
// with the game: every picture is drawn in code as RGBA pixels when first asked for.
// A name that is not registered gets a placeholder tile (its colour picked from the
// name, so different missing icons stay apart) and one warning naming it.
// A sprite uploads itself as a texture to the renderer that draws it, once, and gives
// the texture back when its registry entry is replaced or dropped.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/PixelImage.h"
#include "platform/render/RenderTypes.h"

namespace wm {

class Renderer;

// A picture's texture in one renderer. Drawing with another renderer (the app switched
// back ends) moves it there. Copies start without a texture; moves take it along.
class SpriteTexture {
public:
    SpriteTexture() = default;
    ~SpriteTexture() { Release(); }
    SpriteTexture(const SpriteTexture&) {}
    SpriteTexture& operator=(const SpriteTexture& other);
    SpriteTexture(SpriteTexture&& other) noexcept;
    SpriteTexture& operator=(SpriteTexture&& other) noexcept;

    // The texture of `pixels` in `renderer`, uploaded on first use. kNoTexture when the
    // renderer cannot make it; that renderer is not asked again for this picture.
    TextureId For(Renderer& renderer, const PixelImage& pixels);
    // Gives the texture back to its renderer, if that still lives.
    void Release();

    TextureId Id() const { return m_id; }
    uint64_t RendererSerial() const { return m_serial; }

private:
    uint64_t m_serial = 0;  // renderer holding m_id
    TextureId m_id = kNoTexture;
    uint64_t m_refusedBy = 0;
};

// How a sprite is best drawn when textured quads are not at hand.
enum class SpriteShape { Solid, RoundedRect, Circle, Ring, Pixels };

struct Sprite {
    std::string name;
    SpriteShape shape = SpriteShape::Pixels;
    PixelImage pixels;           // rows top to bottom; hard-edged so they draw as runs
    float cornerRadius = 0.0f;   // RoundedRect: fraction of the shorter side
    float ringThickness = 0.0f;  // Ring: fraction of the radius
    bool placeholder = false;    // made up for a name nobody registered
    mutable SpriteTexture texture;  // made when first drawn

    float Aspect() const { return pixels.Height() > 0 ? float(pixels.Width()) / float(pixels.Height()) : 1.0f; }
};

class SpriteRegistry {
public:
    static constexpr std::string_view kPrefix = "UI/";

    // The process-wide registry the UI system draws with.
    static SpriteRegistry& Main();

    SpriteRegistry();

    // Replaces any sprite of that name. Names without the "UI/" prefix get it.
    void Register(std::string name, Sprite sprite);
    bool Has(std::string_view name) const;
    // Never fails: unknown names answer their placeholder (one warning per name).
    const Sprite& Get(std::string_view name);
    // Back to the built-in pictures; placeholders and warnings are forgotten.
    void Reset();

    static std::string FullName(std::string_view name);

private:
    void AddBuiltIns();

    std::unordered_map<std::string, std::unique_ptr<Sprite>> m_sprites;
};

}  // namespace wm
