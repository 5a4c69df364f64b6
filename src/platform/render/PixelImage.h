#pragma once
// An 8-bit RGBA picture in memory, rows top to bottom, with PNG save and load.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace wm {

class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height) { Resize(width, height); }

    void Resize(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_width <= 0 || m_height <= 0; }
    uint8_t* Data() { return m_pixels.data(); }
    const uint8_t* Data() const { return m_pixels.data(); }

    // Pixel as a colour in 0..1; out-of-range coordinates read as clear.
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Turns a bottom-up buffer (as OpenGL reads it) into top-down rows.
    void FlipVertically();
    // Gives every fully clear pixel the colour of the nearest visible one (alpha stays
    // 0), so linear filtering fades edges out instead of darkening them towards black.
    void BleedIntoClear();

    // Errors are logged with the path and reason; the file is written whole or not at all.
    bool SavePng(const std::string& path) const;
    bool LoadPng(const std::string& path);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

}  // namespace wm
