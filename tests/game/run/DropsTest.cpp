#include "RunFixture.h"

#include "core/Layers.h"
#include "platform/engine/Templates.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "run/CoinItem.h"
#include "run/DropModels.h"
#include "run/ExpItem.h"
#include "run/ItemBox.h"
#include "run/ItemController.h"
#include "run/LevelUpDrops.h"
#include "run/LevelUpItem.h"
#include "skills/Bullet.h"
#include "world/Map.h"

namespace wm::test {
namespace {

class DropsTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        // The cases instantiate drops by template path, so the templates have to be registered
        // before a case body runs.
        DropModels::EnsureTemplates();
    }

    // A stand-in for the player's car: a moving body tagged "Player" on the car layer.
    GameObject* MakeCar(Vec3 at, const char* tag = "Player") {
        // Created inactive and switched on at the end, so that tag, layer, position, body and
        // collider are all in place when the car first takes part in the scene.
        GameObject* car = GameObject::Create("Car", nullptr, false);
        car->SetTag(tag);
        car->SetLayer(Layers::Car);
        car->transform().SetPosition(at);
        auto* rb = car->AddComponent<Rigidbody>();
        // Kinematic, so the car moves only where a case sends it with MovePosition and is not
        // pushed by forces or gravity.
        rb->SetKinematic(true);
        car->AddComponent<SphereCollider>()->SetRadius(1);
        car->SetActive(true);
        return car;
    }

    // Builds a map whose item markers are child objects. The array holds pointers to the markers'
    // transforms, in the order of the list, and the boxes are later expected in that same order.
    Map* MakeMap(const char* name, std::initializer_list<Vec3> itemPositions) {
        Map* map = GameObject::Create(name)->AddComponent<Map>();
        int i = 0;
        for (Vec3 p : itemPositions) {
            GameObject* marker = GameObject::Create("ItemPos_" + std::to_string(i++), &map->transform());
            marker->transform().SetPosition(p);
            map->itemPosArr.push_back(&marker->transform());
        }
        return map;
    }
};

// Hit points run 100, 40, 0, and only the next hit of 0.5 breaks the box, because breaking needs a
// value below zero. The fourth hit lands on a broken box and must not call the completion callback
// again, which is why the counter is read after it.
TEST_F(DropsTest, ABoxBreaksOnTheHitThatTakesItBelowZeroOnce) {
    ItemBox* box = Templates::Instantiate(DropModels::kItemBoxPath)->GetComponent<ItemBox>();
    ASSERT_NE(box, nullptr);
    int completed = 0;
    box->Init(100, [&](ItemBox*) { ++completed; });

    box->Hit(60);
    EXPECT_FLOAT_EQ(box->GetHpFillAmount(), 0.4f);
    box->Hit(40);  // exactly zero: still standing
    EXPECT_FALSE(box->isBroken);
    EXPECT_EQ(box->curHp, 0);
    box->Hit(0.5f);
    EXPECT_TRUE(box->isBroken);
    EXPECT_EQ(box->curHp, 0);  // clamped
    EXPECT_FALSE(box->m_renderer->visible);
    box->Hit(10);
    EXPECT_EQ(completed, 1);

    // Removed half a second later, not at once.
    const Ref<GameObject> obj(box->gameObject());
    Engine::StepGameSeconds(0.3);
    EXPECT_TRUE(obj);
    Engine::StepGameSeconds(0.3);
    EXPECT_FALSE(obj);
}

// Drives the damage through physics instead of calling Hit: the trigger's contact with the box has
// to carry the bullet's 30 over, leaving 100 - 30 = 70.
TEST_F(DropsTest, BulletsFlyingThroughABoxHitIt) {
    ItemBox* box = Templates::Instantiate(DropModels::kItemBoxPath)->GetComponent<ItemBox>();
    box->Init(100, nullptr);
    GameObject* shot = GameObject::Create("Bullet", nullptr, false);
    shot->SetLayer(Layers::Bullet);
    shot->transform().SetPosition({-4, 1, 0});
    shot->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* trigger = shot->AddComponent<SphereCollider>();
    trigger->SetRadius(0.2f);
    trigger->SetTrigger(true);
    shot->AddComponent<Bullet>()->damage = 30;
    shot->SetActive(true);
    // One frame with the shot still four units away, so that the contact comes from the move that
    // follows.
    Engine::StepFrames(1);

    shot->GetComponent<Rigidbody>()->MovePosition({0, 1, 0});
    Engine::StepFrames(2);
    EXPECT_FLOAT_EQ(box->curHp, 70);
}

