#pragma once
// The tutorial (screen name "Tutorial"): full-screen pages that drive the real screens
// behind them. Page 0 opens the map select, page 1 starts the first run, pages 2 and 3
// freeze the run while they explain the controls. Page 4 comes over the first result,
// page 5 back on the main menu; tapping page 5 marks the tutorial done for good.
//
// The tutorial opens by itself while the profile's tutorial flag is clear: on the main
// menu (OUTGAME_INIT) with page 0, or page 5 once page 4 was seen, and at the end of the
// tutorial run (INGAME_STAGEEND) with page 4.

#include <any>
#include <vector>

#include "core/EventTypes.h"
#include "ui/GUIControl.h"

namespace wm {

class TutorialPanel;

class TutorialUI : public GUIControl {
public:
    static constexpr const char* kName = "Tutorial";
    static constexpr int kPageCount = 6;

    std::vector<TutorialPanel*> tutorials;
    // The page the tutorial opens with next.
    static inline int tutorialType = 0;

    std::string Name() const override { return kName; }
    void OnShow() override;

    void Tutorial(int type);
    void OnFlowEvent(EVENT_TYPE eventType, Component* sender, const std::any& param);

protected:
    void OnAwake() override;
    void OnVirDestroy() override;

private:
    void SetPage(int index, bool active) const;
    void Wire();
};

}  // namespace wm
