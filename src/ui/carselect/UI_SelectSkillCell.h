#pragma once
// One skill slot of the car select screen: the skill in it (or an empty card), a mark
// while it is the chosen slot, and the flicker through every skill while a re-roll runs.

#include <functional>
#include <string>

#include "ui/UIComponent.h"

namespace wm {

class SkillInfo;
class Toggle;
class ToggleGroup;

class UI_SelectSkillCell : public UIComponent {
    WM_UI_ENUM(E_TEXT, NameText)
    WM_UI_ENUM(E_IMAGE, IconImage, SkillButton, ActiveImage)

public:
    using ToggleActiveCallback = std::function<void(const SkillInfo* info, UI_SelectSkillCell* cell)>;
    using ShuffleCallback = std::function<void()>;
    using IsShufflingCall = std::function<bool()>;

    const SkillInfo* skillInfo = nullptr;
    Toggle* toggle = nullptr;
    ToggleActiveCallback toggleActiveCallback;
    ShuffleCallback shuffleCallback;
    IsShufflingCall isShufflingCall;
    int index_ = 0;
    bool isShuffling = false;

    const UiEnumInfo* GetEnumText() const override { return &E_TEXT_Info(); }
    const UiEnumInfo* GetEnumImage() const override { return &E_IMAGE_Info(); }

    void Init(int index, const std::string& name, IsShufflingCall isShufflingQuery, const SkillInfo* info,
              ToggleGroup* group, ToggleActiveCallback callBack, ShuffleCallback onShuffled);
    void SetShowSkill(const SkillInfo* info);
    void SkillToggleTap(bool on);
    // Flicks through every skill, then calls `callBack(index_)` (which decides the slot's skill).
    void RandomSkillSet(std::function<void(int)> callBack);

private:
    Routine SkillShuffle(std::function<void(int)> callBack);
};

}  // namespace wm
