#pragma once
// The boss marker overlay: late in each frame, a health bar over the current boss while
// it is on screen, or an arrow on a rectangle at 90% of the half-screen pointing toward
// it while it is off screen. Bars and arrows are pooled (30 each) and stay attached to
// the boss that first got them; they go back when the overlay hides or the menu returns.

#include <any>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "core/ObjectPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace wm {

class Arrow;
class CameraComponent;
class EnemyController;
class EnemySpawner;
class GameObject;
class HpBar;

class ObjectInfoPanel : public Component {
public:
    static constexpr int kPoolSize = 30;
    static constexpr float kEdge = 0.9f;
    static constexpr const char* kNotFound = "ActiveList에서 찾지 못함";

    // Template paths.
    std::string arrowPrefab;
    std::string hpBarPrefab;
    // Found in the scene when not set.
    EnemySpawner* enemySpawner = nullptr;
    std::unique_ptr<ObjectPool<Arrow*>> arrowPool;
    std::unique_ptr<ObjectPool<HpBar*>> hpBarPool;
    std::list<Arrow*> arrowActiveList;
    std::list<HpBar*> hpBarActiveList;
    // The game camera; the main camera when not set.
    CameraComponent* m_cam = nullptr;
    // World units above the boss's origin the bar is placed at.
    float hpBarHeight = 0;

    ObjectInfoPanel();

    Arrow* ArrowPop();
    HpBar* HpBarPop();
    void ArrowRemove(Arrow* arrow);
    void HpBarRemove(HpBar* hpBar);
    void ResetArrow();
    void ResetHpBar();
    void MapSetting(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void Paint();

    // Where the arrow sits, relative to the screen centre in pixels (y up), and its z
    // rotation in degrees, for a boss at `fromCentre` (pixels from the centre, y up).
    struct EdgePlacement {
        Vec2 position;
        float angle = 0;
    };
    static EdgePlacement EdgeOf(Vec2 fromCentre, Vec2 screenSize);

protected:
    void Start() override;
    void LateUpdate() override { Paint(); }
    void OnDisable() override;
    void OnDestroy() override;

private:
    // A boss keeps the bar and arrow it got; when they go back to the pools the boss must
    // let go too, or a reused enemy object would show a pooled bar that another boss owns.
    void Detach(const GameObject* item);
    void Attach(EnemyController* boss, GameObject* item);

    std::vector<std::pair<Ref<EnemyController>, const GameObject*>> m_attached;
    bool m_started = false;
};

}  // namespace wm
