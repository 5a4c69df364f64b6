/*
 * Projects a point above the current boss onto the screen each LateUpdate and shows either its bar
 * or its arrow. An item is popped from its pool when the boss first needs it, stored on the boss
 * and recorded in m_attached; after that, switching between bar and arrow only hides one and shows
 * the other. Items go back through the remove callbacks or the two resets, and Detach has to clear
 * the boss's pointer before an item is pushed. The active lists hold what is out of the pools.
 */
#include "ui/overlay/ObjectInfoPanel.h"

#include <algorithm>
#include <cmath>

#include "core/SceneData.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemySpawner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/render/CameraComponent.h"
#include "platform/widgets/UiProjection.h"
#include "platform/widgets/UiSystem.h"
#include "platform/widgets/Widget.h"
#include "ui/hpbar/HpBar.h"
#include "ui/overlay/Arrow.h"

namespace wm {
namespace {

constexpr float kRadToDeg = 57.29578f;

// A world point seen by the camera: pixels from the screen centre (y up) and the depth in
// front of the camera. A point behind comes out mirrored through the centre, so its
// direction from the centre still says which way to turn.
struct Projection {
    Vec2 fromCentre;
    float depth = 0;
};

Projection Project(const Camera& lens, Vec3 world) {
    const Mat4 vp = lens.ViewProjection();
    const Vec3 clip = vp.TransformPoint(world);
    // The clip-space w: the bottom row of the column-major matrix times the point. Its sign tells
    // front from behind, so it is returned unclamped as the depth.
    const float w = vp.m[3] * world.x + vp.m[7] * world.y + vp.m[11] * world.z + vp.m[15];
    // Dividing by |w| keeps the signs of clip.x and clip.y for a point behind the camera: clip.x 2
    // with w -4 gives 0.5, which is 480 pixels to the right in a view 1920 wide. The floor avoids
    // a division by zero in the camera's own plane.
    const float safe = std::max(std::fabs(w), 1e-6f);
    return {{clip.x / safe * lens.viewportWidth * 0.5f, clip.y / safe * lens.viewportHeight * 0.5f}, w};
}

template <typename T>
T* Make(const std::string& path, Transform* parent) {
    GameObject* obj = Templates::Instantiate(path, parent);
    T* item = obj ? obj->GetComponent<T>() : nullptr;
    if (!item) {
        Log::Error("ObjectInfoPanel: template \"" + path + "\" is missing or lacks its component");
        // An object without the component would otherwise stay under the panel with nobody holding
        // it.
        if (obj) GameObject::Destroy(obj);
        return nullptr;
    }
    // Items rest hidden in the pool; ArrowPop and HpBarPop switch them on.
    obj->SetActive(false);
    return item;
}

}  // namespace

ObjectInfoPanel::ObjectInfoPanel() : arrowPrefab(Arrow::kTemplatePath), hpBarPrefab(HpBar::kTemplatePath) {}

void ObjectInfoPanel::Start() {
    // Only the default paths are registered here; a template under another path has to be
    // registered elsewhere.
    if (arrowPrefab == Arrow::kTemplatePath) Arrow::RegisterTemplate();
    if (hpBarPrefab == HpBar::kTemplatePath) HpBar::RegisterTemplate();
    hpBarHeight = SceneData::Get("HUD").Float("ObjectInfoPanel", "hpBarHeight", hpBarHeight);
    if (!enemySpawner) enemySpawner = GameObject::FindObjectOfType<EnemySpawner>(true);
    arrowPool = std::make_unique<ObjectPool<Arrow*>>(kPoolSize, [this] {
        Arrow* arrow = Make<Arrow>(arrowPrefab, &transform());
        if (arrow) arrow->Init([this](Arrow* a) { ArrowRemove(a); });
        return arrow;
    });
    hpBarPool = std::make_unique<ObjectPool<HpBar*>>(kPoolSize, [this] {
        HpBar* bar = Make<HpBar>(hpBarPrefab, &transform());
        if (bar) bar->Init([this](HpBar* b) { HpBarRemove(b); });
        return bar;
    });
    EventManager::on(EVENT_TYPE::OUTGAME_INIT, OnEvent::Bind(this, &ObjectInfoPanel::MapSetting));
    m_started = true;
}

void ObjectInfoPanel::OnDestroy() {
    // If Start never ran, no handler was added and there is none to take off.
    if (m_started) EventManager::off(EVENT_TYPE::OUTGAME_INIT, OnEvent::Bind(this, &ObjectInfoPanel::MapSetting));
}

void ObjectInfoPanel::OnDisable() {
    // Going away with the scene: the pooled children are already gone.
    if (gameObject()->IsDestroyed()) return;
    ResetArrow();
    ResetHpBar();
}

void ObjectInfoPanel::MapSetting(EVENT_TYPE, Component*, const std::any&) {
    ResetArrow();
    ResetHpBar();
}

Arrow* ObjectInfoPanel::ArrowPop() {
    if (!arrowPool) return nullptr;
    Arrow* arrow = arrowPool->pop();
    if (!arrow) return nullptr;
    arrowActiveList.push_back(arrow);
    arrow->gameObject()->SetActive(true);
    return arrow;
}

HpBar* ObjectInfoPanel::HpBarPop() {
    if (!hpBarPool) return nullptr;
    HpBar* bar = hpBarPool->pop();
    if (!bar) return nullptr;
    hpBarActiveList.push_back(bar);
    bar->gameObject()->SetActive(true);
    return bar;
}

// An arrow that is not in the active list is turned away, so a second removal cannot push it twice
// and let the pool hand one arrow to two bosses.
void ObjectInfoPanel::ArrowRemove(Arrow* arrow) {
    const auto it = std::find(arrowActiveList.begin(), arrowActiveList.end(), arrow);
    if (it == arrowActiveList.end()) {
        Log::Warning(kNotFound);
        return;
    }
    Detach(arrow->gameObject());
    arrow->gameObject()->SetActive(false);
    arrowActiveList.erase(it);
    arrowPool->push(arrow);
}

void ObjectInfoPanel::HpBarRemove(HpBar* hpBar) {
    const auto it = std::find(hpBarActiveList.begin(), hpBarActiveList.end(), hpBar);
    if (it == hpBarActiveList.end()) return;
    Detach(hpBar->gameObject());
    hpBar->gameObject()->SetActive(false);
    hpBarActiveList.erase(it);
    hpBarPool->push(hpBar);
}

void ObjectInfoPanel::Attach(EnemyController* boss, GameObject* item) { m_attached.emplace_back(boss, item); }

// An item has at most one record, so the search stops at the first match, and the erase that
// invalidates the iterator is followed by a return. If the Ref yields no boss, only the record
// goes. A pointer is cleared only while it still names this item.
void ObjectInfoPanel::Detach(const GameObject* item) {
    for (auto it = m_attached.begin(); it != m_attached.end(); ++it) {
        if (it->second != item) continue;
        if (EnemyController* boss = it->first.Get()) {
            if (boss->Arrow == item) boss->Arrow = nullptr;
            if (boss->HpBar == item) boss->HpBar = nullptr;
        }
        m_attached.erase(it);
        return;
    }
}

// Repeats the steps of ArrowRemove instead of calling it, because that would erase from the list
// while this loop walks it. Before Start there is no pool, but ArrowPop has not filled the list
// then either.
void ObjectInfoPanel::ResetArrow() {
    for (Arrow* arrow : arrowActiveList) {
        Detach(arrow->gameObject());
        arrow->gameObject()->SetActive(false);
        arrowPool->push(arrow);
    }
    arrowActiveList.clear();
}

void ObjectInfoPanel::ResetHpBar() {
    for (HpBar* bar : hpBarActiveList) {
        Detach(bar->gameObject());
        bar->gameObject()->SetActive(false);
        hpBarPool->push(bar);
    }
    hpBarActiveList.clear();
}

ObjectInfoPanel::EdgePlacement ObjectInfoPanel::EdgeOf(Vec2 fromCentre, Vec2 screenSize) {
    const Vec2 centre = screenSize * 0.5f;
    // Measured from up, because an unrotated arrow points up; positive turns counter-clockwise.
    // That makes c and s the sine and cosine of the boss's direction, and m its slope y/x.
    const float angle = std::atan2(fromCentre.y, fromCentre.x) - 3.14159265f / 2;
    const float c = std::cos(angle);
    const float s = -std::sin(angle);
    const float m = c / s;
    const Vec2 bounds = centre * kEdge;
    // The line toward the boss is first cut with the top or bottom edge and, if that lands past a
    // side, with the side instead. On a 1000 by 800 screen bounds is (450, 360). A boss at (900,
    // 300) has m = 1/3 and meets the top edge at x = 1080, so the arrow goes to (450, 150), turned
    // about -71.6 degrees.
    Vec2 p = c > 0 ? Vec2{bounds.y / m, bounds.y} : Vec2{-bounds.y / m, -bounds.y};
    if (p.x > bounds.x) {
        p = {bounds.x, bounds.x * m};
    } else if (p.x < -bounds.x) {
        p = {-bounds.x, -bounds.x * m};
    }
    return {p, angle * kRadToDeg};
}

void ObjectInfoPanel::Paint() {
    EnemyController* boss = enemySpawner ? enemySpawner->CurBoss() : nullptr;
    if (!boss) return;
    const CameraComponent* cam = m_cam ? m_cam : CameraComponent::Main();
    if (!cam) return;
    const Vec2 screen = UiSystem::ScreenSize();
    const Camera lens = cam->ToCamera(screen.x, screen.y);
    const Vec3 world = boss->transform().Position() + Vec3(0, hpBarHeight, 0);
    const Projection p = Project(lens, world);
    const Vec2 pixel{screen.x * 0.5f + p.fromCentre.x, screen.y * 0.5f - p.fromCentre.y};
    // Depth is tested as well, since a point behind the camera can also fall inside the screen's
    // pixel range.
    const bool onScreen = p.depth > 0 && pixel.x > 0 && pixel.x < screen.x && pixel.y > 0 && pixel.y < screen.y;

    if (onScreen) {
        // Hidden but not returned: the boss keeps it for the next time it leaves the screen.
        if (boss->Arrow) boss->Arrow->SetActive(false);
        if (!boss->HpBar) {
            if (HpBar* bar = HpBarPop()) {
                boss->HpBar = bar->gameObject();
                Attach(boss, boss->HpBar);
            }
        }
        // With no bar from the pool there is no marker this frame, and the next frame tries again.
        if (!boss->HpBar) return;
        if (HpBar* bar = boss->HpBar->GetComponent<HpBar>()) bar->SetFillAmount(boss->GetHpFillAmount());
        if (Widget* widget = boss->HpBar->GetComponent<Widget>()) widget->offset = ScreenToWidgetOffset(*widget, pixel);
        boss->HpBar->SetActive(true);
        return;
    }

    if (boss->HpBar) boss->HpBar->SetActive(false);
    const EdgePlacement edge = EdgeOf(p.fromCentre, screen);
    if (!boss->Arrow) {
        if (Arrow* arrow = ArrowPop()) {
            boss->Arrow = arrow->gameObject();
            Attach(boss, boss->Arrow);
        }
    }
    if (!boss->Arrow) return;
    if (Widget* widget = boss->Arrow->GetComponent<Widget>()) {
        // The centre-relative pixel spot as a widget offset (y down, reference units).
        widget->offset = ScreenToWidgetOffset(*widget, {screen.x * 0.5f + edge.position.x,
                                                         screen.y * 0.5f - edge.position.y});
    }
    boss->Arrow->transform().SetLocalPosition({edge.position.x, edge.position.y, 0});
    // ArrowMark::TipDirection reads this rotation back to aim the tip.
    boss->Arrow->transform().SetLocalRotation(Quat::AngleAxis(edge.angle, Vec3(0, 0, 1)));
    // Needed on every pass, since the on-screen branch may have hidden an arrow the boss still
    // holds.
    boss->Arrow->SetActive(true);
}

}  // namespace wm
