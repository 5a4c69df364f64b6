#pragma once
// A value between `minValue` and `maxValue` picked by pressing or dragging across the
// widget on the slider's object. The fill image shows the value (by its fill amount
// when it is a filled image, else by stretching its right edge) and the handle sits
// at it.

#include "platform/widgets/Selectable.h"
#include "platform/widgets/UiEvent.h"

namespace wm {

class Image;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IBeginDragHandler, public IDragHandler {
public:
    UiEvent<float> onValueChanged;
    SliderDirection direction = SliderDirection::LeftToRight;
    bool wholeNumbers = false;

    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    // The value is kept inside the new range (and told to listeners when it moves).
    void SetRange(float minValue, float maxValue);
    float Value() const { return m_value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(LerpUnclamped(m_min, m_max, Clamp01(t))); }

    void SetFillImage(Image* fill);
    void SetHandle(Widget* handle);

    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override { Track(e); }
    void OnDrag(const PointerEventData& e) override { Track(e); }

protected:
    void Start() override { ShowValue(); }

private:
    void Set(float v, bool notify);
    void Track(const PointerEventData& e);
    void ShowValue();

    float m_min = 0, m_max = 1, m_value = 0;
    Ref<Image> m_fill;
    Ref<Widget> m_handle;
};

}  // namespace wm
