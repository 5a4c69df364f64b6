// Drawings kept on disk between starts: read back only when they are whole, of the size
// asked and drawn from the same art; anything else is refused with the file named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/RasterCache.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kArt = 0x1234;

PixelImage Picture(int w, int h) {
    PixelImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.SetPixel(x, y, Color(x / float(w), y / float(h), 0.5f, 1.0f));
    return img;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class RasterCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("wm-raster-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Log::SetMuted(true);
    }
    void TearDown() override {
        Log::SetMuted(false);
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(RasterCacheTest, KeptPicturesComeBackAsTheyWere) {
    const RasterCache cache((dir / "art").string());  // the folder is made on the first store
    const PixelImage picture = Picture(160, 90);
    PixelImage out;
    EXPECT_FALSE(cache.Load("UI/Loading", kArt, 160, 90, out));  // nothing kept yet
    ASSERT_TRUE(cache.Store("UI/Loading", kArt, picture));
    ASSERT_TRUE(cache.Load("UI/Loading", kArt, 160, 90, out));
    EXPECT_EQ(out.Width(), 160);
    EXPECT_EQ(out.Height(), 90);
    EXPECT_EQ(0, std::memcmp(out.Data(), picture.Data(), size_t(160) * 90 * 4));
    // Names that differ only in characters a file name cannot keep get files of their own.
    EXPECT_NE(cache.FileFor("UI/A", 10, 10), cache.FileFor("UI_A", 10, 10));
    // No temporary file is left behind.
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir / "art")) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
}

TEST_F(RasterCacheTest, UnfitFilesAreRefusedAndNamed) {
    const RasterCache cache(dir.string());
    ASSERT_TRUE(cache.Store("UI/Loading", kArt, Picture(160, 90)));
    const std::string path = cache.FileFor("UI/Loading", 160, 90);
    const std::string good = ReadAll(path);
    constexpr size_t kWhole = std::string::npos;
    struct Case {
        const char* what;
        size_t keep;        // bytes kept from the start
        long flip;          // byte changed (from the start; negative: from the middle), -1000 for none
        const char* extra;  // bytes added at the end
        bool named;         // a warning names the file (a change of art is no damage)
    };
    const Case cases[] = {
        {"empty", 0, -1000, "", true},
        {"header cut short", 20, -1000, "", true},
        {"pixels cut short", good.size() - 7, -1000, "", true},
        {"bytes after the picture", kWhole, -1000, "x", true},
        {"not ours", kWhole, 0, "", true},
        {"one pixel changed", kWhole, -1, "", true},
        {"another size inside", kWhole, 8, "", true},
        {"drawn from other art", kWhole, 16, "", false},
    };
    const auto damaged = [&good](const Case& c) {
        std::string bytes = good.substr(0, c.keep) + c.extra;
        if (c.flip != -1000) {
            const size_t at = c.flip >= 0 ? size_t(c.flip) : bytes.size() / 2;
            bytes.replace(at, 1, 1, char(bytes.at(at) ^ 0x41));
        }
        return bytes;
    };
    for (const Case& c : cases) {
        WriteAll(path, damaged(c));
        LogCapture capture;
        PixelImage out;
        EXPECT_FALSE(cache.Load("UI/Loading", kArt, 160, 90, out)) << c.what;
        EXPECT_TRUE(out.Empty()) << c.what;
        EXPECT_EQ(capture.Contains(LogLevel::Warning, path), c.named) << c.what;
    }
    // Asked at another size or for newer art, the good file is not used either.
    WriteAll(path, good);
    PixelImage out;
    EXPECT_FALSE(cache.Load("UI/Loading", kArt, 161, 90, out));
    EXPECT_FALSE(cache.Load("UI/Loading", kArt + 1, 160, 90, out));
    EXPECT_TRUE(cache.Load("UI/Loading", kArt, 160, 90, out));
}

TEST_F(RasterCacheTest, TheFolderKeepsItsSizeDrawingsUsedLongestAgoOutFirst) {
    const size_t file = 32 + 16 * 16 * 4;  // header and pixels
    const RasterCache cache(dir.string(), 3 * file);
    auto age = fs::file_time_type::clock::now() - std::chrono::hours(10);
    for (const char* name : {"UI/A", "UI/B", "UI/C"}) {
        ASSERT_TRUE(cache.Store(name, kArt, Picture(16, 16)));
        fs::last_write_time(cache.FileFor(name, 16, 16), age);  // each newer than the one before
        age += std::chrono::hours(1);
    }
    PixelImage out;
    ASSERT_TRUE(cache.Load("UI/A", kArt, 16, 16, out));  // the oldest, but just used
    ASSERT_TRUE(cache.Store("UI/D", kArt, Picture(16, 16)));
    EXPECT_FALSE(cache.Load("UI/B", kArt, 16, 16, out));
    for (const char* name : {"UI/A", "UI/C", "UI/D"}) EXPECT_TRUE(cache.Load(name, kArt, 16, 16, out)) << name;
    // Half-written files of a start that died are cleared once they are old; others are not touched.
    const fs::path leftover = cache.FileFor("UI/Z", 16, 16) + ".tmp999";
    const fs::path fresh = cache.FileFor("UI/Y", 16, 16) + ".tmp998";
    const fs::path other = dir / "notes.txt";
    for (const fs::path& p : {leftover, fresh, other}) WriteAll(p.string(), "x");
    fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::hours(1));
    fs::last_write_time(other, fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(cache.Store("UI/D", kArt, Picture(16, 16)));
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(other));
    // The one just written stays even when it alone is over the size.
    const RasterCache tiny(dir.string(), 10);
    ASSERT_TRUE(tiny.Store("UI/E", kArt, Picture(16, 16)));
    EXPECT_TRUE(tiny.Load("UI/E", kArt, 16, 16, out));
    EXPECT_FALSE(tiny.Load("UI/D", kArt, 16, 16, out));
}

TEST_F(RasterCacheTest, AFolderThatCannotBeMadeIsNamedOnceAndNothingElseChanges) {
    // A path through a regular file: not even root can make that folder.
    fs::create_directories(dir);
    WriteAll((dir / "file").string(), "a file, not a folder");
    const fs::path folder = dir / "file" / "art";
    const RasterCache cache(folder.string());
    LogCapture capture;
    EXPECT_FALSE(cache.Store("UI/Loading", kArt, Picture(16, 16)));
    EXPECT_FALSE(cache.Store("UI/Other", kArt, Picture(16, 16)));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, folder.string()));
    PixelImage out;
    EXPECT_FALSE(cache.Load("UI/Loading", kArt, 16, 16, out));
    EXPECT_EQ(ReadAll((dir / "file").string()), "a file, not a folder");
}

TEST(RasterCacheHash, EveryByteCounts) {
    std::string bytes(37, 'a');  // not a whole number of words: the tail counts too
    const uint64_t base = RasterCache::Hash(bytes.data(), bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::string changed = bytes;
        changed[i] = 'b';
        EXPECT_NE(RasterCache::Hash(changed.data(), changed.size()), base) << i;
    }
    EXPECT_NE(RasterCache::Hash(bytes.data(), bytes.size() - 1), base);
    EXPECT_NE(RasterCache::Hash(bytes.data(), bytes.size(), 1), base);
}

}  // namespace
}  // namespace wm
