// The look files: broken ones are named by file, look and field, and the game falls back
// to a visible stand-in instead of failing.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/Looks.h"
#include "core/ParticleLooks.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

// A throw-away asset root holding only the look files a test writes.
class LooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetMuted(true);
        // The asset root is shared by the whole process, so the old one is kept for TearDown to
        // put back.
        shippedRoot = Assets::Root();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs apart, and the test name keeps the tests of one run
        // apart.
        root = fs::temp_directory_path() / ("wm_looks_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(root);
        // These folders exist before SetRoot is asked to take the root. Write also needs
        // Scene/Looks, because an ofstream creates no directories.
        fs::create_directories(root / "DataTable");
        fs::create_directories(root / "Localization");
        fs::create_directories(root / "Scene" / "Looks");
        ASSERT_TRUE(Assets::SetRoot(root.string()));
        // Looks read under the previous root must not answer for this empty one.
        Looks::Reload();
    }
    void TearDown() override {
        if (!shippedRoot.empty()) Assets::SetRoot(shippedRoot);
        // Reloading comes after the root is back, so that later tests in this process read the
        // shipped looks and not those of the directory about to be deleted.
        Looks::Reload();
        fs::remove_all(root);
        Log::SetMuted(false);
    }
    void Write(const std::string& file, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before Reload reads it. Opening it also empties an existing file, so writing the
        // same name twice replaces the text.
        std::ofstream(root / "Scene" / "Looks" / file, std::ios::binary) << text;
        Looks::Reload();
    }

    std::string shippedRoot;
    fs::path root;
};

// Both fragments must be in the same line, so a place named in one problem and a reason given in
// another do not count as a match. An empty b is found in any string, which leaves a to decide
// alone.
bool AnyContains(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
    for (const std::string& line : lines) {
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    }
    return false;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

TEST_F(LooksTest, ReadsALookOverItsBaseWithPaletteColours) {
    Write("A.json", R"({
      "Colors": { "Fire": [1, 0.5, 0] },
      "Particles": {
        "Ring": { "shape": "Circle", "startLifetime": [0.2, 0.4], "startColor": "Fire",
                  "bursts": [{"time": 0, "count": 12}], "maxParticles": 12,
                  "colorOverLife": [{"time": 0, "color": {"of": "Fire", "toWhite": 0.5}},
                                    {"time": 1, "color": {"of": "Fire", "alpha": 0}}] },
        "Ring.Big": { "base": "Ring", "note": "for the boss", "radius": 3, "startSize": 2 }
      }
    })");
    // The "note" in Ring.Big is accepted as a remark; an unknown field would be reported here.
    EXPECT_TRUE(Looks::Check().empty()) << Joined(Looks::Check());
    const ParticleSettings s = ParticleLook("Ring.Big");
    EXPECT_EQ(s.shape, EmitShape::Circle);
    EXPECT_FLOAT_EQ(s.radius, 3);
    // The single startSize of 2 fills both ends of the range, whereas the pair given for
    // startLifetime sets its two ends apart.
    EXPECT_FLOAT_EQ(s.startSizeMin, 2);
    EXPECT_FLOAT_EQ(s.startSizeMax, 2);
    // Only Ring gives a lifetime, bursts and colours, so these checks show what Ring.Big takes
    // from its base.
    EXPECT_FLOAT_EQ(s.startLifetimeMin, 0.2f);
    ASSERT_EQ(s.bursts.size(), 1u);
    EXPECT_EQ(s.bursts[0].count, 12);
    ASSERT_EQ(s.colorOverLife.size(), 2u);
    // Fire has no blue, and going half way to white gives 0 + (1 - 0) * 0.5 = 0.5.
    EXPECT_FLOAT_EQ(s.colorOverLife[0].color.b, 0.5f);
    EXPECT_FLOAT_EQ(s.colorOverLife[1].color.a, 0);
    EXPECT_FLOAT_EQ(s.startColor.g, 0.5f);
}

