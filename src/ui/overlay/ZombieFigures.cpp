#include "ui/overlay/ZombieFigures.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/SceneData.h"
#include "enemies/EnemyBodyController.h"
#include "enemies/EnemyBodyLooks.h"
#include "enemies/EnemyController.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/ShowcaseStage.h"

namespace wm {

namespace {

struct Look {
    std::string name;
    float height = 1.8f;
    float hitRadius = 0.6f;
    std::shared_ptr<const MeshData> mesh;
};

std::vector<Look> MakeLooks() {
    std::vector<Look> out;
    for (const EnemyBodyLook& look : EnemyBodyLooks::Load(SceneData::Get("Enemy"))) {
        out.push_back({look.name, look.Height(), look.hitRadius,
                       std::make_shared<const MeshData>(EnemyBodyLooks::Mesh(look))});
    }
    return out;
}

EnemyController* BuildFigure(int index, const std::vector<Look>& looks, Transform* parent) {
    GameObject* root = GameObject::Create("Figure" + std::to_string(index), parent, false);
    auto* figure = root->AddComponent<EnemyController>();
    for (const Look& look : looks) {
        GameObject* obj = GameObject::Create(look.name, &root->transform(), false);
        auto* body = obj->AddComponent<EnemyBodyController>();
        body->bodyRenderer = obj->AddComponent<MeshRenderer>(look.mesh);
        body->hitRadius = look.hitRadius;
        body->bodyHeight = look.height;
        figure->bodyControllers.push_back(body);
    }
    root->SetActive(true);
    return figure;
}

}  // namespace

ZombieFigures::Figures ZombieFigures::Build(ShowcaseStage& stage) {
    const SceneData& data = SceneData::Get("Showcase");
    const float spacing = data.Float("ZombieStand", "spacing", 190);
    const float scale = std::max(1.0f, data.Float("ZombieStand", "modelScale", 70));
    const float yaw = data.Float("ZombieStand", "yaw", 160);
    const std::vector<Look> looks = MakeLooks();
    Figures figures{};
    for (int i = 0; i < kCount; ++i) {
        EnemyController* figure = BuildFigure(i, looks, stage.Turntable());
        Transform& t = figure->transform();
        t.SetLocalPosition({(i - (kCount - 1) * 0.5f) * spacing, 0, 0});
        // A look faces +z, away from the camera: turned round, a little off full front
        // so the row reads as bodies rather than cut-outs.
        t.SetLocalEulerAngles({0, yaw, 0});
        t.SetLocalScale({scale, scale, scale});
        figures[static_cast<size_t>(i)] = figure;
    }
    return figures;
}

}  // namespace wm
