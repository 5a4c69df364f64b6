#pragma once
// Plays the short pooled effects that many objects ask for through VFX_SHOWVFX
// (bullet impacts, hits on the car, item pickups, electric blasts). Every effect is
// made before the run and handed back to its pool when it reports its end.
//
//   EventManager::emit(EVENT_TYPE::VFX_SHOWVFX, this,
//                      VFXData(VFXType::BulletHit, hitPoint, nullptr, nullptr));

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/ObjectPool.h"
#include "platform/engine/Component.h"

namespace wm {

class ParticleSystemCallbacks;

class EffectController : public Component {
public:
    using EffectPool = ObjectPool<ParticleSystemCallbacks*>;

    // Template paths indexed by VFXType (0..3); the code-made effects unless set.
    std::vector<std::string> particlesPrefab;
    std::unique_ptr<EffectPool> bulletHitParticlePool;
    std::unique_ptr<EffectPool> expPool;  // no effect uses it
    std::unique_ptr<EffectPool> electricExplosionPool;
    std::unique_ptr<EffectPool> carHitPool;
    std::unique_ptr<EffectPool> skillItemPool;
    std::vector<ParticleSystemCallbacks*> activeList;

    EffectController();

    void PoolInit(VFXType type, int count);
    // An effect of `type` taken from its pool and counted as playing; null for other types.
    ParticleSystemCallbacks* Pop(VFXType type);
    void VFXShow(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void Remove(ParticleSystemCallbacks* callbacks);

    EffectPool* PoolOf(VFXType type);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    ParticleSystemCallbacks* Create(VFXType type);
    bool m_subscribed = false;
};

}  // namespace wm
