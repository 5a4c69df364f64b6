/*
 * Builds the template objects for the four drops and registers one builder for each path.
 * EnsureTemplates passes the builders to Templates; a builder makes an inactive root, adds the
 * component, then attaches mesh and particles and stores their pointers in the component's fields.
 * The three pick-ups share MakeRoot for layer and trigger, while the box gets a collider of its
 * own. Meshes come from function-local SharedModel objects, so repeated builds reuse one mesh
 * until the looks change.
 */
#include "run/DropModels.h"

#include <memory>

#include "core/Layers.h"
#include "core/Looks.h"
#include "core/ModelLooks.h"
#include "core/ParticleLooks.h"
#include "core/SceneData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "run/CoinItem.h"
#include "run/ExpItem.h"
#include "run/ItemBox.h"
#include "run/LevelUpItem.h"

namespace wm {

namespace {

// The models this file asks for by name, so that --check-data misses none.
const LookNeeds kModels("Models", {"Drop.ItemBox", "Drop.Coin", "Drop.Exp", "Drop.LevelUp"});

// Tunables of the pick-ups: assets/Scene/RunItems.json.
const SceneData& Tuning() { return SceneData::Get("RunItems"); }

// The root is created inactive, so its component can be filled in before it is switched on;
// ItemController, for one, activates a box only after Init. The sphere is a trigger: it reports
// contact without blocking the car.
GameObject* MakeRoot(const char* name, float triggerRadius) {
    GameObject* root = GameObject::Create(name, nullptr, false);
    root->SetLayer(Layers::Item);
    auto* trigger = root->AddComponent<SphereCollider>();
    trigger->SetRadius(triggerRadius);
    trigger->SetTrigger(true);
    return root;
}

// One mesh per model, shared by every copy; built again after the look files are re-read.
class SharedModel {
public:
    // Keeps the pointer and copies no text, so the name must outlive this object; the builders
    // pass string literals.
    explicit SharedModel(const char* name) : m_name(name) {}
    const std::shared_ptr<const MeshData>& Get() {
        // Builds on the first call, when the mesh is null, and again once the generation has
        // moved. Holders of the earlier shared_ptr keep the earlier mesh alive.
        if (!m_mesh || m_generation != Looks::Generation()) {
            m_mesh = std::make_shared<const MeshData>(ModelLooks::Mesh(m_name));
            m_generation = Looks::Generation();
        }
        return m_mesh;
    }

private:
    const char* m_name;
    int m_generation = -1;
    std::shared_ptr<const MeshData> m_mesh;
};

// The offset shifts only the drawn mesh: a coin drawn at height 1 still has its root and trigger
// centre at height 0.
MeshRenderer* AddMesh(GameObject* root, std::shared_ptr<const MeshData> mesh, Vec3 offset) {
    auto* renderer = root->AddComponent<MeshRenderer>(std::move(mesh));
    renderer->offset = offset;
    return renderer;
}

// Effects sit on a child object, so one can be switched on or off, or moved, without touching the
// root.
ParticleSystem* AddEffect(GameObject* root, const char* name, ParticleSettings settings, bool active) {
    GameObject* obj = GameObject::Create(name, &root->transform(), active);
    return obj->AddComponent<ParticleSystem>(std::move(settings));
}

// The glows and bursts of the pick-ups: Scene/Looks/DropEffects.json.
const LookNeeds kNeeds("Particles", {"Drop.Glow.Coin", "Drop.Glow.Exp", "Drop.Glow.LevelUp", "Drop.Burst.Exp",
                                     "Drop.Burst.LevelUp", "Drop.Burst.ItemBox"});

// An existing registration wins, so calling this again neither replaces nor duplicates a template.
template <typename T>
void EnsureTemplate(const char* path, T build) {
    if (!Templates::Exists(path)) Templates::Register(path, build);
}

}  // namespace

void DropModels::EnsureTemplates() {
    EnsureTemplate(kItemBoxPath, &DropModels::BuildItemBox);
    EnsureTemplate(kCoinPath, &DropModels::BuildCoin);
    EnsureTemplate(kExpPath, &DropModels::BuildExp);
    EnsureTemplate(kLevelUpPath, &DropModels::BuildLevelUp);
}

GameObject* DropModels::BuildItemBox() {
    static SharedModel mesh("Drop.ItemBox");
    GameObject* root = GameObject::Create("ItemBox", nullptr, false);
    root->SetLayer(Layers::Item);
    // Solid, so bullets and cars meet it; it stands on the ground.
    auto* body = root->AddComponent<BoxCollider>();
    // A height of 1.6 centred at 0.8 spans 0 to 1.6, which puts the bottom face at the root's own
    // height.
    body->SetSize({1.6f, 1.6f, 1.6f});
    body->SetCenter({0, 0.8f, 0});
    auto* box = root->AddComponent<ItemBox>();
    box->m_renderer = AddMesh(root, mesh.Get(), {});
    // Chips emitted by count on each hit.
    box->HitParticle = AddEffect(root, "HitParticle", ParticleLook("Drop.Burst.ItemBox"), true);
    // The effect's object is active from the start because ItemBox::Hit only calls Emit on it and
    // never activates it. Height 1 lies inside the 1.6 tall box.
    box->HitParticle->transform().SetLocalPosition({0, 1, 0});
    return root;
}

GameObject* DropModels::BuildCoin() {
    const SceneData& data = Tuning();
    static SharedModel mesh("Drop.Coin");
    GameObject* root = MakeRoot("CoinItem", data.Float("CoinItem", "triggerRadius", 1.2f));
    auto* coin = root->AddComponent<CoinItem>();
    coin->textColor = data.ColorValue("CoinItem", "textColor", coin->textColor);
    coin->bodyRenderer = AddMesh(root, mesh.Get(), {0, 1, 0});
    coin->bodyParticle = AddEffect(root, "BodyParticle", ParticleLook("Drop.Glow.Coin"), true);
    return root;
}

GameObject* DropModels::BuildExp() {
    const SceneData& data = Tuning();
    static SharedModel mesh("Drop.Exp");
    GameObject* root = MakeRoot("ExpItem", data.Float("ExpItem", "triggerRadius", 1.2f));
    auto* exp = root->AddComponent<ExpItem>();
    // The component's current value goes in as the fallback, so the default stays defined in one
    // place, the class.
    exp->range = data.Float("ExpItem", "range", exp->range);
    // Narrows the search to cars; the field's default of all bits set would let it consider every
    // layer.
    exp->layerMask = Layers::Mask(Layers::Car);
    exp->textColor = data.ColorValue("ExpItem", "textColor", exp->textColor);
    exp->bodyRenderer = AddMesh(root, mesh.Get(), {0, 1, 0});
    exp->bodyParticle = AddEffect(root, "BodyParticle", ParticleLook("Drop.Glow.Exp"), true);
    // Starts inactive, unlike the glow; ExpItem::OnTriggerEnter activates its object and plays it
    // on collection.
    exp->enterParticle = AddEffect(root, "EnterParticle", ParticleLook("Drop.Burst.Exp"), false);
    return root;
}

// Follows the same steps as BuildExp, with a wider default trigger of 1.4 and the mesh raised to
// 1.2; no text colour is set here.
GameObject* DropModels::BuildLevelUp() {
    const SceneData& data = Tuning();
    static SharedModel mesh("Drop.LevelUp");
    GameObject* root = MakeRoot("SkillSelectItem", data.Float("SkillSelectItem", "triggerRadius", 1.4f));
    auto* item = root->AddComponent<SkillSelectItem>();
    item->range = data.Float("SkillSelectItem", "range", item->range);
    item->layerMask = Layers::Mask(Layers::Car);
    item->bodyRenderer = AddMesh(root, mesh.Get(), {0, 1.2f, 0});
    item->bodyParticle = AddEffect(root, "BodyParticle", ParticleLook("Drop.Glow.LevelUp"), true);
    item->enterParticle = AddEffect(root, "EnterParticle", ParticleLook("Drop.Burst.LevelUp"), false);
    return root;
}

}  // namespace wm
