/*
 * Checks how an arena is chosen, shown and built. The first group gives a controller three empty
 * arenas and a small stage table, then lets it pick one by progress or by a selection event. The
 * second group loads or composes layouts, builds them into objects and queries the navigation
 * surface and the physics colliders at chosen points. Layout errors are expected as logged
 * warnings together with a usable layout, not as failures, so those cases capture the log while
 * loading.
 */
#include "world/MapController.h"

#include "../vehicle/VehicleFixture.h"
#include "core/Layers.h"
#include "core/SceneData.h"
#include "data/InfoTables.h"
#include "platform/engine/Log.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "world/Arenas.h"
#include "world/Map.h"

namespace wm::test {
namespace {

// The id doubles as the display name. The prefab name links a row to an arena, as it must equal
// the name of an arena object in the controller's list.
MapTableData MapRow(const std::string& id, const std::string& prefab, int start, int end) {
    MapTableData row;
    row.id = id;
    row.name = id;
    row.prefabname = prefab;
    row.stagestartnum = start;
    row.stageendnum = end;
    return row;
}

class MapControllerTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        // Each row covers ten stages. The fixture owns the table and the controller holds a plain
        // pointer to it, so the table has to outlive the controller's use of it.
        table = std::make_unique<MapInfoTable>(std::vector<MapTableData>{
            MapRow("M001", "A", 0, 10), MapRow("M002", "B", 10, 20), MapRow("M003", "C", 20, 30)});
        // Stays inactive, so a case can set the progress before the controller starts and chooses
        // its arena.
        GameObject* obj = GameObject::Create("Maps", nullptr, false);
        controller = obj->AddComponent<MapController>();
        controller->mapTable = table.get();
        // These cases look only at which arena is shown, so no navigation surface is built.
        controller->bakeNavMesh = false;
        for (const char* name : {"A", "B", "C"}) {
            ArenaLayout layout;
            layout.name = name;
            controller->maps.push_back(Arenas::Build(layout, &obj->transform())->GetComponent<Map>());
        }
        recorder->Listen({EVENT_TYPE::MAP_SETTING});
    }
    void TearDown() override {
        // The progress is static state and would otherwise carry over into later tests.
        GameManager::SetMaxStage(0);
        VehicleTest::TearDown();
    }
    // Counts the arenas' own active flags, which do not depend on whether the parent object is
    // active.
    int VisibleCount() const {
        int n = 0;
        for (Map* m : controller->maps) n += m->gameObject()->ActiveSelf();
        return n;
    }

    std::unique_ptr<MapInfoTable> table;
    MapController* controller = nullptr;
};

TEST_F(MapControllerTest, StartShowsTheArenaOfTheProgress) {
    struct Case {
        int maxStage;
        const char* arena;
    };
    // Stage 0 falls in the first row and 15 in the second, 10 to 20. Stage 99 lies past the last
    // row, which ends at 30, and gets the last arena.
    for (const Case c : {Case{0, "A"}, Case{15, "B"}, Case{99, "C"}}) {
        SCOPED_TRACE(c.maxStage);
        SetUp();
        // Has to come before the activation, because the arena is chosen when the controller
        // starts.
        GameManager::SetMaxStage(c.maxStage);
        controller->gameObject()->SetActive(true);
        Engine::StepFrames(1);
        ASSERT_NE(controller->CurMap(), nullptr);
        EXPECT_EQ(controller->CurMap()->gameObject()->Name(), c.arena);
        EXPECT_EQ(VisibleCount(), 1);
        ASSERT_EQ(recorder->Count(EVENT_TYPE::MAP_SETTING), 1);
        EXPECT_EQ(std::any_cast<Map*>(recorder->events[0].param), controller->CurMap());
    }
}

TEST_F(MapControllerTest, SwitchingLeavesExactlyOneArenaAndUnknownNamesChangeNothing) {
    controller->gameObject()->SetActive(true);
    Engine::StepFrames(1);
    // B comes twice in a row: selecting the arena already shown must leave it shown.
    for (const char* name : {"C", "B", "B", "A", "C"}) {
        EventManager::emit(EVENT_TYPE::MAP_SELECT, nullptr, static_cast<const MapInfo*>(table->GetInfo(
                               name == std::string("A") ? "M001" : name == std::string("B") ? "M002" : "M003").get()));
        EXPECT_EQ(controller->CurMap()->gameObject()->Name(), name);
        EXPECT_EQ(VisibleCount(), 1);
    }
    // Emptied so that the check below proves no arena change was announced for the unknown name.
    recorder->events.clear();
    const MapInfo stray(MapRow("M009", "Nowhere", 90, 100));
    EventManager::emit(EVENT_TYPE::MAP_SELECT, nullptr, &stray);
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_EQ(controller->CurMap()->gameObject()->Name(), "C");
    // The capture begins after the event, so the error it finds comes from the direct SetMap call,
    // which also reports the failure through its return value.
    LogCapture log;
    EXPECT_FALSE(controller->SetMap(stray));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
    EXPECT_EQ(VisibleCount(), 1);
}

class ArenaTest : public VehicleTest {
protected:
    // The layout cache and the main navigation surface are shared by the whole process. Both are
    // reset so that a later test does not find this arena's data.
    void TearDown() override {
        SceneData::ClearCache();
        Navigation::Main().SetNavMesh(nullptr);
        VehicleTest::TearDown();
    }
};

