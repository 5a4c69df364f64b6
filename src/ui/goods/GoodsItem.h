#pragma once
// One counter of the wallet bar (gold or diamonds). A change counts from the old balance
// to the new one in steps of a tenth of the new balance (at least 1), one step per
// 0.01 s of game time, and never for longer than 2 s: a stopper then shows the target.
// A new change cancels the counting in progress and starts from its own "before".

#include <cstdint>
#include <functional>

#include "ui/UIComponent.h"

namespace wm {

class GoodsItem : public UIComponent {
    WM_UI_ENUM(E_TEXT, GoodsValueText)

public:
    using CallBack = std::function<void()>;

    CallBack storeCallback;

    const UiEnumInfo* GetEnumText() const override { return &E_TEXT_Info(); }

    // `value` is shown as given (already formatted).
    void Init(CallBack callback, const std::string& value);
    void GoodsUpdate(const std::string& value);
    // Counting in the compact number format ("1.5K").
    void SetValueText(int before, int value);
    // Counting in plain whole numbers.
    void SetValueTextNotConvert(int before, int value);
    void StoreButtonTap();
    // Drops a counting in progress where it is (before a bulk re-read).
    void CancelCounting();

    bool IsCounting() const { return m_counting; }
    // The text the counter shows now.
    std::string ValueText() const;

protected:
    // A counter hidden mid-count shows its target, not a number on the way.
    void OnDisable() override;

private:
    void StartCounting(int before, int value, bool convert);
    void Show(int64_t n, bool convert);
    Routine CountRoutine(int before, int value, bool convert);
    Routine StopperRoutine(int value, bool convert);

    RoutineHandle m_countRoutine = 0;
    RoutineHandle m_stopperRoutine = 0;
    bool m_counting = false;
    int m_target = 0;
    bool m_convert = false;
};

}  // namespace wm
