#pragma once
// The weapon's scene parts, built in code: the bullet template "Prefab/Bullets/Bullet",
// every skill template under "Prefab/Skills/", and the weapon fitted to every car model
// (on the turret: Weapon, WeaponRotate and the default attack with one fire point set
// looking ahead). Numbers come from assets/Scene/Weapon.json.

#include "skills/Bullet.h"

namespace wm {

class Car;
class CarBody;
class GameObject;
class Weapon;

class WeaponTemplates {
public:
    static constexpr const char* kBulletPath = Bullet::kTemplatePath;

    // Bullet and skill templates, and the car decorator (added once per process).
    static void Register();
    static void RegisterBullet();
    // Fits a weapon on the car's turret (its body's TowerHead; the car's root without one).
    static Weapon* Equip(GameObject* root, Car& car, CarBody& body);
};

}  // namespace wm
