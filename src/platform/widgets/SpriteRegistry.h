#pragma once
// Pictures for Image widgets by resource name ("UI/SmallGoldIcon"). The art is SVG files
// under the content's Art/ folder, in any subfolder: "UI/Name" is the file Name.svg, so
// an artist replaces a picture by replacing its file. Each is drawn into pixels at the
// size it is shown (again after the window changes size). A few plain shapes (solid,
// circle, ring, gradients) are drawn in code; a file of the same name takes their place.
// A file that cannot be read is named in an error and stands in as a quiet tile (a loud
// "missing" one in debug builds). A name with neither gets a placeholder and a warning.
// A sprite uploads itself as a texture to the renderer that draws it, once, and gives
// the texture back when its registry entry is replaced or dropped.

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/PixelImage.h"
#include "platform/render/RasterCache.h"
#include "platform/render/SvgImage.h"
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
    std::shared_ptr<const SvgImage> vector;  // drawn again from this at the size shown
    uint64_t rasterScreen = 0;   // screen size generation `pixels` was drawn for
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
    // Whether a real picture answers the name (a broken file does not).
    bool Has(std::string_view name);
    // Never fails: unknown names answer their placeholder (one warning per name).
    const Sprite& Get(std::string_view name);
    // The same picture with pixels enough for `shown` screen pixels: vector art is drawn
    // again when it is shown larger than its pixels hold, or first shown after a resize.
    const Sprite& Get(std::string_view name, Vec2 shown);
    // The window's pixel size; a new one lets vector art be drawn to fit it.
    void SetScreenSize(Vec2 size);
    // Starts drawing `name` on a thread of its own, at the size it has when shown whole
    // (kept to its proportions) in a window of `screen` pixels, while the caller does other
    // work (opens the window). The first Get of the name takes the result, waiting if need be.
    void PrepareFullWindow(std::string_view name, Vec2 screen);
    // The SVG file a name is drawn from ("" when none): where an artist puts a new one.
    std::string FileOf(std::string_view name);
    // Back to the built-in pictures; placeholders and warnings are forgotten.
    void Reset();

    static std::string FullName(std::string_view name);

    // Longest side of the pixels a vector picture gets to be shown at `shown` pixels.
    // `screenSide`, the window's longer side, caps it when the picture fits in the window.
    static int RasterSide(const Sprite& sprite, Vec2 shown, float screenSide = 0);
    // Large drawings of vector art are kept in this folder for the next start ("" = nowhere).
    void SetCacheDirectory(std::string directory) { m_cache = RasterCache(std::move(directory)); }

private:
    void AddBuiltIns();
    // Moves a prepared picture into the registry (waiting for its thread); false if none.
    bool TakePrepared(const std::string& full);
    // Finds the art files of the content root in use, once per root.
    void IndexArt();
    // Reads a picture's file; `builtIn` is the code picture it replaces, if any. Touches
    // nothing of the registry: prepared pictures are read on another thread.
    static Sprite LoadFile(const std::string& name, const std::string& path, const Sprite* builtIn,
                           const RasterCache& cache);
    // Draws `sprite`'s vector art with `side` pixels along its longer side (or reads the drawing kept).
    static bool Rasterise(const RasterCache& cache, Sprite& sprite, int side);

    std::unordered_map<std::string, std::unique_ptr<Sprite>> m_sprites;
    std::unordered_map<std::string, std::string> m_files;  // name -> SVG path
    std::unordered_map<std::string, Sprite> m_builtIns;    // code pictures a file replaced
    std::string m_indexedRoot;
    bool m_indexed = false;
    Vec2 m_screen{0, 0};
    uint64_t m_screenGeneration = 1;
    RasterCache m_cache;
    struct Prepared {
        std::future<Sprite> sprite;
        uint64_t screen;  // the screen generation it is drawn for
    };
    // Declared last, so it is destroyed first: each future waits for its thread to end.
    std::unordered_map<std::string, Prepared> m_prepared;
};

}  // namespace wm
