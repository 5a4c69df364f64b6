/*
 * Assembles rival cars from code and hands them to a controller. AddToScene makes the controller
 * object, calls BuildRival once per car and then activates the controller; BuildRival wires the
 * physics, agent, bodies, weapon, explosion and name bar into one LivingAI. The cars are left
 * inactive, and the stats of a run are set later by LivingAI::Init. Tuning values come from the
 * Rivals scene data, with defaults given beside each read.
 */
#include "vehicle/RivalCars.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/Layers.h"
#include "core/SceneData.h"
#include "data/TableManager.h"
#include "enemies/EnemySpawner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/CarHealth.h"
#include "presentation/OverlayHealthBar.h"
#include "skills/BulletItem.h"
#include "skills/FirePoints.h"
#include "skills/Weapon.h"
#include "vehicle/AIController.h"
#include "vehicle/CarModels.h"
#include "vehicle/CarParticle.h"
#include "vehicle/LivingAI.h"
#include "vehicle/WeaponAutoAttack.h"
#include "vehicle/WeaponTemplates.h"
#include "world/CarBody.h"

namespace wm {

namespace {

const SceneData& Data() { return SceneData::Get("Rivals"); }

// The weapon sits on the root, not on a body: it outlives the model swaps of each run.
Weapon* BuildWeapon(Transform* parent, Vec3 mount, AutoAttack*& gunner) {
    // The bullet template must exist before a weapon names it. The check lets the first rival
    // register it and the others skip that step.
    if (!Templates::Exists(WeaponTemplates::kBulletPath)) WeaponTemplates::Register();
    GameObject* mountObj = GameObject::Create("Weapon", parent);
    mountObj->transform().SetLocalPosition(mount);
    Weapon* weapon = mountObj->AddComponent<Weapon>();
    GameObject* attackObj = GameObject::Create("DefaultAttack", &mountObj->transform());
    BulletItem* attack = attackObj->AddComponent<BulletItem>();
    attack->bulletTemplate = WeaponTemplates::kBulletPath;
    attack->fireTransControllers.push_back(FireTransController::Build(&attackObj->transform(), 0));
    weapon->defaultAttack = attack;

    gunner = mountObj->AddComponent<AutoAttack>();
    gunner->weapon = weapon;
    gunner->enemyLayer = Layers::Mask(Layers::Enemy);
    // The field's own value is passed as the default, so a missing entry leaves it unchanged.
    gunner->range = Data().Float("AutoAttack", "range", gunner->range);
    return weapon;
}

}  // namespace

LivingAI* RivalCars::BuildRival(const CarInfoTable& cars, const std::string& name, Transform* parent) {
    const SceneData& data = Data();
    GameObject* root = GameObject::Create(name, parent, false);
    root->SetLayer(Layers::Car);
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(data.Float("Rigidbody", "mass", 100));
    rb->SetDrag(data.Float("Rigidbody", "drag", 4));
    // Keeps the car upright and at its height. LivingAI::Init records these constraints on its
    // first call and restores them after a wreck, so they have to be set before that.
    rb->SetConstraints(kFreezeRotation | kFreezePositionY);

    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->SetRadius(data.Float("NavMeshAgent", "radius", 1.2f));
    agent->SetAcceleration(data.Float("NavMeshAgent", "acceleration", 30));
    agent->SetAngularSpeed(data.Float("NavMeshAgent", "angularSpeed", 360));
    // The agent aims for the point itself; LivingAI::HasArrived already accepts the last 0.2
    // units.
    agent->SetStoppingDistance(0);

    LivingAI* ai = root->AddComponent<LivingAI>();
    ai->navAgent = agent;
    ai->m_rigidbody = rb;
    // No CarHealth bar: the name bar over the car shows the hit points, a second bar would repeat them.
    ai->enemyLayer = Layers::Mask(Layers::Enemy);
    ai->range = data.Float("LivingAI", "range", ai->range);
    // A starting value only: LivingAI::Init replaces it with the player car's hit points times the
    // record's factor.
    ai->Hp = data.Float("LivingAI", "Hp", ai->Hp);
    ai->targetRetries = data.Int("LivingAI", "targetRetries", ai->targetRetries);
    ai->wanderRate = data.Float("LivingAI", "wanderRate", ai->wanderRate);
    ai->minWanderDistance = data.Float("LivingAI", "minWanderDistance", ai->minWanderDistance);
    // Keeps the range for Random::Range in order. A minimum of 40 with the maximum left at 30
    // gives 40 for both.
    ai->maxWanderDistance = std::max(ai->minWanderDistance,
                                     data.Float("LivingAI", "maxWanderDistance", ai->maxWanderDistance));

    // One body per car model; records sharing a model share its body.
    std::vector<std::string> models;
    // Table order is kept, so records with models A, B, A give the bodies A and B. The first body
    // matters: LivingAI::SetBody falls back to it when a record names an unknown model.
    for (const auto& info : cars.GetArray()) {
        const std::string& model = info->carPrefab;
        if (std::find(models.begin(), models.end(), model) != models.end()) continue;
        models.push_back(model);
        ai->carBodys.push_back(
            CarModels::BuildBody("Body_" + model, model, CarModels::LookOf(model), &root->transform(), false));
    }
    // The weapon is a child of the root and has one fixed mount for all bodies, taken from the
    // first body's turret. With an empty car table there is no turret to ask, and a height of 1.2
    // is used.
    const Vec3 mount = ai->carBodys.empty() ? Vec3{0, 1.2f, 0} : ai->carBodys.front()->towerHead->LocalPosition();
    ai->weapon = BuildWeapon(&root->transform(), mount, ai->autoAttack);

    GameObject* explosion = GameObject::Create("Explosion", &root->transform(), false);
    ai->Explosion = explosion->AddComponent<CarParticle>();
    ai->Explosion->SetSettings(CarParticle::ExplosionSettings());
    ai->healthBar = OverlayHealthBar::Build(&root->transform());
    return ai;
}

AIController* RivalCars::AddToScene(MapController* maps, EnemySpawner* spawner) {
    const int wanted = Data().Int("AIController", "count", kDefaultCount);
    // Out of range counts are pulled to the nearest limit and reported: 40 becomes 32, and -1
    // becomes 0, which gives a controller without cars.
    const int count = std::clamp(wanted, 0, 32);
    if (count != wanted) Data().Warn("AIController.count", "must be 0..32; " + std::to_string(count) + " is used");

    // Built inactive so that the cars are in place before the controller first puts them away.
    GameObject* obj = GameObject::Create("AIController", nullptr, false);
    AIController* controller = obj->AddComponent<AIController>();
    controller->mapController = maps;
    const CarInfoTable& cars = TableManager::CarInfoTable();
    for (int i = 0; i < count; ++i) {
        controller->AIs.push_back(BuildRival(cars, "Rival" + std::to_string(i), &obj->transform()));
    }
    // Must follow the loop, as activation lets the controller start working on its AIs list.
    obj->SetActive(true);
    if (spawner) {
        // The spawner may outlive the controller, so the callback holds a Ref rather than the bare
        // pointer. Once the controller is gone it returns null, meaning no rival to chase.
        spawner->aIController = [ref = Ref<AIController>(controller)]() -> Transform* {
            AIController* c = ref.Get();
            return c ? c->GetRandomTarget() : nullptr;
        };
    }
    return controller;
}

}  // namespace wm
