/*
 * Each getter looks up its settings by name through ParticleLook on every call and keeps nothing
 * itself.
 */
#include "enemies/EnemyEffects.h"

#include "core/ParticleLooks.h"

namespace wm {

namespace {

// Lists the nine names that the getters below ask for. A look added or renamed in a getter must
// change here too, or the declared needs and the names in use drift apart.
const LookNeeds kNeeds("Particles", {"Enemy.Fire", "Enemy.Freeze", "Enemy.Stun", "Enemy.Hurt", "Enemy.Death",
                                     "Enemy.Gold", "Enemy.Dia", "Enemy.AcidSplash", "Enemy.AcidTrail"});

}  // namespace

ParticleSettings EnemyEffects::Fire() { return ParticleLook("Enemy.Fire"); }
ParticleSettings EnemyEffects::Freeze() { return ParticleLook("Enemy.Freeze"); }
ParticleSettings EnemyEffects::Stun() { return ParticleLook("Enemy.Stun"); }
ParticleSettings EnemyEffects::Hurt() { return ParticleLook("Enemy.Hurt"); }
ParticleSettings EnemyEffects::Death() { return ParticleLook("Enemy.Death"); }
ParticleSettings EnemyEffects::Gold() { return ParticleLook("Enemy.Gold"); }
ParticleSettings EnemyEffects::Dia() { return ParticleLook("Enemy.Dia"); }
ParticleSettings EnemyEffects::AcidSplash() { return ParticleLook("Enemy.AcidSplash"); }
ParticleSettings EnemyEffects::AcidTrail() { return ParticleLook("Enemy.AcidTrail"); }

}  // namespace wm
