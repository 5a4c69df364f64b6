/*
 * Shows a balance as text and animates its changes with two routines: one steps the number towards
 * the target, the other waits out a time limit and writes the target itself. Whichever finishes
 * first stops its partner and clears the shared handles and flag. A new change cancels both before
 * starting, so only one counting runs at a time.
 */
#include "ui/goods/GoodsItem.h"

#include <algorithm>

#include "core/SceneData.h"
#include "core/Utility.h"
#include "platform/widgets/Text.h"
#include "ui/UiSound.h"

namespace wm {
namespace {

float StepSeconds() { return SceneData::Get("UI").Float("GoodsItem", "stepSeconds", 0.01f); }
float StopSeconds() { return SceneData::Get("UI").Float("GoodsItem", "stopSeconds", 2.0f); }

}  // namespace

void GoodsItem::Init(CallBack callback, const std::string& value) {
    storeCallback = std::move(callback);
    GoodsUpdate(value);
}

void GoodsItem::GoodsUpdate(const std::string& value) { SetTextAt(E_TEXT::GoodsValueText, value); }

std::string GoodsItem::ValueText() const {
    const Text* text = TextAt(E_TEXT::GoodsValueText);
    return text ? text->text : std::string();
}

void GoodsItem::SetValueText(int before, int value) { StartCounting(before, value, true); }

void GoodsItem::SetValueTextNotConvert(int before, int value) { StartCounting(before, value, false); }

void GoodsItem::Show(int64_t n, bool convert) {
    GoodsUpdate(convert ? Utility::ReturnConvertPrice(n) : std::to_string(n));
}

void GoodsItem::CancelCounting() {
    StopAllRoutines();
    m_countRoutine = m_stopperRoutine = 0;
    m_counting = false;
}

void GoodsItem::StartCounting(int before, int value, bool convert) {
    CancelCounting();
    // Kept outside the routines so that OnDisable can still show the final number in the right
    // format.
    m_target = value;
    m_convert = convert;
    // Routines only run on an active bar; a hidden one just takes the new balance.
    if (!IsActiveAndEnabled()) {
        Show(value, convert);
        return;
    }
    m_counting = true;
    m_countRoutine = StartRoutine(CountRoutine(before, value, convert));
    // The count may already be over here: 0 to 1 has a step of 1 and reaches its target before the
    // first wait. A stopper would then have nothing to stop.
    if (m_counting) m_stopperRoutine = StartRoutine(StopperRoutine(value, convert));
}

Routine GoodsItem::CountRoutine(int before, int value, bool convert) {
    // 64 bits: a step past the largest int must not wrap around.
    int64_t n = before;
    // From 500 to 1000 the step is 100: the text runs 600, 700, 800, 900 and then 1000. From 1000
    // down to 0 the step is only 1, and a thousand waits of 0.01 s would take 10 s, so the stopper
    // ends it.
    const int64_t step = std::max<int64_t>(static_cast<int64_t>(value * 0.1), 1);
    const float wait = StepSeconds();
    if (n == value) {
        Show(value, convert);
        co_await Wait::Frame();
        co_await Wait::Frame();
    } else if (n < value) {
        while (true) {
            n += step;
            if (n >= value) break;
            Show(n, convert);
            co_await Wait::Seconds(wait);
        }
        Show(value, convert);
    } else {
        while (true) {
            n -= step;
            if (n <= value) break;
            Show(std::max<int64_t>(n, 0), convert);
            co_await Wait::Seconds(wait);
        }
        Show(value, convert);
    }
    m_countRoutine = 0;
    // Otherwise the stopper would wake later and write this target once more.
    if (m_stopperRoutine) StopRoutine(m_stopperRoutine);
    m_stopperRoutine = 0;
    m_counting = false;
}

Routine GoodsItem::StopperRoutine(int value, bool convert) {
    co_await Wait::Seconds(StopSeconds());
    Show(value, convert);
    if (m_countRoutine) StopRoutine(m_countRoutine);
    m_countRoutine = 0;
    m_stopperRoutine = 0;
    m_counting = false;
}

void GoodsItem::OnDisable() {
    // Outside a counting the text is already final. Hidden at 700 on the way to 1000, the counter
    // is set to 1000.
    if (!m_counting) return;
    m_counting = false;
    m_countRoutine = m_stopperRoutine = 0;
    Show(m_target, m_convert);
}

void GoodsItem::StoreButtonTap() {
    UiSound::PlaySfx("Button_Click_Nor");
    if (storeCallback) storeCallback();
}

}  // namespace wm
