// Mesh looks as data: models read strictly (file, look and field in every problem), their
// formulas, loops and conditions built into the mesh, and the shipped models whole.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/Looks.h"
#include "core/ModelLooks.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "support/MeshChecks.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

using test::Bounds;
using test::BoundsOf;
using test::ExpectWellFormed;
using test::Rest;

// An asset root with one look file, Models.json, holding the models a test writes.
class ModelLooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetMuted(true);
        shipped = Assets::Root();
        // The name holds only the process id, so the tests of this fixture use the same directory
        // one after the other, and each counts on TearDown having removed it.
        dir = fs::temp_directory_path() / ("wm_models_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Scene" / "Looks");
        fs::create_directories(dir / "DataTable");
        fs::create_directories(dir / "Localization");
        // There is no reload here: Models does it after writing, so a test calls Models before it
        // asks for any look.
        ASSERT_TRUE(Assets::SetRoot(dir.string()));
    }
    void TearDown() override {
        Assets::SetRoot(shipped);
        // This follows the change of root, so that the ShippedModels tests and others in this
        // process find the shipped looks again.
        Looks::Reload();
        fs::remove_all(dir);
        Log::SetMuted(false);
    }
    void Models(const std::string& models) {
        // The argument is the inside of the "Models" object, one or more named models separated by
        // commas. The temporary stream closes at the end of the statement, before Reload reads the
        // file.
        std::ofstream(dir / "Scene" / "Looks" / "Models.json") << R"m({"Models": {)m" + models + "}}";
        Looks::Reload();
    }

    std::string shipped;
    fs::path dir;
};

TEST_F(ModelLooksTest, FormulasLoopsAndConditionsShapeTheMesh) {
    // The m in the raw string delimiter matters: the formula "side * (half + 1)" contains a
    // bracket followed by a quote, which would end a plain raw string early.
    Models(R"m("Post": {
        "params": { "w": 1, "roof": 0 },
        "colors": { "paint": [0.5, 0.2, 0.1] },
        "let": { "half": "w / 2" },
        "points": { "top": [0, "w * 3", 0] },
        "parts": [
          { "for": "side", "in": [-1, 1], "shape": "box", "size": ["w", 2, 1], "color": "paint",
            "at": ["side * (half + 1)", 1, 0] },
          { "if": "roof", "note": "only when asked", "shape": "box", "size": [1, 1, 1],
            "color": { "of": "paint", "shade": 2 }, "at": [0, 5, 0] } ] },
      "Post.Tall": { "base": "Post", "scale": 2 })m");
    ASSERT_TRUE(Looks::Check().empty());
    const ModelLook& post = ModelLooks::Get("Post");
    const MeshData two = post.Build();
    ASSERT_TRUE(two.IsValid());
    Bounds b = BoundsOf(two);
    // With w = 1, half is 0.5 and the left box is centred at -1 * (0.5 + 1) = -1.5, so its outer
    // side is at -1.5 - 0.5 = -2.
    EXPECT_FLOAT_EQ(b.min.x, -2);  // each box w wide, its centre half + 1 out
    EXPECT_FLOAT_EQ(b.max.x, 2);
    // The side boxes are 2 high and centred at 1, so they end at 2. The roof would reach 5.5, so
    // this also shows that a condition of 0 leaves its part out.
    EXPECT_FLOAT_EQ(b.max.y, 2);

    ModelArgs args;
    // Arguments replace the defaults before the "let" values are worked out: w = 2 makes half 1,
    // which puts the right box at 2 and its outer side at 2 + 1 = 3.
    args.numbers["w"] = 2;
    args.numbers["roof"] = 1;
    args.colors["paint"] = Color(0.1f, 0.4f, 0.2f);
    const MeshData three = post.Build(args);
    // Two boxes have become three, each with the same number of vertices.
    EXPECT_EQ(three.vertices.size(), two.vertices.size() * 3 / 2);
    b = BoundsOf(three);
    EXPECT_FLOAT_EQ(b.max.x, 3);
    EXPECT_FLOAT_EQ(b.max.y, 5.5f);
    // The parts are added in the order they are written, so the first vertex belongs to a side box
    // in plain paint and the last to the roof, whose green is 0.4 * 2 = 0.8.
    EXPECT_FLOAT_EQ(three.vertices.front().color.g, 0.4f);
    EXPECT_FLOAT_EQ(three.vertices.back().color.g, 0.8f) << "the roof is the paint shaded twice as light";
    // Points and single values follow the same arguments as the mesh: 2 * 3 = 6 for the point and
    // 2 / 2 = 1 for half.
    EXPECT_FLOAT_EQ(post.Point("top", args).y, 6);
    EXPECT_FLOAT_EQ(post.Value("half", args), 1);

    // Post.Tall brings no parts of its own, so it builds those of Post with the default
    // parameters, and the height of 2 doubles to 4.
    EXPECT_FLOAT_EQ(BoundsOf(ModelLooks::Mesh("Post.Tall")).max.y, 4) << "a model-wide scale sizes the finished mesh";
}

