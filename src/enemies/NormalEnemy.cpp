/*
 * Delivers a melee strike as a delayed routine. Attack starts Strike, which waits out the wind-up,
 * measures the reach again from where the body then stands, and only then does damage. The
 * isAttacking flag links the two and is cleared at the end of the strike or on disable.
 */
#include "enemies/NormalEnemy.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"
#include "world/CarBody.h"

namespace wm {

void NormalEnemy::Attack(EnemyController*, CarBody* car, const EnemyStatInfo&, float range) {
    // One strike at a time: a search that fires during the wind-up starts nothing.
    if (isAttacking || !IsActiveAndEnabled()) return;
    StartRoutine(Strike(car, range));
}

void NormalEnemy::OnDisable() {
    EnemyBodyController::OnDisable();
    // A strike cut short before its last line would otherwise leave the flag set, and Attack would
    // then refuse every later call.
    isAttacking = false;
}

Routine NormalEnemy::Strike(CarBody* car, float range) {
    if (isAttacking) co_await Wait::Frame();
    isAttacking = true;
    // The car may go away during the wind-up, so it is held through a Ref and asked for again
    // before the damage.
    const Ref<CarBody> target(car);
    co_await Wait::Seconds(kWindUp);
    const int found = Physics::OverlapSphere(transform().Position(), range, cols, layerMask);
    for (int i = 0; i < found; ++i) {
        if (CarBody* body = target.Get()) body->Hurt(damage);
    }
    isAttacking = false;
}

}  // namespace wm
