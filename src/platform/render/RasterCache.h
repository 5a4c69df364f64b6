#pragma once
// Vector art already drawn into pixels, kept on disk so the next start reads the picture
// instead of drawing it again (a full-window background takes librsvg a tenth of a second).
// One file per picture name and pixel size; each holds the hash of the art it was drawn
// from and of its own pixels. A file that is stale, of another size, truncated or damaged
// is never used: the caller draws the picture again and the file is written anew.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/render/PixelImage.h"

namespace wm {

class RasterCache {
public:
    // Pictures smaller than this are drawn faster than a file is read.
    static constexpr int kMinPixels = 128 * 128;

    // Every window size leaves drawings of its own; past this the oldest files go.
    static constexpr uint64_t kMaxBytes = 64ull << 20;

    // No directory: nothing is read or written.
    explicit RasterCache(std::string directory = {}, uint64_t maxBytes = kMaxBytes)
        : m_directory(std::move(directory)), m_maxBytes(maxBytes) {}

    bool Enabled() const { return !m_directory.empty(); }
    const std::string& Directory() const { return m_directory; }

    // The pixels kept for `name` at width x height drawn from art hashed `source`. False
    // when there are none or the file is unfit; damage is logged with the file's name.
    bool Load(const std::string& name, uint64_t source, int width, int height, PixelImage& out) const;
    // Keeps `pixels`; the file is replaced whole (a crash mid-write leaves the old one or none).
    // Then the folder is kept within its size, the drawings used longest ago out first. False, logged once
    // per cache, when it cannot be written.
    bool Store(const std::string& name, uint64_t source, const PixelImage& pixels) const;

    std::string FileFor(const std::string& name, int width, int height) const;

    // A 64-bit hash of bytes, word by word (fast enough for a full-window picture).
    static uint64_t Hash(const void* data, size_t size, uint64_t seed = 0);

private:
    void Trim(const std::string& keep) const;

    std::string m_directory;
    uint64_t m_maxBytes;
    mutable bool m_writeFailed = false;
};

}  // namespace wm
