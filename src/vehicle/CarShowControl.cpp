/*
 * Shows one of several car models and animates the stand that carries them. CarSetting picks the
 * model, finishes the running animation, puts the stand in its starting pose and starts the tweens
 * for the given screen. These tweens all have the stand's transform as target, so one call can
 * complete or kill them together.
 */
#include "vehicle/CarShowControl.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace wm {

// Null entries are skipped. A name that matches no model hides them all.
void CarShowControl::SetCar(const std::string& name) {
    for (GameObject* car : cars)
        if (car) car->SetActive(car->Name() == name);
}

void CarShowControl::CarSetting(const std::string& name, CarSettingType type) {
    SetCar(name);
    Transform* t = &transform();
    // Must come before the starting pose is set: completing moves the old tweens to their end
    // values, which would otherwise overwrite the new pose.
    TweenManager::Complete(t);
    // The lambdas capture the transform pointer by value, because they keep running after this
    // method has returned.
    auto rotate = [t](float yaw, Ease ease) {
        TweenManager::To([t] { return t->LocalRotation(); }, [t](Quat q) { t->SetLocalRotation(q); },
                         Quat::Euler(0, yaw, 0), 1.0f)
            .SetEase(ease)
            .SetTarget(t);
    };
    switch (type) {
        case CarSettingType::Garage:
            t->SetLocalPosition({0, 20, 0});
            t->SetLocalEulerAngles({0, 30, 0});
            rotate(160, Ease::OutElastic);
            break;
        case CarSettingType::EndGame:
            t->SetLocalPosition({0, 10, 0});
            t->SetLocalEulerAngles({0, 800, 0});
            rotate(160, Ease::OutCubic);
            // Each step reads the whole position and replaces only y, so the other axes keep their
            // values while the stand rises from 10 to 80 alongside the turn.
            TweenManager::To([t] { return t->LocalPosition().y; },
                             [t](float y) {
                                 Vec3 p = t->LocalPosition();
                                 p.y = y;
                                 t->SetLocalPosition(p);
                             },
                             80.0f, 1.0f)
                .SetEase(Ease::OutCubic)
                .SetTarget(t);
            break;
        case CarSettingType::Skill:
            t->SetLocalPosition({0, 20, 0});
            // Slides the stand sideways from x = 0 to -220 in 0.8 seconds; the rotation stays as
            // the previous screen left it.
            TweenManager::To([t] { return t->LocalPosition().x; },
                             [t](float x) {
                                 Vec3 p = t->LocalPosition();
                                 p.x = x;
                                 t->SetLocalPosition(p);
                             },
                             -220.0f, 0.8f)
                .SetEase(Ease::OutCubic)
                .SetTarget(t);
            break;
    }
}

// The tweens hold a pointer to this transform and must not outlive it.
void CarShowControl::OnDestroy() { TweenManager::Kill(&transform()); }

}  // namespace wm
