#pragma once
// A vector picture read from an SVG file through librsvg, turned into RGBA pixels at
// whatever size it is shown, so it stays sharp at any window size.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/PixelImage.h"

namespace wm {

class SvgImage {
public:
    // Reads and parses `path`. Null when the file is missing or not a usable SVG;
    // `error` then says which file and why.
    static std::shared_ptr<SvgImage> Load(const std::string& path, std::string* error = nullptr);
    // Parses SVG text held in memory; `label` names it in the error.
    static std::shared_ptr<SvgImage> Parse(const std::string& text, const std::string& label, std::string* error = nullptr);

    ~SvgImage();
    SvgImage(const SvgImage&) = delete;
    SvgImage& operator=(const SvgImage&) = delete;

    const std::string& Path() const { return m_path; }
    // The document's own size in its units (width and height, or the view box).
    Vec2 Size() const { return m_size; }
    float Aspect() const { return m_size.y > 0 ? m_size.x / m_size.y : 1.0f; }
    // Hash of the SVG text and of the libraries that draw it: equal hashes, equal pixels.
    uint64_t SourceHash() const { return m_sourceHash; }

    // Draws the whole document stretched to width x height pixels, straight (not
    // premultiplied) alpha, rows top to bottom. False, with the reason logged, on failure.
    bool Rasterise(int width, int height, PixelImage& out) const;

private:
    SvgImage() = default;

    struct Handle;
    std::unique_ptr<Handle> m_handle;
    std::string m_path;
    Vec2 m_size{0, 0};
    uint64_t m_sourceHash = 0;
};

}  // namespace wm
