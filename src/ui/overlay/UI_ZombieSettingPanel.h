#pragma once
// The zombie side of the showcase: five display-only enemy figures dressed as the chosen
// stage's default zombie, up to four special kinds and its boss. A figure whose kind the
// stage lacks (or whose stat record is missing) is hidden.

#include <any>

#include "core/EventManager.h"
#include "platform/engine/Component.h"

namespace wm {

class EnemyController;
struct StageInfo;

class UI_ZombieSettingPanel : public Component {
public:
    EnemyController* defaultEnmeyCon = nullptr;
    EnemyController* Z1 = nullptr;
    EnemyController* Z2 = nullptr;
    EnemyController* Z3 = nullptr;
    EnemyController* Z4 = nullptr;
    EnemyController* Boss = nullptr;

    void ZombieSetting(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void ZombieSetting(const StageInfo* stage);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool m_subscribed = false;
};

}  // namespace wm
