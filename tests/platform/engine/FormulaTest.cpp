/*
 * Compiles short arithmetic texts into Formula objects and checks their values, the names they
 * report using and the errors for bad text. Names are checked against a list at compile time,
 * while their values come from a lookup function at each Eval, so one formula can be evaluated for
 * different values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/engine/Formula.h"

namespace wm {
namespace {

TEST(Formula, EvaluatesOverTheNamesItIsGiven) {
    const std::map<std::string, double> values{{"width", 2}, {"side", -1}, {"i", 1}};
    // The at() call throws for a name missing from the map, so the map must cover the names list.
    const auto lookup = [&](const std::string& name) { return values.at(name); };
    const std::vector<std::string> names{"width", "side", "i"};
    struct Case {
        const char* text;
        double value;
    };
    // Division is real, not integer: i / 4 * 2 * pi with i = 1 is pi / 2, whose sine is 1.
    // Comparisons yield 1 or 0.
    const Case cases[] = {{"width * 0.9", 1.8}, {"side * (width * 0.5 - 0.12)", -0.88}, {"max(width, 3) + 1", 4},
                          {"width > 1", 1}, {"side < 0 ? 5 : 6", 5}, {"sin(i / 4 * 2 * pi)", 1}, {"3", 3},
                          {"1 / (width - 2)", 0}};  // not finite: 0, never a NaN in a mesh
    for (const Case& c : cases) {
        std::string error;
        const auto f = Formula::Compile(c.text, names, error);
        ASSERT_TRUE(f) << c.text << ": " << error;
        EXPECT_NEAR(f->Eval(lookup), c.value, 1e-9) << c.text;
    }
    std::string error;
    EXPECT_EQ(Formula::Compile("width * side", names, error)->Uses().size(), 2u);
}

TEST(Formula, RefusesUnknownNamesAndBrokenText) {
    const std::vector<std::string> names{"width"};
    const std::pair<const char*, const char*> cases[] = {
        {"widht * 2", "unknown name \"widht\""}, {"width *", ""}, {"(width", ""}, {"", ""}, {"width width", ""}};
    for (const auto& [text, fragment] : cases) {
        std::string error;
        EXPECT_FALSE(Formula::Compile(text, names, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_NE(error.find(fragment), std::string::npos) << text << ": " << error;
    }
}

}  // namespace
}  // namespace wm
