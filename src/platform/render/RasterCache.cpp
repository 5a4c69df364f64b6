/*
 * Saves drawn pictures as a fixed header followed by raw pixels, four bytes each. Load checks the
 * header, the length and the pixel hash before it hands anything out, then refreshes the file's
 * modification time. Store writes a new file and calls Trim, which deletes by that same time, so
 * the two together make a least-recently-used cache. Hash serves both the file names and the pixel
 * check; changing it makes the files already kept unusable.
 */
#include "platform/render/RasterCache.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"

namespace wm {
namespace {

// Eight bytes without a terminating zero, so it must be compared by size, not as a string. If the
// header layout changes, these bytes must change too, or files in the old layout would pass the
// check.
constexpr char kMagic[8] = {'W', 'M', 'R', 'A', 'S', 'T', 'E', '1'};

// The two 32-bit fields end at offset 16, so the 64-bit ones need no padding. Numbers are stored
// in the machine's own byte order.
struct Header {
    char magic[8];
    uint32_t width;
    uint32_t height;
    uint64_t source;
    uint64_t pixelHash;
};
static_assert(sizeof(Header) == 32, "the header is written as it lies in memory");

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Each step can be undone (xor with a shifted copy, multiply by an odd number), so two different
// inputs never give the same result here.
uint64_t Mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

// Returns false so that Load can warn and give up in one statement.
bool Damaged(const std::string& path, const std::string& why) {
    Log::Warning("RasterCache: " + path + " " + why + "; the picture is drawn again");
    return false;
}

}  // namespace

uint64_t RasterCache::Hash(const void* data, size_t size, uint64_t seed) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The size goes into the start value because the tail is padded with zeros; without it, inputs
    // that differ only in trailing zero bytes could hash alike.
    uint64_t h = Mix(seed ^ (size * 0x9e3779b97f4a7c15ULL));
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        // Copied instead of read through a cast pointer, so `data` may have any alignment.
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 0x100000001b3ULL;
        h ^= h >> 29;
    }
    // Holds the last 0 to 7 bytes: 13 bytes make one word and a tail of 5.
    uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    return Mix(h ^ tail);
}

std::string RasterCache::FileFor(const std::string& name, int width, int height) const {
    // Readable names, with a hash so "UI/A" and "UI_A" cannot share a file.
    std::string stem;
    // The cast matters: isalnum is undefined for negative char values, which bytes of UTF-8 text
    // can be.
    for (const char c : name) stem += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
    char tail[64];
    // "UI/A" at 640x360 becomes "UI_A-640x360-", eight hex digits and ".raster". The hash is of
    // the original name, before characters were replaced.
    std::snprintf(tail, sizeof tail, "-%dx%d-%08x.raster", width, height,
                  unsigned(Hash(name.data(), name.size()) & 0xffffffffu));
    return (std::filesystem::path(m_directory) / (stem + tail)).string();
}

bool RasterCache::Load(const std::string& name, uint64_t source, int width, int height, PixelImage& out) const {
    if (!Enabled() || width <= 0 || height <= 0) return false;
    const std::string path = FileFor(name, width, height);
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;  // not drawn before
    Header header{};
    if (std::fread(&header, sizeof header, 1, file.get()) != 1) return Damaged(path, "is cut short");
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return Damaged(path, "is not a picture of ours");
    if (header.width != uint32_t(width) || header.height != uint32_t(height))
        return Damaged(path, "holds a picture of another size");
    if (header.source != source) return false;  // the art changed since: drawn again, quietly
    const size_t bytes = size_t(width) * size_t(height) * 4;
    PixelImage pixels(width, height);
    if (std::fread(pixels.Data(), 1, bytes, file.get()) != bytes) return Damaged(path, "is cut short");
    // Exactly the expected bytes were read, so anything but end of file here means extra data.
    if (std::fgetc(file.get()) != EOF) return Damaged(path, "is longer than its picture");
    if (Hash(pixels.Data(), bytes) != header.pixelHash) return Damaged(path, "is damaged (its pixels do not match)");
    // Read means used: the trimming takes the drawings no start has asked for longest.
    std::error_code ec;
    // The error is ignored on purpose: without the new time the picture is still good, and the
    // file merely looks older to Trim.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
    // `out` is assigned only after every check has passed, so a false result leaves the caller's
    // picture as it was.
    out = std::move(pixels);
    return true;
}

bool RasterCache::Store(const std::string& name, uint64_t source, const PixelImage& pixels) const {
    if (!Enabled() || pixels.Empty()) return false;
    // Only the first failure is logged, but later calls still try to write. The flag is mutable
    // because Store is const.
    const auto failed = [this](const std::string& what) {
        if (!m_writeFailed) Log::Warning("RasterCache: " + what + "; pictures are drawn anew at each start");
        m_writeFailed = true;
        return false;
    };
    std::error_code ec;
    std::filesystem::create_directories(m_directory, ec);
    if (ec) return failed("cannot make the folder " + m_directory + " (" + ec.message() + ")");
    const std::string path = FileFor(name, pixels.Width(), pixels.Height());
    // Written beside the final name and moved over it, so a reader never sees half a file.
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    const size_t bytes = size_t(pixels.Width()) * size_t(pixels.Height()) * 4;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.width = uint32_t(pixels.Width());
    header.height = uint32_t(pixels.Height());
    header.source = source;
    header.pixelHash = Hash(pixels.Data(), bytes);
    {
        File file(std::fopen(temp.c_str(), "wb"));
        if (!file) return failed("cannot write " + temp);
        const bool written = std::fwrite(&header, sizeof header, 1, file.get()) == 1 &&
                             std::fwrite(pixels.Data(), 1, bytes, file.get()) == bytes;
        // release() keeps FileCloser from closing the file a second time. The result of fclose
        // counts, since buffered bytes may fail to reach the disk only now.
        const bool closed = std::fclose(file.release()) == 0;
        if (!written || !closed) {
            std::filesystem::remove(temp, ec);
            return failed("cannot write " + temp);
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return failed("cannot replace " + path);
    }
    Trim(path);
    return true;
}

// `keep` counts towards the total but is never a candidate for deletion, so a single picture
// larger than the limit stays.
void RasterCache::Trim(const std::string& keep) const {
    namespace fs = std::filesystem;
    struct Entry {
        fs::file_time_type written;
        uint64_t bytes;
        fs::path path;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(m_directory, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const uint64_t bytes = it->file_size(ec);
        const fs::file_time_type written = it->last_write_time(ec);
        // Skips just this entry; the increment sets `ec` anew, so one unreadable file does not end
        // the scan.
        if (ec) continue;
        if (it->path().extension() != ".raster") {
            // Left by a start that ended while writing: gone once surely nobody writes it.
            const bool staleTemp = it->path().filename().string().find(".raster.tmp") != std::string::npos &&
                                   fs::file_time_type::clock::now() - written > std::chrono::minutes(10);
            if (staleTemp) fs::remove(it->path(), ec);
            continue;
        }
        total += bytes;
        if (it->path() != fs::path(keep)) entries.push_back({written, bytes, it->path()});
    }
    // Oldest first. With a limit of 64 MB and 70 MB in the folder, files of 4 and 3 MB at the
    // front both go, and the loop stops at 63.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.written < b.written; });
    for (const Entry& e : entries) {
        if (total <= m_maxBytes) break;
        // The total drops only when this call removed the file; if it fails or the file is already
        // gone, the next oldest is tried.
        if (fs::remove(e.path, ec)) total -= e.bytes;
    }
}

}  // namespace wm
