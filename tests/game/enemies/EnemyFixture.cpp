/*
 * Builds the world the enemy tests run in and puts the global state back afterwards. The
 * navigation mesh is baked once for the suite and then changes owner: SetUp() hands it to
 * Navigation and TearDown() takes it back for the next test. MakeCar() and MakeEnemy() place
 * objects in that world, while the remaining helpers make stage, stat and enemy records that a
 * test may change freely.
 */
#include "game/enemies/EnemyFixture.h"

#include "core/Layers.h"
#include "core/SceneData.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "world/CarBody.h"

namespace wm::test {

std::unique_ptr<NavMesh> EnemyTest::s_mesh;

void EnemyTest::SetUpTestSuite() {
    Log::SetMuted(true);
    s_mesh = NavMesh::Bake(NavArenaGeometry::Disc(60));
}

void EnemyTest::SetUp() {
    ResetWorldAt50Fps();
    // A fixed seed makes the random rolls repeat from run to run.
    Random::Seed(7);
    GameManager::SetGameState(GameState::InGame);
    // The mesh is moved away below, so it is null here if the bake failed or an earlier test did
    // not give it back.
    ASSERT_NE(s_mesh, nullptr);
    Navigation::Main().SetNavMesh(std::move(s_mesh));
    EnemyModels::RegisterTemplates();
    events = GameObject::Create("Events")->AddComponent<EventRecorder>();
}

void EnemyTest::TearDown() {
    // The scene goes first, so no object is left using the mesh when it is taken out.
    Engine::Reset();
    s_mesh = Navigation::Main().TakeNavMesh();
    EventManager::clear();
    TweenManager::Reset();
    Time::SetTimeScale(1);
    GameManager::SetGameState(GameState::MainMenu);
}

TestCar* EnemyTest::MakeCar(Vec3 at) {
    auto car = std::make_unique<TestCar>();
    car->root = GameObject::Create("Car");
    car->root->SetTag(Tags::Player);
    car->root->SetLayer(Layers::Car);
    car->root->transform().SetPosition(at);
    auto* rb = car->root->AddComponent<Rigidbody>();
    // Kinematic, so forces and contacts do not push the car from where a test put it.
    rb->SetKinematic(true);
    car->body = GameObject::Create("Body", &car->root->transform());
    car->body->SetTag(Tags::Player);
    car->body->SetLayer(Layers::Car);
    auto* box = car->body->AddComponent<BoxCollider>();
    box->SetSize({2, 1.8f, 4});
    // Half the height of 1.8, which sets the bottom of the box at the car's origin.
    box->SetCenter({0, 0.9f, 0});
    // The damage callback keeps this pointer because the unique_ptr is moved into cars below. The
    // TestCar stays at its address even when that vector grows.
    TestCar* raw = car.get();
    car->body->AddComponent<CarBody>()->Init([raw](float damage) {
        raw->damageTaken += damage;
        raw->hits += 1;
    });
    cars.push_back(std::move(car));
    return raw;
}

EnemyController* EnemyTest::MakeEnemy(const std::string& statKey, Vec3 at, Transform* target, bool boss) {
    GameObject* obj = EnemyModels::BuildEnemy();
    obj->transform().SetPosition(at);
    obj->SetActive(true);
    auto* enemy = obj->GetComponent<EnemyController>();
    enemy->SetPlayerTrans(target);
    enemy->SetTarget(target);
    // The callback holds this fixture, so its counters record each hand-back.
    const bool ok = enemy->Init(7, TableManager::EnemyStatInfoTable().GetInfo(statKey),
                                [this](EnemyController* e) {
                                    ++removed;
                                    removedEnemies.push_back(e);
                                },
                                Stage(100, 100), boss);
    EXPECT_TRUE(ok) << statKey;
    return enemy;
}

std::shared_ptr<const StageInfo> EnemyTest::Stage(int enemyNum, int maxEnemyNum, float hpFactor) {
    StageTableData row;
    row.id = "ST_TEST";
    // The row stores 16-bit numbers, so the arguments have to fit that range.
    row.enemynum = static_cast<int16_t>(enemyNum);
    row.maxenemynum = static_cast<int16_t>(maxEnemyNum);
    row.spawnkey = "SP001";
    row.hpfactor = hpFactor;
    row.atkdmgfactor = 1;
    return std::make_shared<const StageInfo>(row);
}

std::shared_ptr<EnemyStatInfo> EnemyTest::Stat(const std::string& id) {
    // A copy, so a test that edits the record leaves the shared table as it was.
    return std::make_shared<EnemyStatInfo>(*TableManager::EnemyStatInfoTable().GetInfo(id));
}

std::shared_ptr<EnemyInfo> EnemyTest::EnemyWithInterval(const std::string& enemyKey, float attackSpeed) {
    auto info = std::make_shared<EnemyInfo>(*TableManager::EnemyInfoTable().GetInfo(enemyKey));
    info->attackSpeed = attackSpeed;
    return info;
}

}  // namespace wm::test