// Each broken look names its file, its look and its field; the game shows the fallback.
TEST_F(LooksTest, BrokenLooksAreNamedByFileLookAndField) {
    struct Case {
        const char* look;
        const char* field;
        const char* fragment;
    };
    // Each fragment is the whole body of the look Spark. The field is a path, so an entry in a
    // list is named with its index, as in bursts[0].count. The last case names Spark as its own
    // base, the shortest possible circle.
    const Case cases[] = {
        {R"("sparkle": 3)", "sparkle", "unknown field"},
        {R"("radius": "wide")", "radius", "expected a number"},
        {R"("radius": -1)", "radius", "-1 is out of range 0..100000"},
        {R"("maxParticles": 0.5)", "maxParticles", "whole number"},
        {R"("shape": "Donut")", "shape", "unknown name \"Donut\""},
        {R"("startColor": "Mauve")", "startColor", "no colour \"Mauve\""},
        {R"("startColor": [1, 2, 0])", "startColor", "2 is out of range 0..1"},
        {R"("startLifetime": [0.5, 0.1])", "startLifetime", "above the second"},
        {R"("bursts": [{"time": 0}])", "bursts[0].count", "missing"},
        {R"("colorOverLife": [{"time": 0, "color": "White", "glow": 1}])", "colorOverLife[0].glow", "unknown field"},
        {R"("colorOverLife": [{"time": 0.5, "color": {"of": "White", "toWhite": 2}}])", "colorOverLife[0].color.toWhite",
         "out of range"},
        {R"("base": "Nowhere")", "base", "no look \"Nowhere\""},
        {R"("base": "Spark")", "base", "go round in a circle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        // The radius case, for example, becomes {"Particles": {"Spark": {"radius": -1}}}.
        Write("Broken.json", std::string(R"({"Particles": {"Spark": {)") + c.look + "}}}");
        const std::vector<std::string> problems = Looks::Check();
        EXPECT_TRUE(AnyContains(problems, "Scene/Looks/Broken.json: look \"Spark\": field \"" + std::string(c.field) + "\"",
                                c.fragment))
            << Joined(problems);
        // Capturing starts after the reload and the check, so the warning looked for below has to
        // come from asking for the look.
        LogCapture log;
        const ParticleSettings s = ParticleLook("Spark");
        EXPECT_FLOAT_EQ(s.startColor.g, 0) << "the fallback is magenta";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Broken.json"));
    }
}

TEST_F(LooksTest, BrokenFilesAndMissingLooks) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The first text stops with its braces still open, so it fails as JSON; the others parse and
    // fail on what they hold. Each fragment already includes the file name, so AnyContains gets an
    // empty second part.
    const Case cases[] = {
        {R"({"Particles": {"Spark": {)", "Scene/Looks/Broken.json: malformed JSON at line 1"},
        {R"([1, 2])", "Scene/Looks/Broken.json: the top level must be an object"},
        {R"({"Sparkles": {}})", "Scene/Looks/Broken.json: section \"Sparkles\" is no kind of look"},
        {R"({"Particles": {"Spark": 3}})", "Scene/Looks/Broken.json: look \"Spark\" must be an object"},
        {R"({"Colors": {"Fire": "red"}})", "Scene/Looks/Broken.json: colour \"Fire\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write("Broken.json", c.text);
        const std::vector<std::string> problems = Looks::Check();
        EXPECT_TRUE(AnyContains(problems, c.fragment, "")) << Joined(problems);
    }
    // A sound file with no looks replaces the broken one, so the warning below is about the
    // missing name alone.
    Write("Broken.json", R"({"Particles": {}})");
    LogCapture log;
    const ParticleSettings s = ParticleLook("Nova.Ring");
    EXPECT_FLOAT_EQ(s.startColor.g, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "look \"Nova.Ring\" is missing"));
}

TEST_F(LooksTest, ALookSeenTwiceIsReportedAndTheFirstKept) {
    Write("A.json", R"({"Particles": {"Spark": {"radius": 1}}})");
    Write("B.json", R"({"Particles": {"Spark": {"radius": 2}}})");
    EXPECT_TRUE(AnyContains(Looks::Check(), "Scene/Looks/B.json: look \"Spark\" is already in Scene/Looks/A.json", ""));
    // A radius of 2 here would mean that the later file had overwritten the first.
    EXPECT_FLOAT_EQ(ParticleLook("Spark").radius, 1);
}

// A designer's edit shows after a reload, without a rebuild.
TEST_F(LooksTest, AnEditShowsAfterAReload) {
    Write("A.json", R"({"Particles": {"Spark": {"radius": 1}}})");
    // This look is read before the edit, so the second check would fail if Reload kept looks that
    // had already been used.
    EXPECT_FLOAT_EQ(ParticleLook("Spark").radius, 1);
    Write("A.json", R"({"Particles": {"Spark": {"radius": 4}}})");
    EXPECT_FLOAT_EQ(ParticleLook("Spark").radius, 4);
}

}  // namespace
}  // namespace wm
