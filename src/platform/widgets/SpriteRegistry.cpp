/*
 * Finds pictures by name, taking them from code or from SVG files under the art folder, and
 * redraws vector ones at the size they are shown. A lookup first makes sure the folder is indexed,
 * then tries stored sprites, pictures prepared on a worker thread, files, and last a placeholder.
 * File pictures are loaded on first use at a small size and enlarged by the sized Get. Pixels and
 * textures are separate: Rasterise replaces the pixels and releases the texture, and the next
 * SpriteTexture::For uploads again.
 */
#include "platform/widgets/SpriteRegistry.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/engine/StartupTrace.h"
#include "platform/render/Renderer.h"
#include "platform/widgets/SpriteArt.h"

namespace wm {

// Assigning a copy drops the own texture and takes none over, because an id must have one owner
// that destroys it. The copy uploads its own when first drawn.
SpriteTexture& SpriteTexture::operator=(const SpriteTexture& other) {
    if (this != &other) Release();
    return *this;
}

SpriteTexture::SpriteTexture(SpriteTexture&& other) noexcept
    : m_serial(other.m_serial), m_id(other.m_id), m_refusedBy(other.m_refusedBy) {
    // Emptying the source keeps a later Release on it from destroying the texture that now belongs
    // here.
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
    // An id means something just to the renderer that made it, so both the serial and the
    // texture's existence are checked before reuse.
    if (m_id != kNoTexture && m_serial == renderer.Serial() && renderer.HasTexture(m_id)) return m_id;
    if (m_refusedBy == renderer.Serial()) return kNoTexture;
    Release();
    m_id = renderer.CreateTexture(pixels);
    m_serial = renderer.Serial();
    // Remembers a refusal so the upload is not tried again on each draw; a renderer with another
    // serial gets a fresh attempt.
    if (m_id == kNoTexture) m_refusedBy = renderer.Serial();
    return m_id;
}

void SpriteTexture::Release() {
    if (m_id != kNoTexture) {
        // The owner is looked up by serial rather than held by pointer; when none is found, the id
        // is simply forgotten.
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
    // Names that already carry the prefix pass unchanged, so applying this twice does no harm.
    if (name.substr(0, kPrefix.size()) == kPrefix) return std::string(name);
    return std::string(kPrefix) + std::string(name);
}

void SpriteRegistry::Register(std::string name, Sprite sprite) {
    name = FullName(name);
    sprite.name = name;
    // The Sprite lives behind a pointer, so references from Get survive growth of the map, but
    // registering the same name again destroys the old one.
    m_sprites[name] = std::make_unique<Sprite>(std::move(sprite));
}

bool SpriteRegistry::Has(std::string_view name) {
    IndexArt();
    const std::string full = FullName(name);
    // A listed file may still be broken, so this loads it and checks for a vector picture; asking
    // can therefore cost a full load.
    if (m_files.count(full)) return Get(full).vector != nullptr;
    const auto it = m_sprites.find(full);
    return it != m_sprites.end() && !it->second->placeholder;
}

namespace {

constexpr int kFirstRaster = 64;    // pixels a vector picture gets before it is first shown
constexpr int kMinRaster = 16;
constexpr int kMaxRaster = 2048;

}  // namespace

bool SpriteRegistry::Rasterise(const RasterCache& cache, Sprite& sprite, int side) {
    const float aspect = sprite.vector->Aspect();
    // The longer side gets `side` pixels: aspect 2 with side 64 gives 64 by 32, and aspect 0.5
    // gives 32 by 64. The floor of 1 keeps very thin pictures from vanishing.
    const int w = std::max(1, int(std::lround(aspect >= 1 ? side : side * aspect)));
    const int h = std::max(1, int(std::lround(aspect >= 1 ? side / aspect : side)));
    const bool cached = cache.Enabled() && w * h >= RasterCache::kMinPixels;
    const uint64_t source = sprite.vector->SourceHash();
    PixelImage pixels;
    if (cached && cache.Load(sprite.name, source, w, h, pixels)) {
        startup_trace::Mark("art " + sprite.name + " read from the cache at " + std::to_string(w) + "x" + std::to_string(h));
    } else {
        // Draws into a local image, so a failure leaves the sprite's present pixels and texture in
        // place.
        if (!sprite.vector->Rasterise(w, h, pixels)) return false;
        startup_trace::Mark("art " + sprite.name + " drawn at " + std::to_string(w) + "x" + std::to_string(h));
        if (cached) cache.Store(sprite.name, source, pixels);
    }
    sprite.pixels = std::move(pixels);
    // Without this, For would keep returning the texture made from the old pixels.
    sprite.texture.Release();
    return true;
}

const Sprite& SpriteRegistry::Get(std::string_view name) {
    IndexArt();
    const std::string full = FullName(name);
    if (const auto it = m_sprites.find(full); it != m_sprites.end()) return *it->second;
    // Waits for the worker if it is still drawing, rather than loading the same file a second
    // time.
    if (!m_prepared.empty() && TakePrepared(full)) return *m_sprites[full];
    auto& slot = m_sprites[full];
    if (const auto file = m_files.find(full); file != m_files.end()) {
        const auto builtIn = m_builtIns.find(full);
        slot = std::make_unique<Sprite>(
            LoadFile(full, file->second, builtIn != m_builtIns.end() ? &builtIn->second : nullptr, m_cache));
        return *slot;
    }
    Log::Warning("SpriteRegistry: no picture named '" + full + "' (no file " + full.substr(kPrefix.size()) +
                 ".svg under " + Assets::Path("Art") + "); drawing a placeholder");
    // Kept, so the warning is given once and the same tile comes back.
    slot = std::make_unique<Sprite>(sprite_art::MakePlaceholder(full));
    return *slot;
}

const Sprite& SpriteRegistry::Get(std::string_view name, Vec2 shown) {
    const Sprite& found = Get(name);
    if (!found.vector) return found;
    Sprite& sprite = *m_sprites[found.name];
    const int side = RasterSide(sprite, shown, std::max(m_screen.x, m_screen.y));
    // Within one screen generation the raster only grows, so two widgets showing the picture small
    // and large do not redraw it in turns.
    const int have = std::max(sprite.pixels.Width(), sprite.pixels.Height());
    // Grows as needed; after a resize it starts again from what this window shows.
    if (sprite.rasterScreen != m_screenGeneration ? side != have : side > have) Rasterise(m_cache, sprite, side);
    sprite.rasterScreen = m_screenGeneration;
    return sprite;
}

int SpriteRegistry::RasterSide(const Sprite& sprite, Vec2 shown, float screenSide) {
    const float aspect = sprite.Aspect();
    float need = 0;
    if (sprite.shape == SpriteShape::RoundedRect) {
        // Drawn in nine pieces with corners cut from the shorter side.
        need = std::min(shown.x, shown.y);
    } else {
        // Works out the longer side needed to cover the shown size in both directions. Aspect 2
        // shown at 200 by 100 needs 200, which becomes 256; shown at 100 by 200 it needs 400,
        // which becomes 512.
        need = std::max(shown.x / std::min(1.0f, aspect), shown.y / std::min(1.0f, 1.0f / aspect));
    }
    // Powers of two, so a picture that grows in a tween is drawn a few times, not every frame.
    int side = kMinRaster;
    while (side < need && side < kMaxRaster) side *= 2;
    // Not past the window's own size: a full-window picture gets the window's pixels, not
    // the next power of two up (which had it drawn, uploaded and filtered at 2.6 times the area).
    const int screen = int(std::ceil(screenSide));
    // In a window 1920 wide, a need of 1920 rounds up to 2048 and is brought back to 1920. A need
    // beyond the window keeps its power of two.
    if (screen > 0 && need <= float(screen) && side > screen) side = screen;
    return side;
}

void SpriteRegistry::SetScreenSize(Vec2 size) {
    // Repeating the same size must not advance the generation, as that would let pictures be
    // redrawn smaller again.
    if (size.x == m_screen.x && size.y == m_screen.y) return;
    m_screen = size;
    ++m_screenGeneration;
}

std::string SpriteRegistry::FileOf(std::string_view name) {
    IndexArt();
    const auto it = m_files.find(FullName(name));
    return it == m_files.end() ? std::string() : it->second;
}

void SpriteRegistry::PrepareFullWindow(std::string_view name, Vec2 screen) {
    IndexArt();
    const std::string full = FullName(name);
    const auto file = m_files.find(full);
    if (file == m_files.end() || m_sprites.count(full) || m_prepared.count(full) || screen.x <= 0 || screen.y <= 0)
        return;
    // Set before the generation is stored with the job, so the finished picture counts as drawn
    // for this window.
    SetScreenSize(screen);
    const auto it = m_builtIns.find(full);
    std::optional<Sprite> builtIn;
    if (it != m_builtIns.end()) builtIn = it->second;
    // Captures copies and no `this`, so the worker never touches the registry's maps while the
    // caller goes on using them.
    auto work = [full, path = file->second, builtIn = std::move(builtIn), cache = m_cache, screen] {
        Sprite sprite = LoadFile(full, path, builtIn ? &*builtIn : nullptr, cache);
        if (!sprite.vector) return sprite;
        const float aspect = sprite.Aspect();
        // Fits the picture inside the window with its proportions: in 1920 by 1080, aspect 2 gives
        // 1920 by 960 and aspect 1 gives 1080 by 1080.
        const Vec2 shown = aspect >= screen.x / screen.y ? Vec2{screen.x, screen.x / aspect}
                                                         : Vec2{screen.y * aspect, screen.y};
        Rasterise(cache, sprite, RasterSide(sprite, shown, std::max(screen.x, screen.y)));
        return sprite;
    };
    m_prepared[full] = {std::async(std::launch::async, std::move(work)), m_screenGeneration};
}

bool SpriteRegistry::TakePrepared(const std::string& full) {
    const auto it = m_prepared.find(full);
    if (it == m_prepared.end()) return false;
    auto sprite = std::make_unique<Sprite>(it->second.sprite.get());
    // Carries the generation from when the job began; if the window was resized since, the next
    // sized Get picks the size anew.
    if (sprite->vector) sprite->rasterScreen = it->second.screen;
    m_prepared.erase(it);
    m_sprites[full] = std::move(sprite);
    return true;
}

Sprite SpriteRegistry::LoadFile(const std::string& name, const std::string& path, const Sprite* builtIn,
                                const RasterCache& cache) {
    std::string error;
    Sprite sprite;
    // A rounded rect replaced by a file thus still has its size chosen by RasterSide's corner
    // rule.
    if (builtIn) sprite = *builtIn;  // keeps its shape
    sprite.name = name;
    if (sprite.shape == SpriteShape::Solid || sprite.shape == SpriteShape::Circle || sprite.shape == SpriteShape::Ring) {
        sprite.shape = SpriteShape::Pixels;  // the file's own look, not the plain shape
    }
    sprite.vector = SvgImage::Load(path, &error);
    startup_trace::Mark("art " + name + " read");
    if (sprite.vector && Rasterise(cache, sprite, kFirstRaster)) return sprite;
    // The file may load and then fail to rasterise, which leaves no message from the loader.
    if (error.empty()) error = "SVG '" + path + "': it cannot be drawn";
    Log::Error("SpriteRegistry: picture '" + name + "' is broken: " + error);
#ifdef NDEBUG
    // Release builds fall back to the code picture; debug builds go on to the placeholder so that
    // the broken file is seen.
    if (builtIn) return *builtIn;
#endif
    return sprite_art::MakePlaceholder(name);
}

void SpriteRegistry::IndexArt() {
    const std::string& root = Assets::Root();
    // Lookups call this each time, so an unchanged root must cost no more than this comparison.
    if (m_indexed && root == m_indexedRoot) return;
    m_prepared.clear();  // drawn from the old root's files (waits for their threads)
    // Pictures read from another root's files are dropped; code pictures come back.
    for (const auto& [name, path] : m_files) m_sprites.erase(name);
    for (auto& [name, sprite] : m_builtIns) m_sprites[name] = std::make_unique<Sprite>(sprite);
    m_files.clear();
    m_builtIns.clear();
    // Marked before the scan, so a missing folder is warned about once per root and not on each
    // lookup.
    m_indexed = true;
    m_indexedRoot = root;
    if (root.empty()) return;
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(root) / "Art";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Log::Warning("SpriteRegistry: no art folder " + dir.string() + "; only the plain shapes can be drawn");
        return;
    }
    std::vector<fs::path> svgs;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".svg") svgs.push_back(it->path());
    }
    std::sort(svgs.begin(), svgs.end());  // the same winner on every machine
    for (const fs::path& file : svgs) {
        const std::string name = FullName(file.stem().string());
        // Folders do not count towards the name: a/Star.svg and b/Star.svg collide, and the first
        // in sorted order stays because emplace does not overwrite.
        const auto [it, added] = m_files.emplace(name, file.string());
        if (!added) {
            Log::Warning("SpriteRegistry: " + file.string() + " has the same name as " + it->second +
                         "; the first is used");
            continue;
        }
        if (const auto old = m_sprites.find(name); old != m_sprites.end()) {
            // Released first so the copy set aside holds no texture. Erasing the stored sprite
            // afterwards is what makes Get reach the file.
            old->second->texture.Release();
            m_builtIns.emplace(name, *old->second);
            m_sprites.erase(old);
        }
    }
}

void SpriteRegistry::Reset() {
    // Dropping a pending job blocks until its thread ends, since futures from std::async wait in
    // their destructor.
    m_prepared.clear();
    m_sprites.clear();
    m_files.clear();
    m_builtIns.clear();
    // Forces a new scan at the next lookup even when the root is the same.
    m_indexed = false;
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
        // Copied out first: the order in which arguments are initialised is not fixed, so reading
        // icon.name beside the move could find it already emptied.
        std::string name = icon.name;
        Register(std::move(name), std::move(icon));
    }
}

}  // namespace wm
