#pragma once
// A root of on-screen widgets. A canvas on an object with no widget above it covers
// the whole screen and is drawn, with everything below it, in order of `sortOrder`
// (higher on top; equal orders keep creation order). A canvas under another widget
// lays out like any widget and draws with its parent canvas.
//
// CanvasGroup fades, disables and lets taps through a whole subtree; the values of
// nested groups multiply (alpha) or combine (either one off turns it off).

#include <vector>

#include "platform/widgets/Widget.h"

namespace wm {

enum class CanvasScaleMode {
    ConstantPixelSize,   // one reference unit is `scaleFactor` pixels
    ScaleWithScreenSize,  // units follow the screen against `referenceResolution`
    // The whole reference screen fits inside the window; the spare width (21:9) or
    // height (4:3) goes to the anchors, so nothing laid out for 16:9 falls off an edge.
    Expand
};

class Canvas : public Widget {
public:
    int sortOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution = ReferenceSize();
    // 0 matches the width, 1 the height; between blends them in log space.
    float matchWidthOrHeight = 1.0f;
    float scaleFactor = 1.0f;
    // Off: keyboard and gamepad focus skip this canvas (the in-run HUD, where the
    // arrows and the left stick drive the car).
    bool navigable = true;

    Canvas() { raycastTarget = false; }

    // Pixels per reference unit on a screen of this size.
    float ScaleFor(Vec2 screenSize) const;
    // The canvas is a root when no widget sits above it.
    bool IsRoot() const;

    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    // Off: buttons, toggles and sliders below ignore pointers and show disabled.
    bool interactable = true;
    // Off: pointers pass through every widget below to what lies underneath.
    bool blocksRaycasts = true;

    CanvasGroup();
    ~CanvasGroup() override;
    // Every group in existence, in no particular order: few enough that a search of the
    // groups above a widget walks these instead of every component up the hierarchy.
    static const std::vector<const CanvasGroup*>& Existing();

protected:
    void OnDestroy() override;
};

}  // namespace wm
