/*
 * Keeps a picture as one byte array, four bytes per pixel, and moves it to and from PNG files
 * through libpng. Colours are converted to and from 0..1 only in Pixel and SetPixel; the other
 * methods work on the bytes directly. When libpng fails in SavePng or LoadPng, PngError stores the
 * message in the caller's `reason` string and jumps back to the setjmp there, after which the
 * method cleans up, logs and returns false.
 */
#include "platform/render/PixelImage.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <memory>

#include "platform/engine/Log.h"

namespace wm {

namespace {

// Closes the file on each way out of a scope, early returns included.
struct FileCloser {
    void operator()(FILE* f) const { if (f) std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, and 1 becomes 255.5, cut
// to 255.
uint8_t ToByte(float v) { return uint8_t(Clamp01(v) * 255.0f + 0.5f); }

// libpng requires that an error handler does not return, hence the jump; the message is copied
// first so that it outlasts the libpng structs.
void PngError(png_structp png, png_const_charp message) {
    auto* reason = static_cast<std::string*>(png_get_error_ptr(png));
    if (reason) *reason = message;
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

}  // namespace

// Negative sizes count as 0. The old picture is not kept: every pixel ends up clear, and 2 x 3
// pixels take 24 bytes.
void PixelImage::Resize(int width, int height) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_pixels.assign(size_t(m_width) * size_t(m_height) * 4, 0);
}

Color PixelImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::Clear();
    // Row offset plus column, times four bytes: in a picture 10 wide, pixel (3, 2) starts at byte
    // (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &m_pixels[(size_t(y) * m_width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void PixelImage::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    uint8_t* p = &m_pixels[(size_t(y) * m_width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void PixelImage::BleedIntoClear() {
    // Breadth-first from the visible pixels: each clear pixel takes the colour of a
    // neighbour one step nearer to the picture. Every pixel enters the queue at most once,
    // so a flat array serves as the queue (start-up makes many of these pictures).
    const size_t count = size_t(m_width) * size_t(m_height);
    std::vector<uint8_t> done(count, 0);
    std::vector<uint32_t> queue;
    queue.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (m_pixels[i * 4 + 3] > 0) {
            done[i] = 1;
            queue.push_back(uint32_t(i));
        }
    }
    // With no visible pixel there is no colour to spread, and with all visible there is nothing to
    // fill.
    if (queue.empty() || queue.size() == count) return;
    // The queue grows while it is read, so the loop goes by index and checks the size anew each
    // time.
    for (size_t head = 0; head < queue.size(); ++head) {
        const size_t i = queue[head];
        const int x = int(i % size_t(m_width)), y = int(i / size_t(m_width));
        // Clamping to the picture keeps border pixels from reaching outside it or into the next
        // row; diagonal neighbours count as one step too.
        const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, m_width - 1);
        const int y0 = std::max(y - 1, 0), y1 = std::min(y + 1, m_height - 1);
        for (int ny = y0; ny <= y1; ++ny) {
            for (int nx = x0; nx <= x1; ++nx) {
                const size_t n = size_t(ny) * size_t(m_width) + size_t(nx);
                if (done[n]) continue;
                // Marked when queued, not when taken out, or several neighbours could queue the
                // same pixel.
                done[n] = 1;
                // Copies red, green and blue only, so alpha stays 0. In a row of red, clear,
                // clear, the second pixel takes red from the first and then passes it to the
                // third.
                std::memcpy(&m_pixels[n * 4], &m_pixels[i * 4], 3);
                queue.push_back(uint32_t(n));
            }
        }
    }
}

