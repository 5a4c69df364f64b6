/*
 * Builds a set of fire points under a parent and launches small batches of bullets from them. The
 * size of a batch picks a row of point indexes, and each bullet is placed at its point and fired
 * along it. Build fills the point array that Fire later reads.
 */
#include "skills/FirePoints.h"

#include <array>

#include "core/SceneData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "skills/Bullet.h"

namespace wm {

namespace {
// Indexes into the point array, in bullet order. With the default layout two bullets leave at x
// -0.3 and 0.3, a third adds the middle, and four leave 0.5 apart from -0.75 to 0.75.
constexpr std::array<int, 1> kOne{0};
constexpr std::array<int, 2> kTwo{1, 2};
constexpr std::array<int, 3> kThree{1, 2, 0};
constexpr std::array<int, 4> kFour{3, 4, 5, 6};

// Across the barrel: the single shot in the middle, pairs and rows of four either side.
constexpr std::array<Vec3, FireTransController::kPointCount> kDefaultPoints{
    {{0, 0, 0}, {-0.3f, 0, 0}, {0.3f, 0, 0}, {-0.75f, 0, 0}, {-0.25f, 0, 0}, {0.25f, 0, 0}, {0.75f, 0, 0}}};
}  // namespace

FireTransController* FireTransController::Build(Transform* parent, float yaw) {
    const SceneData& data = SceneData::Get("Weapon");
    const Vec3 muzzle = data.Vector("FireTransController", "muzzle", {0, 0.1f, 1.8f});
    const Quat turn = Quat::Euler(0, yaw, 0);
    GameObject* obj = GameObject::Create("FireTrans", parent);
    // The offset is turned as well as the object, so the muzzle swings round the parent's origin:
    // yaw 180 takes (0, 0.1, 1.8) to (0, 0.1, -1.8).
    obj->transform().SetLocalPosition(turn * muzzle);
    obj->transform().SetLocalRotation(turn);
    auto* controller = obj->AddComponent<FireTransController>();
    const nlohmann::json* layout = data.Raw("FireTransController", "points");
    for (int i = 0; i < kPointCount; ++i) {
        // A layout of three entries replaces points 0 to 2, and the rest keep their defaults
        // without a warning.
        Vec3 offset = kDefaultPoints[static_cast<size_t>(i)];
        if (layout && layout->is_array() && static_cast<int>(layout->size()) > i &&
            !SceneData::ReadVector((*layout)[static_cast<size_t>(i)], offset)) {
            data.Warn("FireTransController.points[" + std::to_string(i) + "]", "is not a vector [x, y, z]");
            offset = kDefaultPoints[static_cast<size_t>(i)];
        }
        GameObject* point = GameObject::Create("FirePoint_" + std::to_string(i), &obj->transform());
        point->transform().SetLocalPosition(offset);
        controller->fireTransArr[static_cast<size_t>(i)] = &point->transform();
    }
    return controller;
}

// The spans view constants that last as long as the program, so callers may keep them.
std::span<const int> FireTransController::PointsFor(size_t count) {
    switch (count) {
        case 1: return kOne;
        case 2: return kTwo;
        case 3: return kThree;
        case 4: return kFour;
        default: return {};
    }
}

void FireTransController::Fire(std::span<Bullet* const> bullets, std::string_view killTag) {
    for (Bullet* bullet : bullets) {
        if (bullet) bullet->gameObject()->SetActive(true);
    }
    const std::span<const int> points = PointsFor(bullets.size());
    if (points.empty() && !bullets.empty()) {
        // Hand them straight back, or they would wait in their owner's active list for ever.
        Log::Warning("FireTransController: no fire point layout for " + std::to_string(bullets.size()) + " bullets");
        for (Bullet* bullet : bullets) {
            if (bullet) bullet->RemoveBullet();
        }
        return;
    }
    // Both spans have the same length here. A null bullet still uses up its slot: in a batch of
    // three with the second missing, the third still leaves from point 0.
    for (size_t i = 0; i < points.size(); ++i) {
        Bullet* bullet = bullets[i];
        Transform* point = fireTransArr[static_cast<size_t>(points[i])];
        if (!bullet) continue;
        // An unset point falls back to the controller's own transform, so the bullet is launched
        // all the same.
        if (!point) point = &transform();
        bullet->transform().SetPosition(point->Position());
        bullet->Fire(kBulletLifeTime, point, killTag);
    }
}

}  // namespace wm