TEST_F(DropsTest, SwitchingMapsTwiceLeavesTheSecondMapsBoxes) {
    auto* items = GameObject::Create("ItemController")->AddComponent<ItemController>();
    // Lets the new controller start before the first map is announced to it.
    Engine::StepFrames(1);
    Map* first = MakeMap("First", {{10, 0, 0}, {0, 0, 10}, {-10, 0, 0}});
    Map* second = MakeMap("Second", {{20, 0, 5}, {-20, 0, 5}});

    EventManager::emit(EVENT_TYPE::MAP_SETTING, nullptr, first);
    ASSERT_EQ(items->ItemList().size(), 3u);
    EventManager::emit(EVENT_TYPE::MAP_SETTING, nullptr, second);
    // Destroyed objects leave the scene at the end of a frame, so a frame passes before the boxes
    // are counted.
    Engine::StepFrames(1);
    const auto boxes = items->ItemList();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->transform().Position(), Vec3(20, 0, 5));
    EXPECT_EQ(boxes[1]->transform().Position(), Vec3(-20, 0, 5));
    // Searches the whole scene and not just the controller's list: the three boxes of the first
    // map must be gone as objects, not merely forgotten.
    EXPECT_EQ(GameObject::FindObjectsOfType<ItemBox>().size(), 2u);
    EXPECT_FLOAT_EQ(boxes[0]->hp, 100);

    // A broken box leaves the list with the item effect; the menus take the rest away.
    recorder->events.clear();
    // The box has 100 hit points, so 101 breaks it in one hit. The list shrinks at once, without
    // waiting for the object to be removed.
    boxes[0]->Hit(101);
    EXPECT_EQ(items->ItemList().size(), 1u);
    ASSERT_EQ(recorder->Count(EVENT_TYPE::VFX_SHOWVFX), 1);
    const auto& vfx = std::any_cast<const VFXData&>(recorder->events[0].param);
    EXPECT_EQ(vfx.vFXType, VFXType::SkillItem);
    // The effect appears one unit above the box, which stands at (20, 0, 5).
    EXPECT_EQ(vfx.worldPos, Vec3(20, 1, 5));
    EventManager::emit(EVENT_TYPE::OUTGAME_INIT, nullptr);
    Engine::StepGameSeconds(1);
    EXPECT_TRUE(items->ItemList().empty());
    EXPECT_TRUE(GameObject::FindObjectsOfType<ItemBox>().empty());
}

TEST_F(DropsTest, ACoinPaysOnceThroughTheRunsTallyOnly) {
    MakeController();
    EventManager::emit(EVENT_TYPE::INGMAE_START, nullptr);
    // A known balance to compare with: the coin must raise the run's tally by its amount and leave
    // these 50 alone.
    UserManager::SetGold(50);
    const auto walker = TableManager::EnemyStatInfoTable().GetInfo("M1_Walker");
    const int expected = CoinItem::Amount(walker.get());
    ASSERT_GT(expected, 0);

    CoinItem* coin = Templates::Instantiate(DropModels::kCoinPath)->GetComponent<CoinItem>();
    coin->transform().SetPosition({5, 0, 0});
    coin->Init(walker.get(), nullptr);
    GameObject* car = MakeCar({-5, 0, 0});
    recorder->events.clear();

    // The car drives through the coin, back out and through it again.
    for (float x : {5.0f, -5.0f, 5.0f}) {
        car->GetComponent<Rigidbody>()->MovePosition({x, 0, 0});
        // Several frames per move give physics time to register the car entering or leaving before
        // it is sent on.
        Engine::StepFrames(3);
    }
    EXPECT_TRUE(coin->isEnter);
    ASSERT_EQ(recorder->Count(EVENT_TYPE::INGAME_ADDGOLD), 1);
    EXPECT_EQ(controller->inGameGetGold, expected);
    EXPECT_EQ(UserManager::Gold(), 50);  // the result screen pays the tally out later
    EXPECT_FALSE(coin->bodyRenderer->visible);
    for (const Recorded& r : recorder->events) {
        if (r.type != EVENT_TYPE::INGMAE_FLOATTEXT) continue;
        EXPECT_EQ(std::any_cast<const FloatingDamageData&>(r.param).text, std::to_string(expected) + " Coin");
    }
}

