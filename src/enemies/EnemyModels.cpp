/*
 * Builds the enemy and the projectile as object trees in code and registers each builder as a
 * template. RegisterTemplates makes the meshes once and hands them to the builders, so enemies and
 * shots share mesh data instead of loading it again. A builder reads its tuning numbers from the
 * "Enemy" scene data when it runs, adds the components and then links them by plain pointers. The
 * Build calls register the templates if needed and return a copy.
 */
#include "enemies/EnemyModels.h"

#include <memory>
#include <vector>

#include "core/Layers.h"
#include "core/Looks.h"
#include "core/ModelLooks.h"
#include "core/SceneData.h"
#include "enemies/EnemyBodyController.h"
#include "enemies/EnemyBodyLooks.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyEffects.h"
#include "enemies/EnemyMovement.h"
#include "enemies/EnemyProjectile.h"
#include "enemies/GoodsParticle.h"
#include "enemies/NormalEnemy.h"
#include "enemies/RangeEnemy.h"
#include "enemies/ThrowSimulator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace wm {

namespace {

// The models this file asks for by name, so that --check-data misses none.
const LookNeeds kModels("Models", {"Enemy.Shadow", "Enemy.Projectile"});

// Pairs a body's look with its finished mesh. The mesh is shared and const, so one instance can
// serve the renderers of many enemies.
struct BodyModel {
    EnemyBodyLook look;
    std::shared_ptr<const MeshData> mesh;
};

std::shared_ptr<const MeshData> Shared(MeshData data) { return std::make_shared<const MeshData>(std::move(data)); }

std::vector<BodyModel> MakeBodyModels() {
    std::vector<BodyModel> out;
    for (EnemyBodyLook& look : EnemyBodyLooks::Load(SceneData::Get("Enemy"))) {
        // The mesh has to be made before the next line moves the look away, because Mesh reads it.
        auto mesh = Shared(EnemyBodyLooks::Mesh(look));
        out.push_back({std::move(look), std::move(mesh)});
    }
    return out;
}

// Makes a child with one particle system, placed relative to its parent. The child starts
// inactive, so its object must be switched on before the effect can show, as is done for the
// projectile's trail.
ParticleSystem* Effect(const char* name, Transform* parent, ParticleSettings settings, Vec3 at = {}) {
    GameObject* obj = GameObject::Create(name, parent, false);
    obj->transform().SetLocalPosition(at);
    return obj->AddComponent<ParticleSystem>(std::move(settings));
}

// Chooses the component class by attack kind and returns it as the base type, so the caller can
// fill the common fields the same way for each. Melee gets a car layer mask, Ranged gets the path
// under which RegisterTemplates registers the projectile, and None drops out of the switch to the
// plain controller.
EnemyBodyController* AddBody(GameObject* obj, EnemyAttackKind attack) {
    switch (attack) {
        case EnemyAttackKind::Melee: {
            auto* body = obj->AddComponent<NormalEnemy>();
            body->layerMask = Layers::Mask(Layers::Car);
            return body;
        }
        case EnemyAttackKind::Ranged: {
            auto* body = obj->AddComponent<RangeEnemy>();
            body->projectile = EnemyModels::kProjectilePath;
            return body;
        }
        case EnemyAttackKind::None: break;
    }
    return obj->AddComponent<EnemyBodyController>();
}

// Puts physics, navigation and control on the root, then adds the common children, and the bodies
// last. That order matters: each body is given pointers to the head marker and effects, which must
// exist by then. An empty model list still yields an enemy, but one with no body controllers.
GameObject* BuildEnemyFrom(const std::vector<BodyModel>& models, std::shared_ptr<const MeshData> shadowMesh) {
    const SceneData& data = SceneData::Get("Enemy");
    GameObject* root = GameObject::Create("Enemy", nullptr, false);
    root->SetTag(Tags::Enemy);
    root->SetLayer(Layers::Enemy);
    Transform* t = &root->transform();

    auto* rig = root->AddComponent<Rigidbody>();
    rig->SetMass(data.Float("Rigidbody", "mass", 1));
    rig->SetDrag(data.Float("Rigidbody", "drag", 5));
    rig->SetUseGravity(false);
    // With height and rotation frozen, a knock-back impulse can only slide the enemy along the
    // ground. Turning is done by EnemyMovement, which sets the rotation on the transform directly.
    rig->SetConstraints(kFreezeRotation | kFreezePositionY);
    // Two matching triggers: bullets and skills find zombies without solver contacts.
    Collider* trigger = nullptr;
    for (int i = 0; i < 2; ++i) {
        auto* c = root->AddComponent<CapsuleCollider>();
        c->SetTrigger(true);
        c->SetRadius(0.6f);
        c->SetHeight(2);
        c->SetCenter({0, 1, 0});
        // Keeps the first of the two triggers, the one the controller receives as triggerCol.
        if (!trigger) trigger = c;
    }
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->SetAcceleration(data.Float("NavMeshAgent", "acceleration", 24));
    agent->SetStoppingDistance(data.Float("NavMeshAgent", "stoppingDistance", 2));
    agent->SetRadius(0.6f);
    agent->SetUpdateRotation(false);

    auto* movement = root->AddComponent<EnemyMovement>();
    movement->agent = agent;
    movement->rig = rig;
    // Multiplied by the frame time to give the Slerp fraction: at 5 and a frame of 0.02 s, the
    // enemy turns a tenth of the remaining angle.
    movement->extraRotationSpeed = data.Float("EnemyMovement", "extraRotationSpeed", 5);
    // At 3, an enemy at the origin facing +Z has the ground at z = -3 checked, and is not pushed
    // if none is found there.
    movement->knockbackProbe = data.Float("EnemyMovement", "knockbackProbe", 3);

    auto* con = root->AddComponent<EnemyController>();
    con->enemyMovement = movement;
    con->layerMask = Layers::Mask(Layers::Car);
    con->triggerCol = trigger;

    // Looks shared by every body: only one body is shown at a time.
    ParticleSystem* fire = Effect("FireParticle", t, EnemyEffects::Fire(), {0, 0.8f, 0});
    ParticleSystem* freeze = Effect("FreezeParticle", t, EnemyEffects::Freeze(), {0, 1, 0});
    ParticleSystem* explosion = Effect("ExplosionParticle", t, EnemyEffects::Death(), {0, 1, 0});
    con->hurtParticle = Effect("HurtParticle", t, EnemyEffects::Hurt(), {0, 1.2f, 0});
    con->StunParticle = Effect("StunParticle", t, EnemyEffects::Stun(), {0, 2.2f, 0})->gameObject();

    GameObject* goods = GameObject::Create("GoodsParticle", t);
    goods->transform().SetLocalPosition({0, 1, 0});
    con->goodsParticle = goods->AddComponent<GoodsParticle>();
    // Gold and Dia pass no offset, so they sit at the goods object itself, 1 above the enemy's
    // origin.
    con->goodsParticle->goldParticle = Effect("Gold", &goods->transform(), EnemyEffects::Gold());
    con->goodsParticle->diaParticle = Effect("Dia", &goods->transform(), EnemyEffects::Dia());

    GameObject* shadow = GameObject::Create("Shadow", t);
    shadow->transform().SetLocalPosition({0, 0.03f, 0});
    shadow->AddComponent<MeshRenderer>(shadowMesh);
    con->Shadow = shadow;

    // One head marker for every body: the controller lifts it to the active body's height.
    GameObject* head = GameObject::Create("Head", t);
    head->transform().SetLocalPosition({0, 2.2f, 0});

    for (const BodyModel& model : models) {
        // Bodies are created inactive, so none shows until one is switched on.
        GameObject* obj = GameObject::Create(model.look.name, t, false);
        auto* renderer = obj->AddComponent<MeshRenderer>(model.mesh);
        EnemyBodyController* body = AddBody(obj, model.look.attack);
        body->bodyRenderer = renderer;
        body->hitRadius = model.look.hitRadius;
        body->bodyHeight = model.look.Height();
        // From here on the pointers are the same for each body: moving the marker or changing an
        // effect through one body affects the others too.
        body->headPosition = &head->transform();
        body->FireParticle = fire->gameObject();
        body->FreezeParticle = freeze;
        body->ExplosionParticle = explosion;
        con->bodyControllers.push_back(body);
    }
    return root;
}

// The trail hangs under Body while the burst hangs under the root. Impact switches Body off, which
// ends the drips together with the blob, and a burst placed under Body would be hidden with them.
GameObject* BuildProjectileFrom(std::shared_ptr<const MeshData> blob) {
    const SceneData& data = SceneData::Get("Enemy");
    GameObject* root = GameObject::Create("EnemyProjectile", nullptr, false);
    root->SetLayer(Layers::EnemyBullet);
    auto* rig = root->AddComponent<Rigidbody>();
    rig->SetKinematic(true);
    auto* c = root->AddComponent<SphereCollider>();
    // EnemyProjectile bursts from OnTriggerEnter, so this collider has to be a trigger.
    c->SetTrigger(true);
    c->SetRadius(data.Float("EnemyProjectile", "radius", 0.6f));
    auto* shot = root->AddComponent<EnemyProjectile>();
    shot->throwSimulator = root->AddComponent<ThrowSimulator>();
    // Filters the blast query only; the contact that sets off the burst is filtered by tag.
    shot->layerMask = Layers::Mask(Layers::Car);
    shot->maxLifetime = data.Float("EnemyProjectile", "maxLifetime", 8);

    GameObject* body = GameObject::Create("Body", &root->transform());
    body->AddComponent<MeshRenderer>(blob);
    // Drips along the arc, so the throw reads from far away.
    Effect("Trail", &body->transform(), EnemyEffects::AcidTrail())->gameObject()->SetActive(true);
    shot->Body = body;

    shot->exprosionParticle = Effect("Explosion", &root->transform(), EnemyEffects::AcidSplash());
    return root;
}

}  // namespace

