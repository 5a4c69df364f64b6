/*
 * Checks the table of sounds and the clips synthesised for it. A table row names a sound, its
 * clip, volume and looping; a second settings text adds pitch and throttling by key; and a recipe
 * makes the samples for the clip name. The first tests hold the shipped catalogue to limits on
 * length, loudness and looping, and the later ones feed in faulty text and read the list of
 * problems. The names of the enum tie the rows to the code, so they are checked in both
 * directions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/SceneData.h"
#include "platform/audio/Synth.h"
#include "presentation/SoundCatalog.h"
#include "presentation/SoundRecipes.h"
#include "presentation/SoundType.h"

namespace wm {
namespace {

// Largest distance from zero in either direction; 0 for a clip with no samples.
float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.Samples()) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Adds up in double, since a long clip has many small squares that a float sum would gradually
// round away. An empty clip gives 0 instead of dividing by zero.
float Rms(const AudioClip& clip) {
    double sum = 0;
    for (float s : clip.Samples()) sum += static_cast<double>(s) * s;
    return clip.SampleCount() ? static_cast<float>(std::sqrt(sum / static_cast<double>(clip.SampleCount()))) : 0.0f;
}

bool IsMusic(SoundType t) { return t == SoundType::Out_Main_BGM || t == SoundType::In_Main_BGM; }

TEST(SoundCatalog, ShipsEverySoundTheGameNamesWithAnAudibleClip) {
    const SoundCatalog& catalog = SoundCatalog::Shipped();
    // Stops the test on a mismatch, because the loop below indexes the table by enum value.
    ASSERT_EQ(catalog.SoundArr().size(), static_cast<size_t>(kSoundTypeCount));
    for (int i = 0; i < kSoundTypeCount; ++i) {
        const auto type = static_cast<SoundType>(i);
        SCOPED_TRACE(std::string(SoundTypeName(type)));
        const Sound& sound = catalog.SoundArr()[static_cast<size_t>(i)];
        EXPECT_EQ(sound.name, SoundTypeName(type));  // table order follows the enum
        ASSERT_TRUE(sound.clip);
        const float length = sound.clip->Length();
        if (IsMusic(type)) {
            EXPECT_GE(length, 8.0f);
            EXPECT_LE(length, 60.0f);
        } else if (sound.loop) {
            EXPECT_GE(length, 0.2f);
            EXPECT_LE(length, 4.0f);
        } else {
            EXPECT_GE(length, 0.04f);
            EXPECT_LE(length, 2.5f);
        }
        // The peak shows that the clip is loud enough yet stays within full scale. The mean level
        // then rules out a clip that is one spike in near silence.
        EXPECT_GT(Peak(*sound.clip), 0.2f);
        EXPECT_LE(Peak(*sound.clip), 1.0f);
        EXPECT_GT(Rms(*sound.clip), 0.01f);
        EXPECT_GT(sound.volume, 0.0f);
        EXPECT_FLOAT_EQ(sound.pitch, 1.0f);
    }
}

TEST(SoundCatalog, MusicAndTheStoppableEffectsLoop) {
    for (const Sound& sound : SoundCatalog::Shipped().SoundArr()) {
        const auto type = SoundTypeFromName(sound.name);
        ASSERT_TRUE(type);
        // Two music tracks and two effects loop. The comparison works both ways, so any other
        // sound marked as a loop fails too.
        const bool loops = IsMusic(*type) || *type == SoundType::In_Boos_Warnnig || *type == SoundType::Skill_Spin;
        EXPECT_EQ(sound.loop, loops) << sound.name;
    }
}

TEST(SoundCatalog, MusicLoopsJoinWithoutAClick) {
    for (const char* name : {"out_main_bgm", "in_main_bgm", "in_boos_warnnig", "skill_spin"}) {
        const AudioClipPtr clip = SoundRecipes::Clip(name);
        ASSERT_TRUE(clip) << name;
        const auto& s = clip->Samples();
        // The wrap from the last sample to the first is no bigger a step than the clip
        // takes elsewhere.
        float largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep + 1e-6f) << name;
    }
    // Whole bars: 8 bars of 4 beats at 100 and 140 beats a minute.
    EXPECT_NEAR(SoundRecipes::Clip("out_main_bgm")->Length(), 19.2f, 0.001f);
    // 32 beats of 60/140 s come to about 13.71 s; at 100 beats a minute the same 32 beats take
    // 19.2 s.
    EXPECT_NEAR(SoundRecipes::Clip("in_main_bgm")->Length(), 32 * 60.0f / 140.0f, 0.001f);
}

TEST(SoundCatalog, ClipsAreMadeOnceAndShared) {
    // Compares pointers, so it passes only if both calls return the same clip object, not merely
    // equal samples.
    EXPECT_EQ(SoundRecipes::Clip("gold_drop"), SoundRecipes::Clip("gold_drop"));
    EXPECT_FALSE(SoundRecipes::Clip("no_such_clip"));
    // Rendering is deterministic: a fresh one has the same samples.
    EXPECT_EQ(SoundRecipes::Make("in_car_hit")->Samples(), SoundRecipes::Clip("in_car_hit")->Samples());
}

TEST(SoundCatalog, SilentClipsLastExactlyAsLongAsTheSoundingOnes) {
    // Headless, a voice plays for its clip's length: that must not change with the silence.
    const std::vector<std::string> names = SoundRecipes::Names();
    ASSERT_FALSE(names.empty());
    // Cached sounding first, so a sound thread still at work cannot cache a silent one.
    for (const std::string& name : names) ASSERT_TRUE(SoundRecipes::Clip(name)) << name;
    for (const std::string& name : names) {
        const AudioClipPtr sounding = SoundRecipes::Make(name);
        Synth::SetSilent(true);
        const AudioClipPtr silent = SoundRecipes::Make(name);
        // The silent switch is global, so it is turned back off before the assertion below, which
        // may leave the test early and would otherwise silence later ones.
        Synth::SetSilent(false);
        ASSERT_TRUE(sounding && silent) << name;
        EXPECT_EQ(silent->SampleRate(), sounding->SampleRate()) << name;
        EXPECT_EQ(silent->SampleCount(), sounding->SampleCount()) << name;
        EXPECT_EQ(Peak(*silent), 0.0f) << name;
    }
}

TEST(SoundCatalog, BurstSoundsAreThrottled) {
    for (const Sound& sound : SoundCatalog::Shipped().SoundArr()) {
        const bool burst = sound.name == "In_Zombie_Hit" || sound.name == "Gold_Drop" ||
                           sound.name == "Skill_MinigunDrone";
        EXPECT_EQ(sound.isDelay, burst) << sound.name;
    }
}

// One faulty table with the problem it must report and the number of rows that must survive it.
struct BadTableCase {
    const char* what;
    const char* table;
    const char* expected;  // fragment of the problem line
    size_t soundsKept;
};

class SoundCatalogBadTable : public ::testing::TestWithParam<BadTableCase> {};

TEST_P(SoundCatalogBadTable, ReportsFileRowAndFieldAndKeepsTheGoodRows) {
    const BadTableCase& c = GetParam();
    std::vector<std::string> problems;
    const SoundCatalog catalog =
        SoundCatalog::FromText("DataTable/SoundTable.json", c.table, SceneData::FromText("SoundCatalog.json", "{}"),
                               problems);
    // Must stop here when the list is empty, because the message further down reads its first
    // entry.
    ASSERT_FALSE(problems.empty()) << c.what;
    bool found = false;
    for (const std::string& p : problems) found = found || p.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << c.what << ": first problem was " << problems.front();
    EXPECT_EQ(catalog.SoundArr().size(), c.soundsKept) << c.what;
}

// Builds one table row by joining string literals. The volume goes in without quotes of its own,
// so a case can pass a number or, with escaped quotes, a string of the wrong type.
#define ROW(key, clip, volume) \
    "{\"key\": \"" key "\", \"description\": \"d\", \"clipfilename\": \"" clip "\", \"volume\": " volume ", \"loop\": false}"

// Faults differ in what they cost. Malformed text leaves nothing; a wrong type, a missing field or
// a repeated key drops that row, so two rows with one bad leave 1. An unknown clip name or a
// volume of 3 is reported, but the row stays and still counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundCatalogBadTable,
    ::testing::Values(
        BadTableCase{"malformed JSON", "{\"dataArray\": [", "DataTable/SoundTable.json", 0},
        BadTableCase{"volume of the wrong type",
                     "{\"dataArray\": [" ROW("Gold_Drop", "gold_drop", "\"loud\"") "," ROW("Dia_Drop", "dia_drop", "0.5") "]}",
                     "DataTable/SoundTable.json: row 0", 1},
        BadTableCase{"missing field",
                     "{\"dataArray\": [{\"key\": \"Gold_Drop\", \"clipfilename\": \"gold_drop\", \"volume\": 1, \"loop\": false}]}",
                     "field description: missing", 0},
        BadTableCase{"duplicate key",
                     "{\"dataArray\": [" ROW("Gold_Drop", "gold_drop", "1") "," ROW("Gold_Drop", "dia_drop", "1") "]}",
                     "row 1 (id Gold_Drop): field key: duplicate key", 1},
        BadTableCase{"clip with no recipe", "{\"dataArray\": [" ROW("Gold_Drop", "gold_drop.wav", "1") "]}",
                     "field clipfilename: no sound is made under \"gold_drop.wav\"", 1},
        BadTableCase{"volume out of range", "{\"dataArray\": [" ROW("Gold_Drop", "gold_drop", "3") "]}",
                     "field volume: outside 0..1", 1}));

#undef ROW

TEST(SoundCatalog, SettingsFileSetsPitchAndThrottleAndRejectsWildPitch) {
    std::vector<std::string> problems;
    const char* table =
        "{\"dataArray\": [{\"key\": \"Gold_Drop\", \"description\": \"\", \"clipfilename\": \"gold_drop\", "
        "\"volume\": 0.5, \"loop\": false}, {\"key\": \"Dia_Drop\", \"description\": \"\", \"clipfilename\": "
        "\"dia_drop\", \"volume\": 0.5, \"loop\": false}]}";
    // Settings are matched by key. Gold_Drop takes its pitch of 1.5; the 40 for Dia_Drop is
    // refused, so that row stays at pitch 1 and adds the one problem.
    const SoundCatalog catalog = SoundCatalog::FromText(
        "SoundTable.json", table,
        SceneData::FromText("SoundCatalog.json",
                            R"({"Gold_Drop": {"isDelay": true, "pitch": 1.5}, "Dia_Drop": {"pitch": 40}})"),
        problems);
    ASSERT_EQ(catalog.SoundArr().size(), 2u);
    EXPECT_TRUE(catalog.SoundArr()[0].isDelay);
    EXPECT_FLOAT_EQ(catalog.SoundArr()[0].pitch, 1.5f);
    EXPECT_FALSE(catalog.SoundArr()[1].isDelay);
    EXPECT_FLOAT_EQ(catalog.SoundArr()[1].pitch, 1.0f);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Dia_Drop: field pitch"), std::string::npos);
}

TEST(SoundType, NamesRoundTripAndNoneIsNotASound) {
    for (int i = 0; i < kSoundTypeCount; ++i) {
        const auto type = static_cast<SoundType>(i);
        EXPECT_EQ(SoundTypeFromName(SoundTypeName(type)), type);
    }
    EXPECT_EQ(SoundTypeName(SoundType::None), "None");
    // None has a name for use in messages, but looking that name up gives no value, so it cannot
    // be taken for a real sound.
    EXPECT_FALSE(SoundTypeFromName("None"));
    // The spelling is part of the key: table rows and calls by name use it as it stands, so
    // changing it in one place breaks the match.
    EXPECT_EQ(SoundTypeName(SoundType::In_Boos_Warnnig), "In_Boos_Warnnig");
}

}  // namespace
}  // namespace wm
