/*
 * Answers VFX_SHOWVFX events by playing effects drawn from one pool per type. Start registers the
 * templates, then sets up the pools, whose factory is Create. VFXShow takes an effect through Pop,
 * which lists it in activeList, then places and plays it. When the effect reports its end, the
 * callback installed by Create calls Remove, which takes it off the list and returns it to its
 * pool.
 */
#include "presentation/EffectController.h"

#include <algorithm>

#include "core/ResourceManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "presentation/ParticleSystemCallbacks.h"
#include "presentation/VFXEffects.h"

namespace wm {

EffectController::EffectController() {
    // The order of this list must match the numeric values of VFXType, because Create uses the
    // type as an index into the table.
    for (VFXType type : {VFXType::BulletHit, VFXType::SkillItem, VFXType::ElectricExplosion, VFXType::CarHit}) {
        particlesPrefab.push_back(VFXEffects::TemplatePath(type));
    }
}

void EffectController::Start() {
    EventManager::on(EVENT_TYPE::VFX_SHOWVFX, OnEvent::Bind(this, &EffectController::VFXShow));
    m_subscribed = true;
    // Templates must exist before the pools ask Create for instances of them.
    VFXEffects::RegisterTemplates();
    PoolInit(VFXType::BulletHit, 100);
    PoolInit(VFXType::ElectricExplosion, 10);
    PoolInit(VFXType::CarHit, 20);
    PoolInit(VFXType::SkillItem, 10);
}

void EffectController::OnDestroy() {
    if (m_subscribed) EventManager::off(EVENT_TYPE::VFX_SHOWVFX, OnEvent::Bind(this, &EffectController::VFXShow));
}

EffectController::EffectPool* EffectController::PoolOf(VFXType type) {
    // The result is null for None, and also for a type whose PoolInit has not run yet, so callers
    // must check it.
    switch (type) {
        case VFXType::BulletHit: return bulletHitParticlePool.get();
        case VFXType::SkillItem: return skillItemPool.get();
        case VFXType::ElectricExplosion: return electricExplosionPool.get();
        case VFXType::CarHit: return carHitPool.get();
        case VFXType::None: break;
    }
    return nullptr;
}

void EffectController::PoolInit(VFXType type, int count) {
    // The factory captures the type, so a pool makes effects of one kind, and this controller,
    // which owns the pool.
    auto pool = std::make_unique<EffectPool>(count, [this, type] { return Create(type); });
    switch (type) {
        case VFXType::BulletHit: bulletHitParticlePool = std::move(pool); break;
        case VFXType::SkillItem: skillItemPool = std::move(pool); break;
        case VFXType::ElectricExplosion: electricExplosionPool = std::move(pool); break;
        case VFXType::CarHit: carHitPool = std::move(pool); break;
        case VFXType::None: Log::Warning("EffectController.PoolInit: no pool for VFXType None"); break;
    }
}

ParticleSystemCallbacks* EffectController::Create(VFXType type) {
    const size_t index = static_cast<size_t>(type);
    // The cast to an unsigned index makes a negative value huge, so this one comparison rejects it
    // as well as values past the end. An empty path counts as having no template.
    if (index >= particlesPrefab.size() || particlesPrefab[index].empty()) {
        Log::Error(std::string("EffectController: no effect template for ") + VFXEffects::TypeName(type));
        return nullptr;
    }
    GameObject* obj = ResourceManager::Instance().Instantiate(particlesPrefab[index], &transform());
    if (!obj) return nullptr;
    obj->transform().SetPosition(transform().Position());
    auto* callbacks = obj->GetComponent<ParticleSystemCallbacks>();
    if (!callbacks) {
        // A template made without one still plays; its end must reach us.
        callbacks = obj->AddComponent<ParticleSystemCallbacks>();
        callbacks->particle = obj->GetComponent<ParticleSystem>();
    }
    // Remove picks the pool from this type, so it has to agree with the pool the effect was made
    // for.
    callbacks->type = type;
    callbacks->vfxStopCallback = [this](ParticleSystemCallbacks* done) { Remove(done); };
    // Effects wait inactive in the pool; VFXShow activates them when they are needed.
    obj->SetActive(false);
    return callbacks;
}

ParticleSystemCallbacks* EffectController::Pop(VFXType type) {
    EffectPool* pool = PoolOf(type);
    if (!pool) {
        Log::Warning(std::string("EffectController.Pop: no pooled effect for ") + VFXEffects::TypeName(type));
        return nullptr;
    }
    ParticleSystemCallbacks* effect = pool->pop();
    // Create can fail and return null, and such an entry must not get into activeList.
    if (!effect) return nullptr;
    activeList.push_back(effect);
    return effect;
}

void EffectController::VFXShow(EVENT_TYPE, Component*, const std::any& param) {
    const VFXData* data = EventParam<VFXData>(param);
    if (!data) {
        Log::Warning("EffectController.VFXShow: the payload is not a VFXData");
        return;
    }
    ParticleSystemCallbacks* effect = Pop(data->vFXType);
    if (!effect) return;
    // The effect is moved while still inactive, so it does not appear at its parking place first,
    // and it is active by the time Play is called.
    effect->transform().SetPosition(data->worldPos);
    effect->gameObject()->SetActive(true);
    effect->Play();
}

void EffectController::Remove(ParticleSystemCallbacks* callbacks) {
    const auto it = std::find(activeList.begin(), activeList.end(), callbacks);
    // A second report, or an effect that is not ours, changes nothing.
    if (it == activeList.end()) return;
    // Taken off the list before being deactivated: should switching it off raise another stop
    // report, that call finds nothing and returns, and the effect is not pushed twice.
    activeList.erase(it);
    callbacks->gameObject()->SetActive(false);
    // Parks the effect at the controller's position, the same place Create gave it.
    callbacks->transform().SetPosition(transform().Position());
    if (EffectPool* pool = PoolOf(callbacks->type)) pool->push(callbacks);
}

}  // namespace wm