// The pick-up starts six units from a car that never moves, so contact can only come from the
// pick-up travelling to it.
TEST_F(DropsTest, AnExperiencePickUpFollowsTheCarAndAnnouncesTheEnemyOnce) {
    const auto walker = TableManager::EnemyStatInfoTable().GetInfo("M1_Walker");
    ExpItem* exp = Templates::Instantiate(DropModels::kExpPath)->GetComponent<ExpItem>();
    exp->transform().SetPosition({0, 0, 6});
    exp->Init(walker.get());
    recorder->Listen({EVENT_TYPE::INGAME_ADDEXP});
    MakeCar({0, 0, 0});

    // The pick-up needs a frame to look for the car; until then its player pointer may be unset.
    Engine::StepFrames(1);
    ASSERT_NE(exp->player, nullptr);
    Engine::StepGameSeconds(1.5);
    EXPECT_TRUE(exp->isEnter);
    EXPECT_EQ(exp->transform().Position().y, 0);
    ASSERT_EQ(recorder->Count(EVENT_TYPE::INGAME_ADDEXP), 1);
    for (const Recorded& r : recorder->events) {
        if (r.type == EVENT_TYPE::INGAME_ADDEXP) {
            // The event carries the very pointer given to Init, so a listener can read the enemy's
            // table entry from it.
            EXPECT_EQ(std::any_cast<const EnemyStatInfo*>(r.param), walker.get());
        } else if (r.type == EVENT_TYPE::INGMAE_FLOATTEXT) {
            EXPECT_EQ(std::any_cast<const FloatingDamageData&>(r.param).text, "1 Exp");
        }
    }
}

class LevelUpItemTest : public DropsTest {
protected:
    SkillSelectItem* MakeItem(Vec3 at) {
        GameObject* obj = Templates::Instantiate(DropModels::kLevelUpPath);
        obj->transform().SetPosition(at);
        return obj->GetComponent<SkillSelectItem>();
    }
};

TEST_F(LevelUpItemTest, ContactRaisesOneLevelUpUnlessTheStageHasEnded) {
    struct Case {
        const char* name;
        GameState state;
        int levelUps;
    };
    for (const Case& c : {Case{"during the run", GameState::InGame, 1}, Case{"after the end", GameState::InGameEnd, 0}}) {
        SCOPED_TRACE(c.name);
        GameManager::SetGameState(c.state);
        recorder->events.clear();
        SkillSelectItem* item = MakeItem({0, 0, 0});
        GameObject* car = MakeCar({0, 0, 0});
        Collider* body = car->GetComponent<Collider>();
        // Two of the car's colliders touch it in a row.
        item->OnTriggerEnter(*body);
        item->OnTriggerEnter(*body);
        EXPECT_TRUE(item->isEnter);
        EXPECT_FALSE(item->bodyParticle->gameObject()->ActiveSelf());
        EXPECT_TRUE(item->enterParticle->gameObject()->ActiveSelf());
        EXPECT_EQ(recorder->Count(EVENT_TYPE::INGAME_LEVELUP), c.levelUps);
        GameObject::Destroy(item->gameObject());
        GameObject::Destroy(car);
        // Destruction takes effect at the end of the frame; without this step the old car and item
        // would still be there in the next case.
        Engine::StepFrames(1);
    }
}

