#pragma once
// Puts level-up pick-ups into a run: after every `everyKills` kills of the player's car one
// appears `distance` units from the car (on the navigation surface), at most `maxPerRun` a
// run. The numbers are RunItems.json "LevelUpDrops". None appears while the level-up has
// nothing to offer (every weapon slot taken). Pick-ups left lying are cleared when the run
// ends and when the menu comes back.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "core/EventTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace wm {

class Transform;

class LevelUpDrops : public Component {
public:
    int everyKills = 30;
    int maxPerRun = 3;
    float distance = 6;
    std::string itemPrefab;
    // The player's current car (null while there is none): the pick-ups appear near it.
    std::function<Transform*()> carSource;
    // Whether a level-up could still fit a skill to the player's car; unset: always.
    std::function<bool()> canLevelUp;

    int KillsThisRun() const { return m_kills; }
    int DroppedThisRun() const { return m_dropped; }
    std::vector<GameObject*> Lying() const;

    // Reads the numbers from RunItems.json (the current values as defaults).
    void LoadTuning();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnRunEvent(EVENT_TYPE type, Component* sender, const std::any& param);
    void Drop();
    void Clear();

    std::vector<Ref<GameObject>> m_items;
    int m_kills = 0;
    int m_dropped = 0;
    bool m_running = false;
    bool m_subscribed = false;
};

}  // namespace wm
