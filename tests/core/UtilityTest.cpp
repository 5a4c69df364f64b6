/*
 * Pins the exact text made from prices and plain numbers, and the level direction taken from a
 * vector. The tests share no state and compare with literal results, so a change in rounding or
 * suffix choice shows here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/Utility.h"

namespace wm {
namespace {

// 1049 is 1.049 thousands and prints as 1.0K, while 1050 rounds up to 1.1K. The lowest int64_t has
// no positive counterpart in that type, so plain negation would overflow on it.
TEST(ReturnConvertPrice, FormatsByThousandsWithOneDecimal) {
    struct Case {
        int64_t cash;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1.0K"},
        {1049, "1.0K"},
        {1050, "1.1K"},
        {1500, "1.5K"},
        {5678, "5.7K"},
        {999999, "1000.0K"},  // the suffix is chosen before rounding
        {1000000, "1.0M"},
        {123456789, "123.5M"},
        {2000000000, "2.0G"},
        {1500000000000, "1.5T"},
        {1000000000000000, "1.0P"},
        {1000000000000000000, "1.0E"},
        {std::numeric_limits<int64_t>::max(), "9.2E"},
        {-1, "-1"},
        {-999, "-999"},
        {-1500, "-1.5K"},
        {-999999, "-1000.0K"},
        {std::numeric_limits<int64_t>::min(), "-9.2E"},
    };
    for (const Case& tc : cases) EXPECT_EQ(Utility::ReturnConvertPrice(tc.cash), tc.text) << tc.cash;
}

TEST(ReturnConvertPrice, PrefixIsNeverPartOfTheText) {
    EXPECT_EQ(Utility::ReturnConvertPrice(1000000, "$"), "1.0M");
    EXPECT_EQ(Utility::ReturnConvertPrice(5, "$"), "5");
}

TEST(NumberText, ShortestTextThatReadsBack) {
    EXPECT_EQ(Utility::NumberText(12), "12");
    EXPECT_EQ(Utility::NumberText(12.5f), "12.5");
    EXPECT_EQ(Utility::NumberText(0.1f), "0.1");
    EXPECT_EQ(Utility::NumberText(-3), "-3");
}

// {-4, 1, 0} loses its y and is scaled to length one, giving (-1, 0, 0). {0, -2, 0} has no length
// left once y is gone.
TEST(LevelHeading, DropsHeightAndFallsBackToForward) {
    EXPECT_EQ(Utility::LevelHeading({-4, 1, 0}), Vec3(-1, 0, 0));
    EXPECT_EQ(Utility::LevelHeading({0, 5, 2}), Vec3::Forward());
    EXPECT_EQ(Utility::LevelHeading({0, -2, 0}), Vec3::Forward());
    EXPECT_EQ(Utility::LevelHeading({}), Vec3::Forward());
}

}  // namespace
}  // namespace wm