TEST_F(ArenaTest, ShippedArenasHaveOpenCentresAndBakeTheirSurface) {
    for (const char* name : {"Rustfield", "Ashgrove", "Saltmarsh", "Cinderworks"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        const ArenaLayout layout = ArenaLayout::Load(name);
        // A shipped layout has to load without a single warning, so a mistyped field in its data
        // fails here.
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
        EXPECT_GE(layout.groundRadius, 75);
        EXPECT_GE(layout.obstacles.size(), 10u);
        EXPECT_FALSE(layout.spawnPoints.empty());
        EXPECT_FALSE(layout.itemPoints.empty());

        GameObject* obj = Arenas::Build(layout);
        Map* map = obj->GetComponent<Map>();
        ASSERT_TRUE(map->BakeNavMesh());
        Vec3 p;
        // Looks for walkable surface within half a unit of the origin, so an obstacle over the
        // centre would make it fail.
        ASSERT_TRUE(Navigation::Main().SamplePosition({}, 0.5f, &p));
        EXPECT_LT(Vec3::Distance(p, {}), 0.5f);
        // Obstacles are cut out of the surface.
        const ArenaObstacle& o = layout.obstacles.front();
        Vec3 inside;
        // Obstacle positions are two-dimensional, and their y is the world's z. No surface within
        // 0.3 of the obstacle's centre means that its footprint was left out.
        EXPECT_FALSE(Navigation::Main().SamplePosition({o.pos.x, 0, o.pos.y}, 0.3f, &inside));
        // And the obstacles and the ground answer to the Map layer.
        Collider* hits[4] = {};
        const int n = Physics::OverlapSphere({o.pos.x, 0.5f, o.pos.y}, 0.3f, hits, Layers::Mask(Layers::Map));
        EXPECT_GE(n, 1);
        for (int i = 0; i < n; ++i) EXPECT_TRUE(hits[i]->CompareTag("Map"));
        EXPECT_EQ(map->GetSpawnPos().size(), layout.spawnPoints.size());
        GameObject::Destroy(obj);
        // Lets the destruction finish, so the colliders of this arena are not found while the next
        // one is checked.
        Engine::StepFrames(1);
    }
}

TEST_F(ArenaTest, SwitchingArenasSwapsTheNavigationSurface) {
    ArenaLayout a;
    a.name = "Open";
    ArenaLayout b;
    b.name = "Blocked";
    // The crate is 8 wide and centred on x = 30, so it covers 26 to 34. A search of 0.3 around its
    // centre cannot reach the open ground beside it.
    b.obstacles.push_back({ArenaObstacleKind::Crate, {30, 0}, {8, 3, 8}, 0, {}, 0});
    Map* open = Arenas::Build(a)->GetComponent<Map>();
    Map* blocked = Arenas::Build(b)->GetComponent<Map>();
    Vec3 p;
    ASSERT_TRUE(open->BakeNavMesh());
    EXPECT_TRUE(Navigation::Main().SamplePosition({30, 0, 0}, 0.3f, &p));
    // Both arenas exist all the time; it is the bake that replaces the main surface, so the same
    // query now gives the opposite answer.
    ASSERT_TRUE(blocked->BakeNavMesh());
    EXPECT_FALSE(Navigation::Main().SamplePosition({30, 0, 0}, 0.3f, &p));
}

// Each bad entry follows a valid wreck, so it has index 1 in the messages. Wrong kinds, short
// positions, negative sizes, unknown fields and entries that are not objects are named by field
// path; a bad place is named by its reason, too near the centre or the edge.
TEST_F(ArenaTest, BadLayoutEntriesAreSkippedWithTheirFileAndField) {
    struct Case {
        const char* obstacle;
        const char* message;
    };
    const Case cases[] = {
        {R"({"kind": "spaceship", "pos": [30, 0]})", "Arena.obstacles[1].kind"},
        {R"({"kind": "crate", "pos": [30]})", "Arena.obstacles[1].pos"},
        {R"({"kind": "crate", "pos": [2, 1]})", "open centre"},
        {R"({"kind": "crate", "pos": [79, 0]})", "edge"},
        {R"({"kind": "crate", "pos": [30, 0], "size": [-1, 2, 2]})", "Arena.obstacles[1].size"},
        {R"({"kind": "crate", "pos": [30, 0], "color": "red"})", "Arena.obstacles[1].color"},
        {R"(7)", "Arena.obstacles[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obstacle);
        // The pieces join into one document, for example an obstacles array holding the wreck and
        // the number 7.
        const std::string text = std::string(R"({"Arena": {"obstacles": [{"kind": "wreck", "pos": [40, 0]}, )") +
                                 c.obstacle + "]}}";
        LogCapture log;
        const ArenaLayout layout =
            ArenaLayout::FromData("Test", SceneData::FromText("Scene/Arena_Test.json", text));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Scene/Arena_Test.json"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.message));
        EXPECT_EQ(layout.obstacles.size(), 1u);  // the good entry stays
    }
}

TEST_F(ArenaTest, MissingOrBrokenLayoutGivesAnOpenArenaOfAtLeastTheMinimumSize) {
    LogCapture log;
    EXPECT_TRUE(ArenaLayout::Load("NoSuchArena").obstacles.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Scene/Arena_NoSuchArena.json"));
    const ArenaLayout small =
        ArenaLayout::FromData("Small", SceneData::FromText("Scene/Arena_Small.json", R"({"Arena": {"groundRadius": 20}})"));
    // A radius of 20 is raised to the minimum instead of being rejected, and the warning names the
    // field.
    EXPECT_EQ(small.groundRadius, ArenaLayout::kMinGroundRadius);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "groundRadius"));
    // A new capture, so that the malformed text is checked against its own messages only.
    LogCapture broken;
    SceneData::FromText("Scene/Arena_Bad.json", "{ not json");
    EXPECT_TRUE(broken.Contains(LogLevel::Warning, "Scene/Arena_Bad.json: malformed JSON"));
}

}  // namespace
}  // namespace wm::test