// The lambdas hold shared pointers, which keep the meshes and looks alive after this function
// returns. Calling it again loads new ones and registers new builders under the same paths.
void EnemyModels::RegisterTemplates() {
    auto models = std::make_shared<const std::vector<BodyModel>>(MakeBodyModels());
    auto shadowMesh = Shared(ModelLooks::Mesh("Enemy.Shadow"));
    Templates::Register(kEnemyPath, [models, shadowMesh] { return BuildEnemyFrom(*models, shadowMesh); }, false);

    auto blobMesh = Shared(ModelLooks::Mesh("Enemy.Projectile"));
    Templates::Register(kProjectilePath, [blobMesh] { return BuildProjectileFrom(blobMesh); });
}

// If either template is missing both are registered, so one that still exists is replaced as well.
void EnemyModels::EnsureTemplates() {
    if (!Templates::Exists(kEnemyPath) || !Templates::Exists(kProjectilePath)) RegisterTemplates();
}

GameObject* EnemyModels::BuildEnemy() {
    EnsureTemplates();
    return Templates::Instantiate(kEnemyPath);
}

// The copy needs Init before it is of use: until then its damage is zero, it has no arc and its
// expiry timer is not running.
GameObject* EnemyModels::BuildProjectile() {
    EnsureTemplates();
    return Templates::Instantiate(kProjectilePath);
}

}  // namespace wm