void PixelImage::FlipVertically() {
    const size_t stride = size_t(m_width) * 4;
    std::vector<uint8_t> row(stride);
    // Stops at half the height: with 5 rows, 0 swaps with 4 and 1 with 3, while the middle row
    // stays.
    for (int y = 0; y < m_height / 2; ++y) {
        uint8_t* a = &m_pixels[size_t(y) * stride];
        uint8_t* b = &m_pixels[size_t(m_height - 1 - y) * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

bool PixelImage::SavePng(const std::string& path) const {
    if (Empty()) {
        Log::Error("PixelImage: nothing to save to '" + path + "' (empty image)");
        return false;
    }
    // Write beside the target and rename, so a failed write never leaves half a file.
    const std::string temp = path + ".part";
    std::string reason;
    bool written = false;
    {
        // The inner scope closes the file before the rename or removal below.
        File file(std::fopen(temp.c_str(), "wb"));
        if (!file) {
            Log::Error("PixelImage: cannot open '" + path + "' for writing: " + std::strerror(errno));
            return false;
        }
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, PngError, PngWarning);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        // setjmp returns 0 on the first pass; a libpng error during writing comes back here with 1
        // and takes the other branch with `reason` filled in.
        if (png && info && setjmp(png_jmpbuf(png)) == 0) {
            png_init_io(png, file.get());
            png_set_IHDR(png, info, png_uint_32(m_width), png_uint_32(m_height), 8, PNG_COLOR_TYPE_RGBA,
                         PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_write_info(png, info);
            for (int y = 0; y < m_height; ++y)
                png_write_row(png, const_cast<png_bytep>(&m_pixels[size_t(y) * m_width * 4]));
            png_write_end(png, nullptr);
            written = true;
        } else if (reason.empty()) {
            // An empty reason means a libpng struct could not be created and no message came with
            // it.
            reason = "out of memory";
        }
        png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
        // Pushes buffered bytes out while a failure, such as a full disk, can still be noticed;
        // the result of fclose is not looked at.
        if (written && std::fflush(file.get()) != 0) {
            written = false;
            reason = std::strerror(errno);
        }
    }
    // The rename is tried only after a complete write. If either fails, the temporary file is
    // removed and a file already at the path is left as it was.
    if (!written || std::rename(temp.c_str(), path.c_str()) != 0) {
        // errno belongs to the rename only when the write succeeded; otherwise `reason` already
        // holds the earlier cause.
        if (written) reason = std::strerror(errno);
        std::remove(temp.c_str());
        Log::Error("PixelImage: cannot write PNG '" + path + "': " + reason);
        return false;
    }
    return true;
}

bool PixelImage::LoadPng(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        Log::Error("PixelImage: cannot open '" + path + "': " + std::strerror(errno));
        return false;
    }
    png_byte signature[8] = {};
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        Log::Error("PixelImage: '" + path + "' is not a PNG file");
        return false;
    }
    std::string reason;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reason, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Everything that must outlive a libpng error jump is declared before setjmp; the
    // scalars are volatile so the jump cannot leave them stale in a register.
    volatile bool ok = false;
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    volatile png_uint_32 width = 0, height = 0;
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file.get());
        // The signature check above has already consumed these 8 bytes, so libpng must not expect
        // them again.
        png_set_sig_bytes(png, 8);
        png_read_info(png, info);
        width = png_get_image_width(png, info);
        height = png_get_image_height(png, info);
        // Whatever the stored format, read it back as 8-bit RGBA.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        // Gives opaque alpha to pictures stored without any; existing alpha is kept.
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        // Must follow the conversions above, so that the row size asked for next describes the
        // converted rows.
        png_read_update_info(png, info);
        // The buffer below assumes four bytes per pixel, so 100 pixels must give 400 bytes.
        // png_error jumps back to the setjmp like libpng's own errors.
        if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unsupported pixel layout");
        const size_t w = width, h = height;
        pixels.resize(w * h * 4);
        rows.resize(h);
        // libpng writes straight into `pixels` through these pointers, so the vector must not be
        // resized after this.
        for (size_t y = 0; y < h; ++y) rows[y] = &pixels[y * w * 4];
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        ok = true;
    } else if (reason.empty()) {
        reason = "out of memory";
    }
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    if (!ok) {
        Log::Error("PixelImage: cannot read PNG '" + path + "': " + reason);
        return false;
    }
    // The members change only once the whole file is decoded, so a failed load leaves the previous
    // picture in place.
    m_width = int(width);
    m_height = int(height);
    m_pixels = std::move(pixels);
    return true;
}

}  // namespace wm