// Each broken model names its file, look and field; the game draws the plain fallback.
TEST_F(ModelLooksTest, BrokenModelsAreNamedByFileLookAndField) {
    struct Case {
        const char* model;
        const char* field;
        const char* fragment;
    };
    // The field is a path down to the faulty value, through nested parts as well. Some cases fix
    // rules of the format: a loop variable may not reuse the name of a parameter, a part with a
    // shape may not hold parts, and a "let" formula sees the parameters but not another "let", so
    // b fails on a.
    const Case cases[] = {
        {R"m("parts": [{ "shape": "box", "size": ["widht", 1, 1], "color": "White" }])m", "parts[0].size[0]",
         "unknown name \"widht\""},
        {R"m("parts": [{ "shape": "box", "at": [0, "2 *", 0], "color": "White" }])m", "parts[0].at[1]", "formula \"2 *\""},
        {R"m("parts": [{ "shape": "box", "size": [1, true, 1], "color": "White" }])m", "parts[0].size[1]",
         "a number or a formula"},
        {R"m("parts": [{ "shape": "box", "size": [1, 1], "color": "White" }])m", "parts[0].size", "[x, y, z]"},
        {R"m("parts": [{ "shape": "box", "colour": "White" }])m", "parts[0].colour", "unknown field"},
        {R"m("parts": [{ "shape": "box" }])m", "parts[0].color", "missing"},
        {R"m("parts": [{ "shape": "box", "color": "Mauve" }])m", "parts[0].color", "no colour \"Mauve\""},
        {R"m("parts": [{ "shape": "pyramid", "color": "White" }])m", "parts[0].shape", "unknown name \"pyramid\""},
        {R"m("parts": [{ "color": "White" }])m", "parts[0].shape", "missing"},
        {R"m("parts": [{ "shape": "sphere", "size": [1, 1, 1], "color": "White" }])m", "parts[0].size", "unknown field"},
        {R"m("parts": [{ "shape": "cone", "segments": 2, "color": "White" }])m", "parts[0].segments", "out of range"},
        {R"m("parts": [{ "for": "i", "shape": "box", "color": "White" }])m", "parts[0].in", "list of numbers"},
        {R"m("params": { "i": 1 }, "parts": [{ "for": "i", "in": [1], "shape": "box", "color": "White" }])m",
         "parts[0].for", "already a name"},
        {R"m("parts": [{ "shape": "box", "color": "White", "parts": [] }])m", "parts[0].parts", "no parts of its own"},
        {R"m("parts": [{ "parts": [{ "shape": "disc", "radius": "r", "color": "White" }] }])m",
         "parts[0].parts[0].radius", "unknown name \"r\""},
        {R"m("params": { "w": "wide" }, "parts": [{ "shape": "box", "color": "White" }])m", "params.w", "a number"},
        {R"m("params": { "w": 1 }, "let": { "a": "w", "b": "a * 2" }, "parts": [{ "shape": "box", "color": "White" }])m",
         "let.b", "unknown name \"a\""},
        {R"m("colors": { "paint": [1, 0, 0] }, "parts": [{ "shape": "box", "color": { "of": "paint", "shade": -1 } }])m",
         "parts[0].color.shade", "out of range"},
        {R"m("colors": { "paint": [1, 0, 0] }, "parts": [{ "shape": "box", "color": { "of": "paint", "toWhite": 2 } }])m",
         "parts[0].color.toWhite", "out of range"},
        {R"m("parts": [{ "shape": "box", "color": { "of": "rust", "shade": 0.5 } }])m", "parts[0].color.of",
         "no colour \"rust\""},
        {R"m("parts": [])m", "parts", "at least one part"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Models(std::string(R"m("Broken": {)m") + c.model + "}");
        const std::vector<std::string> problems = Looks::Check();
        const std::string where = "Scene/Looks/Models.json: look \"Broken\": field \"" + std::string(c.field) + "\"";
        bool named = false;
        std::string all;
        for (const std::string& p : problems) {
            all += p + "\n";
            // Place and reason must come from the same problem; the full list is kept only to be
            // printed on failure.
            named = named || (p.find(where) != std::string::npos && p.find(c.fragment) != std::string::npos);
        }
        EXPECT_TRUE(named) << all;
        // Capturing starts after the check, so the warning has to come from asking for the mesh.
        LogCapture log;
        const MeshData fallback = ModelLooks::Mesh("Broken");
        // This stops the test on an empty mesh, where front() would be undefined.
        ASSERT_FALSE(fallback.Empty());
        EXPECT_FLOAT_EQ(fallback.vertices.front().color.g, 0) << "the fallback is magenta";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Models.json"));
    }
}

TEST_F(ModelLooksTest, AMissingModelIsLoggedAndDrawnAsTheFallback) {
    // The file itself is sound, so the name asked for is the only thing wrong.
    Models(R"m("Other": { "parts": [{ "shape": "box", "color": "White" }] })m");
    LogCapture log;
    const MeshData mesh = ModelLooks::Mesh("Nowhere");
    EXPECT_FALSE(mesh.Empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nowhere"));
    // Drawing the fallback did not register a model under the missing name.
    EXPECT_FALSE(ModelLooks::Has("Nowhere"));
    EXPECT_TRUE(ModelLooks::Has("Other"));
}

// Says where a shipped model has its origin, for ExpectWellFormed. The turret is tested first
// because its name also starts with "Car", which would put it on the ground. A name that matches
// nothing gets Anywhere, so a new model that stands on the ground or is centred needs an entry
// here unless a prefix covers it.
Rest RestOf(const std::string& name) {
    // With a start position of 0, rfind can match only at the beginning of the name.
    const auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    if (name == "Car.Turret") return Rest::Anywhere;
    if (starts("Car") || starts("Zombie") || starts("Enemy.Zombie") || starts("Enemy.Boss") || name == "Drop.ItemBox")
        return Rest::OnGround;
    if (name == "Drop.Coin" || name == "Drop.Exp" || name == "Drop.LevelUp" || name == "Weapon.Bullet" ||
        name == "Drone.Shot")
        return Rest::Centred;
    return Rest::Anywhere;
}

TEST(ShippedModels, EveryModelReadsCleanAndIsWellFormedWhereItRests) {
    Looks::Reload();
    // Only problems that mention Models count here, so a fault in another kind of look does not
    // fail this test.
    for (const std::string& problem : Looks::Check())
        EXPECT_EQ(problem.find("Models"), std::string::npos) << problem;
    const std::vector<std::string> names = LookNames(Looks::Current(), "Models");
    // Without a lower limit, an empty list would skip the loop and pass.
    EXPECT_GE(names.size(), 20u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const MeshData mesh = ModelLooks::Mesh(name);
        ExpectWellFormed(mesh, RestOf(name));
        for (const Vertex& v : mesh.vertices)
            ASSERT_NE(v.color.g + v.color.b, 0) << "no part of a shipped model is the magenta fallback";
    }
}

TEST(ShippedModels, TheTurretSitsOnTheRoofAndPointsForward) {
    Looks::Reload();
    const ModelLook& car = ModelLooks::Get("Car");
    const Bounds body = BoundsOf(car.Build());
    // The turret is built with arguments taken from the car, so the two are measured as a matching
    // pair.
    const Bounds turret = BoundsOf(ModelLooks::Mesh("Car.Turret", ModelLooks::ArgsOf(car)));
    EXPECT_GT(body.Size().z, body.Size().x) << "cars are longer than wide, nose along +z";
    EXPECT_NEAR(body.Size().z, car.Value("length"), 0.4f);
    EXPECT_NEAR(car.Point("turret").y, body.max.y, 1e-3f) << "the pivot is the top of the roof ring";
    // The turret has its own origin at its base, so placing it at the car's turret point rests it
    // on the roof.
    EXPECT_NEAR(turret.min.y, 0, 1e-3f);
    EXPECT_GT(turret.max.z, 1.5f);
    // min.z lies behind the pivot, so its negative is the reach to the rear, and the front must
    // reach more than twice as far.
    EXPECT_GT(turret.max.z, -turret.min.z * 2) << "the barrels point forward";
    // A longer car is longer, its wheels and turret going with it.
    ModelArgs longer;
    longer.numbers["length"] = 6;
    EXPECT_NEAR(BoundsOf(car.Build(longer)).Size().z, 6, 0.4f);
    // The mount is set as a share of the length: 6 * 0.08 = 0.48 behind the car's origin.
    EXPECT_NEAR(car.Point("turret", longer).z, -6 * 0.08f, 1e-5f);
}

TEST(ShippedModels, ZombieKindsStandTheirHeightAndBulkWidensNotHeightens) {
    Looks::Reload();
    float last = 0;
    // The order matters: the kinds run from shortest to tallest, and each must be higher than the
    // one before.
    for (const char* kind : {"Zombie.Runner", "Zombie", "Zombie.Brute", "Zombie.Boss"}) {
        SCOPED_TRACE(kind);
        const ModelLook& look = ModelLooks::Get(kind);
        const float height = BoundsOf(look.Build()).Size().y;
        EXPECT_GT(height, last);
        // The mesh may differ a little from its "height" value: a height of 2 allows anything
        // between 1.8 and 2.1.
        EXPECT_GT(height, look.Value("height") * 0.9f);
        EXPECT_LT(height, look.Value("height") * 1.05f);
        last = height;
    }
    ModelArgs wide;
    wide.numbers["bulk"] = 2;
    const Bounds thin = BoundsOf(ModelLooks::Mesh("Zombie"));
    const Bounds fat = BoundsOf(ModelLooks::Mesh("Zombie", wide));
    // Doubling the bulk need not double the whole width; more than 1.4 times is enough, while the
    // top stays within a thousandth.
    EXPECT_GT(fat.Size().x, thin.Size().x * 1.4f);
    EXPECT_NEAR(fat.max.y, thin.max.y, 1e-3f);
}

}  // namespace
}  // namespace wm
