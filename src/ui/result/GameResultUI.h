#pragma once
// The stage result screen (screen name "GameResult"). It comes up by itself at every
// stage end, over the showcase with the car on its result stand.

#include <any>

#include "core/EventTypes.h"
#include "ui/GUIControl.h"

namespace wm {

class GameResultPanel;

class GameResultUI : public GUIControl {
public:
    static constexpr const char* kName = "GameResult";

    GameResultPanel* gameResultPanel = nullptr;

    std::string Name() const override { return kName; }
    void OnShow() override;
    void OnHide() override;

    void StageEnd(EVENT_TYPE eventType, Component* sender, const std::any& param);

protected:
    void OnAwake() override;
    void OnVirDestroy() override;
};

}  // namespace wm
