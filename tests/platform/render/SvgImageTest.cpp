// Reading SVG files and drawing them into pixels; broken files say which file and why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/SvgImage.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

// Writes the text to a prefixed file in the temp folder, replacing any earlier one, and returns
// its path. The stream is a temporary, so the file is flushed and closed before the caller opens
// it.
std::string WriteTemp(const std::string& name, const std::string& text) {
    const fs::path path = fs::temp_directory_path() / ("wm-svg-" + name);
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

TEST(SvgImage, BrokenFilesAreRefusedWithTheFileAndTheReason) {
    struct Case {
        const char* file;
        const char* text;  // null: no file at all
        const char* reason;
    };
    const Case cases[] = {
        {"missing.svg", nullptr, "cannot be opened"},
        {"empty.svg", "", "empty"},
        {"notxml.svg", "this is not a picture", ""},
        {"truncated.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect", ""},
        {"nosize.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"4\" height=\"4\"/></svg>", "no size"},
    };
    for (const Case& c : cases) {
        std::string path = (fs::temp_directory_path() / (std::string("wm-svg-") + c.file)).string();
        // Clears what an earlier run may have left, so that the case with null text really has no
        // file to open.
        fs::remove(path);
        if (c.text) path = WriteTemp(c.file, c.text);
        std::string error;
        EXPECT_EQ(SvgImage::Load(path, &error), nullptr) << c.file;
        // The path must appear in the message whatever the cause, so that a broken picture can be
        // found from the log line alone.
        EXPECT_NE(error.find(path), std::string::npos) << c.file << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
    }
}

// Rasterises one document at three sizes and probes the middle of each half, checking that colours
// come back undimmed by their opacity.
TEST(SvgImage, DrawsAtAnySizeWithStraightAlpha) {
    // Left half opaque red, right half blue at half opacity, in a 20 x 10 document.
    const std::string path = WriteTemp("halves.svg",
                                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
                                       "<rect width=\"10\" height=\"10\" fill=\"#ff0000\"/>"
                                       "<rect x=\"10\" width=\"10\" height=\"10\" fill=\"#0000ff\" fill-opacity=\"0.5\"/>"
                                       "</svg>");
    const auto svg = SvgImage::Load(path);
    ASSERT_NE(svg, nullptr);
    EXPECT_FLOAT_EQ(svg->Aspect(), 2.0f);
    // At width 8 the picture is 8x4 and the halves meet at x = 4, so the probes are (2, 2) and (6,
    // 2); larger sizes scale the same points.
    for (const int width : {8, 64, 400}) {
        PixelImage px;
        ASSERT_TRUE(svg->Rasterise(width, width / 2, px)) << width;
        ASSERT_EQ(px.Width(), width);
        ASSERT_EQ(px.Height(), width / 2);
        const Color left = px.Pixel(width / 4, width / 4);
        EXPECT_NEAR(left.r, 1, 0.01f) << width;
        EXPECT_NEAR(left.b, 0, 0.01f) << width;
        EXPECT_NEAR(left.a, 1, 0.01f) << width;
        const Color right = px.Pixel(width * 3 / 4, width / 4);
        // Blue must read about 1 beside an alpha of 0.5. A result still multiplied by alpha would
        // read 0.5 here and look too dark when blended again.
        EXPECT_NEAR(right.b, 1, 0.02f) << width << ": colour not divided back out of the alpha";
        EXPECT_NEAR(right.a, 0.5f, 0.01f) << width;
    }
    // Sizes no texture can hold are refused, not attempted.
    PixelImage px;
    // Muted only around the two refused sizes, a zero width and one of 100000, and switched back
    // on afterwards because the setting is global to the process.
    Log::SetMuted(true);
    EXPECT_FALSE(svg->Rasterise(0, 10, px));
    EXPECT_FALSE(svg->Rasterise(100000, 10, px));
    Log::SetMuted(false);
}

// With no width or height given, the viewBox of 30 by 10 supplies the ratio of 3. The document
// with neither is the "no size" case above.
TEST(SvgImage, AViewBoxAloneGivesTheProportions) {
    const auto svg = SvgImage::Parse("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 30 10\"/>", "inline");
    ASSERT_NE(svg, nullptr);
    EXPECT_FLOAT_EQ(svg->Aspect(), 3.0f);
}

}  // namespace
}  // namespace wm
