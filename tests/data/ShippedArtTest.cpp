// Every picture the shipped tables name is an SVG file of its own that draws.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "data/TableSet.h"
#include "platform/engine/Log.h"
#include "platform/widgets/SpriteRegistry.h"

namespace wm {
namespace {

// Binary mode keeps the bytes as they are, since callers compare whole files. A file that cannot
// be opened reads as an empty string, so two of those would count as the same drawing.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Googletest builds a new fixture object for each test, so each one loads the tables again and
// starts with its own sprite registry.
class ShippedArt : public ::testing::Test {
protected:
    void SetUp() override {
        Problems problems;
        tables = std::make_unique<TableSet>(TableSet::Load(problems));
    }
    // The picture draws from its own file, with nothing logged.
    void ExpectDrawnFromFile(const std::string& name, const std::string& owner) {
        // Capturing starts before the sprite is fetched, so a line logged while it loads counts
        // against the picture.
        LogCapture capture;
        Log::SetMuted(true);
        const Sprite& sprite = sprites.Get(name, {128, 128});
        Log::SetMuted(false);
        EXPECT_TRUE(sprite.vector) << owner << ": " << name << " has no SVG file";
        EXPECT_FALSE(sprite.placeholder) << owner << ": " << name;
        EXPECT_GE(sprite.pixels.Width(), 128) << owner << ": " << name;
        // The message is evaluated only when the check fails, so front() is reached only with at
        // least one line present.
        EXPECT_TRUE(capture.Lines().empty()) << owner << ": " << name << ": " << capture.Lines().front().text;
    }

    std::unique_ptr<TableSet> tables;
    SpriteRegistry sprites;
};

TEST_F(ShippedArt, EverySkillHasItsOwnIconAndEveryGradeItsFrame) {
    std::map<std::string, std::string> iconOfSkill;
    std::set<std::string> frames;
    for (const auto& row : tables->skillTable.dataArray) {
        // Rows of one skill at different levels share a name and collapse into one entry, where
        // the last row's icon wins.
        iconOfSkill[row.name] = row.icon;
        frames.insert(row.background);
    }
    ASSERT_EQ(iconOfSkill.size(), 25u);
    std::map<std::string, std::string> skillOfDrawing;  // file contents -> skill
    for (const auto& [skill, icon] : iconOfSkill) {
        ExpectDrawnFromFile(icon, skill);
        const std::string file = sprites.FileOf(icon);
        ASSERT_FALSE(file.empty()) << skill;
        // emplace leaves an existing entry alone, so on a clash it->second is the skill that
        // brought the same bytes first.
        const auto [it, added] = skillOfDrawing.emplace(ReadAll(file), skill);
        EXPECT_TRUE(added) << skill << " and " << it->second << " share one drawing";
    }
    // Comparing whole sets fails on a missing grade background as well as on an extra one.
    EXPECT_EQ(frames, (std::set<std::string>{"NormalSkill", "EpicSkill", "LegendSkill", "GodSkill"}));
    std::set<std::string> frameDrawings;
    for (const std::string& frame : frames) {
        ExpectDrawnFromFile(frame, "grade");
        EXPECT_TRUE(frameDrawings.insert(ReadAll(sprites.FileOf(frame))).second) << frame;
    }
}

TEST_F(ShippedArt, EveryShopProductHasItsOwnPicture) {
    std::set<std::string> drawings;
    for (const auto& row : tables->shopTable.dataArray) {
        ExpectDrawnFromFile(row.image, row.id);
        // Pictures are compared byte by byte, so a copy under another file name is still caught.
        EXPECT_TRUE(drawings.insert(ReadAll(sprites.FileOf(row.image))).second) << row.id << " repeats a picture";
    }
}

TEST_F(ShippedArt, ScreensPicturesAndWalletIconsAreFiles) {
    // These names are listed by hand because they are not read from the tables; a picture added to
    // a screen has to be added here to be covered.
    for (const char* name : {"Loading", "Dragon", "Title", "RoundRect", "SkillSlot", "SmallGoldIcon",
                             "SmallDiamondIcon", "IconStar", "IconLock", "IconPlay", "IconClose", "Finger",
                             "Confetti", "Puff"}) {
        ExpectDrawnFromFile(name, "screens");
    }
}

}  // namespace
}  // namespace wm
