/*
 * Turns the Weapon scene data into a bullet template and gives car models their weapon. Register
 * sets up the bullet and skill templates, then hands CarModels a decorator that calls Equip with a
 * car's root and body. Equip refers to the bullet by template path, so the default attack and the
 * bullet recipe are tied together by kBulletPath alone.
 */
#include "vehicle/WeaponTemplates.h"

#include <memory>

#include "core/Layers.h"
#include "core/Looks.h"
#include "core/ModelLooks.h"
#include "core/SceneData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "skills/Bullet.h"
#include "skills/BulletItem.h"
#include "skills/DroneTemplates.h"
#include "skills/FirePoints.h"
#include "skills/NovaAndShieldSkills.h"
#include "skills/SkillTemplates.h"
#include "skills/Weapon.h"
#include "vehicle/Car.h"
#include "vehicle/CarModels.h"
#include "vehicle/WeaponRotate.h"
#include "world/CarBody.h"

namespace wm {

namespace {

// The models this file asks for by name, so that --check-data misses none.
const LookNeeds kModels("Models", {"Weapon.Bullet"});

// How a shot flies and what it hits; what it looks like is the model "Weapon.Bullet",
// sized to the same radius.
struct BulletLook {
    float speed = 30;
    float radius = 0.3f;
};

BulletLook ReadBulletLook() {
    const SceneData& data = SceneData::Get("Weapon");
    BulletLook look;
    // The defaults already in look serve as fallbacks for the two reads.
    look.speed = data.Float("Bullet", "bulletSpeed", look.speed);
    look.radius = data.Float("Bullet", "radius", look.radius);
    return look;
}

GameObject* BuildBullet(const BulletLook& look, const std::shared_ptr<const MeshData>& mesh) {
    // Created inactive, so the bullet does not run while its parts are being attached.
    GameObject* root = GameObject::Create("Bullet", nullptr, false);
    root->SetLayer(Layers::Bullet);
    auto* rb = root->AddComponent<Rigidbody>();
    // Kinematic and without gravity, the body is not moved by forces or falling.
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
    Bullet* bullet = root->AddComponent<Bullet>();
    bullet->m_rig = rb;
    bullet->bulletSpeed = look.speed;

    // The trigger sweeps along each step's motion, so a fast shot cannot skip an enemy.
    GameObject* body = GameObject::Create("Body", &root->transform());
    body->SetLayer(Layers::Bullet);
    auto* collider = body->AddComponent<SphereCollider>();
    collider->SetRadius(look.radius);
    collider->SetTrigger(true);
    body->AddComponent<MeshRenderer>(mesh);
    bullet->body = body;
    return root;
}

}  // namespace

void WeaponTemplates::RegisterBullet() {
    const BulletLook look = ReadBulletLook();
    // The recipe captures this one mesh, so its bullets share it; the radius is the one the
    // collider gets, which keeps the visible size and the hit size equal.
    auto mesh =
        std::make_shared<const MeshData>(ModelLooks::Mesh("Weapon.Bullet", ModelArgs::Number("radius", look.radius)));
    Templates::Register(kBulletPath, [look, mesh] { return BuildBullet(look, mesh); });
}

void WeaponTemplates::Register() {
    RegisterBullet();
    SkillTemplates::RegisterAll();
    RegisterNovaAndShieldSkills();
    RegisterDroneSkills();
    // A repeated call registers the templates again, but a second decorator would run Equip twice
    // on a car and add two Weapons to its turret.
    static bool decorated = false;
    if (decorated) return;
    decorated = true;
    CarModels::AddDecorator([](GameObject* root, Car& car, CarBody& body) { Equip(root, car, body); });
}

Weapon* WeaponTemplates::Equip(GameObject* root, Car& car, CarBody& body) {
    Transform* turret = body.towerHead ? body.towerHead : &root->transform();
    GameObject* head = turret->gameObject();
    Weapon* weapon = head->AddComponent<Weapon>();
    WeaponRotate* rotate = head->AddComponent<WeaponRotate>();
    // WeaponRotate reads isPlayer through this pointer as it updates, so the owner can be decided
    // after the fitting.
    rotate->weapon = weapon;

    // As a child of the turret, the attack object turns with the aim.
    GameObject* attackObj = GameObject::Create("DefaultAttack", turret);
    BulletItem* attack = attackObj->AddComponent<BulletItem>();
    attack->bulletTemplate = kBulletPath;
    attack->fireTransControllers.push_back(FireTransController::Build(&attackObj->transform(), 0));
    weapon->defaultAttack = attack;
    car.weapon = weapon;
    return weapon;
}

}  // namespace wm