// The followed player is looked up repeatedly, not once: a later search that ends on an object
// without the player tag clears the pointer again, even though the real car is still in range.
TEST_F(LevelUpItemTest, TheLastColliderFoundDecidesWhomItFollows) {
    SkillSelectItem* item = MakeItem({0, 0, 0});
    GameObject* car = MakeCar({3, 0, 0});
    Engine::StepFrames(1);
    ASSERT_EQ(item->player, &car->transform());
    Engine::StepGameSeconds(0.5);
    EXPECT_GT(item->transform().Position().x, 0.5f);  // gliding toward the car

    // Something untagged on the car layer, made after the car, is found after it: the pick-up lets go.
    MakeCar({3, 0, 1}, "Untagged");
    Engine::StepGameSeconds(1.0);
    EXPECT_EQ(item->player, nullptr);

    // Re-enabling starts it over.
    item->isEnter = true;
    item->gameObject()->SetActive(false);
    item->gameObject()->SetActive(true);
    EXPECT_FALSE(item->isEnter);
}

TEST_F(DropsTest, LevelUpPickUpsComeEveryNPlayerKillsNearTheCarAndGoWithTheRun) {
    GameObject* car = MakeCar({12, 0, -4});
    auto* drops = GameObject::Create("LevelUpDrops")->AddComponent<LevelUpDrops>();
    drops->itemPrefab = DropModels::kLevelUpPath;
    drops->everyKills = 3;
    drops->maxPerRun = 2;
    // The drops ask for the car through a callback. The pointer is captured by value, so the
    // callback stays valid as long as the car object exists.
    drops->carSource = [car] { return &car->transform(); };
    Engine::StepFrames(1);
    EventManager::emit(EVENT_TYPE::INGMAE_START, nullptr);

    const struct {
        const char* tag;
        int kills;
        size_t lying;
    } steps[] = {
        {"Player", 2, 0},
        {"Rook", 5, 0},    // a rival's kills bring no pick-up
        {"Player", 1, 1},  // the third kill of the player
        {"Player", 3, 2},
        {"Player", 6, 2},  // no more than two a run
    };
    // The steps share one run, so the player's kills add up: 2, 3, 6 and 12. The third and sixth
    // bring a pick-up each; the ninth and twelfth meet the limit of two.
    for (const auto& step : steps) {
        Kills(step.tag, step.kills);
        EXPECT_EQ(drops->Lying().size(), step.lying) << step.kills << " kills by " << step.tag;
    }
    for (GameObject* item : drops->Lying()) {
        EXPECT_TRUE(item->GetComponent<SkillSelectItem>());
        // Measured on the ground plane, ignoring height, with a small allowance for rounding.
        EXPECT_LE((item->transform().Position() - car->transform().Position()).Flat().Length(), drops->distance + 0.01f);
    }

    EndRun(true);
    Engine::StepFrames(1);
    EXPECT_TRUE(drops->Lying().empty()) << "cleared with the run";
    Kills("Player", 3);
    EXPECT_TRUE(drops->Lying().empty()) << "kills between runs bring none";
    EventManager::emit(EVENT_TYPE::INGMAE_START, nullptr);
    Kills("Player", 3);
    EXPECT_EQ(drops->Lying().size(), 1u) << "a new run counts afresh";

    // With nothing left to offer (every slot taken) the kills bring no pick-up.
    bool slotFree = false;
    // Captured by reference, so changing slotFree below changes the answer without setting the
    // callback again.
    drops->canLevelUp = [&slotFree] { return slotFree; };
    EventManager::emit(EVENT_TYPE::INGMAE_START, nullptr);
    Kills("Player", 3);
    EXPECT_TRUE(drops->Lying().empty()) << "every slot taken";
    slotFree = true;
    Kills("Player", 3);
    // The three kills made while every slot was taken are not made good later: six kills in this
    // run leave one pick-up.
    EXPECT_EQ(drops->Lying().size(), 1u) << "a slot free again";
}

}  // namespace
}  // namespace wm::test
