/*
 * Parses SVG text with librsvg, keeps the document, and draws it through cairo into a PixelImage
 * at each size asked for. Load only reads the file; Parse checks the contents and hands out an
 * image only once it has a positive size, which Rasterise divides by. Loading errors go back
 * through the error string, drawing errors to the log.
 */
#include "platform/render/SvgImage.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/render/RasterCache.h"

namespace wm {

struct SvgImage::Handle {
    RsvgHandle* rsvg = nullptr;
    ~Handle() {
        if (rsvg) g_object_unref(rsvg);
    }
};

namespace {

constexpr int kMaxSide = 4096;  // larger than any texture a picture needs

// Another librsvg or cairo may draw the same file differently; so may a change to Rasterise.
constexpr uint64_t kDrawingVersion = 1;
// The low byte is left to kDrawingVersion, so raising it, up to 255, changes the seed without
// touching the library versions' bits.
constexpr uint64_t kDrawnBy = (uint64_t(LIBRSVG_MAJOR_VERSION) << 48) ^ (uint64_t(LIBRSVG_MINOR_VERSION) << 40) ^
                              (uint64_t(LIBRSVG_MICRO_VERSION) << 32) ^ (uint64_t(CAIRO_VERSION) << 8) ^ kDrawingVersion;

// Frees the error, so the caller's pointer is dead afterwards; a null error still gives a message.
std::string Take(GError* error) {
    std::string message = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    return message;
}

void Report(std::string* out, const std::string& message) {
    if (out) *out = message;
}

}  // namespace

std::shared_ptr<SvgImage> SvgImage::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Report(error, "SVG '" + path + "': the file cannot be opened");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

std::shared_ptr<SvgImage> SvgImage::Parse(const std::string& text, const std::string& label, std::string* error) {
    if (text.empty()) {
        Report(error, "SVG '" + label + "': the file is empty");
        return nullptr;
    }
    GError* gerror = nullptr;
    RsvgHandle* rsvg = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &gerror);
    if (!rsvg) {
        Report(error, "SVG '" + label + "': " + Take(gerror));
        return nullptr;
    }
    std::shared_ptr<SvgImage> image(new SvgImage());
    image->m_handle = std::make_unique<Handle>();
    // From here the handle owns the document, so the early return for a missing size releases it
    // too.
    image->m_handle->rsvg = rsvg;
    image->m_path = label;
    image->m_sourceHash = RasterCache::Hash(text.data(), text.size(), kDrawnBy);

    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(rsvg, &w, &h)) {
        // No width and height given: the view box says the proportions.
        gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
        RsvgLength lw, lh;
        RsvgRectangle box;
        rsvg_handle_get_intrinsic_dimensions(rsvg, &hasWidth, &lw, &hasHeight, &lh, &hasViewBox, &box);
        if (hasViewBox) {
            w = box.width;
            h = box.height;
        }
    }
    // Written as a negated test so that a NaN size is refused as well.
    if (!(w > 0 && h > 0)) {
        Report(error, "SVG '" + label + "': no size (give width and height or a viewBox)");
        return nullptr;
    }
    image->m_size = {float(w), float(h)};
    return image;
}

// Defined here because unique_ptr needs the complete Handle to delete it, and the header only
// declares that type.
SvgImage::~SvgImage() = default;

bool SvgImage::Rasterise(int width, int height, PixelImage& out) const {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::Error("SVG '" + m_path + "': cannot draw at " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels");
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        Log::Error("SVG '" + m_path + "': no memory for a " + std::to_string(width) + "x" + std::to_string(height) +
                   " picture");
        // On failure cairo returns an error surface rather than null, and that is released like
        // any other.
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    GError* gerror = nullptr;
    // The document fills the whole viewport, whatever its own proportions.
    cairo_scale(cr, double(width) / m_size.x, double(height) / m_size.y);
    // The viewport is in document units and the scale maps it onto the surface: a 100 x 50
    // document drawn at 400 x 400 is scaled by 4 and 8.
    const RsvgRectangle own{0, 0, m_size.x, m_size.y};
    const bool ok = rsvg_handle_render_document(m_handle->rsvg, cr, &own, &gerror);
    cairo_destroy(cr);
    if (!ok) {
        Log::Error("SVG '" + m_path + "': " + Take(gerror));
        cairo_surface_destroy(surface);
        return false;
    }
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);
    // Resized only after drawing has succeeded, so every failure above leaves `out` untouched.
    out.Resize(width, height);
    const unsigned char* src = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    uint8_t* dst = out.Data();
    for (int y = 0; y < height; ++y) {
        // Rows are found by cairo's stride, which may be more than width * 4, while the output is
        // tightly packed.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(src + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x) {
            // Cairo keeps premultiplied ARGB in native words; textures want straight RGBA bytes.
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint8_t* d = dst + (size_t(y) * size_t(width) + size_t(x)) * 4;
            if (a == 0) {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            // Adding a / 2 rounds to nearest: with a = 128, a stored 64 becomes (16320 + 64) / 128
            // = 128. The cap keeps a channel larger than its alpha from wrapping round in the
            // byte.
            const auto unmul = [a](uint32_t c) { return uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
            d[0] = unmul((p >> 16) & 0xFF);
            d[1] = unmul((p >> 8) & 0xFF);
            d[2] = unmul(p & 0xFF);
            d[3] = uint8_t(a);
        }
    }
    cairo_surface_destroy(surface);
    return true;
}

}  // namespace wm
