/*
 * Works out how large a canvas's units are on screen and keeps two process-wide lists: enabled
 * canvases and existing groups. Canvases join and leave as they are enabled and disabled, while
 * groups are listed from construction to destruction. Enabling a canvas also attaches the UI
 * system.
 */
#include "platform/widgets/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/UiSystem.h"

namespace wm {
namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Never freed: groups owned by objects torn down at exit still take themselves out.
std::vector<const CanvasGroup*>& Groups() {
    static auto* groups = new std::vector<const CanvasGroup*>();
    return *groups;
}

}  // namespace

float Canvas::ScaleFor(Vec2 screenSize) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) {
        return 1.0f;
    }
    if (scaleMode == CanvasScaleMode::Expand) {
        // The smaller ratio wins so both sides fit: a 1920x1080 reference on 2560x1080 gives
        // min(1.33, 1) = 1.
        return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
    }
    // Blending in log space keeps 2x-wide and 2x-tall screens symmetric around a half match.
    const float byWidth = std::log2(screenSize.x / referenceResolution.x);
    const float byHeight = std::log2(screenSize.y / referenceResolution.y);
    // Twice the width and half the height give logs 1 and -1; a half match blends them to 0, a
    // scale of 1, where a plain average would give 1.25.
    return std::exp2(LerpUnclamped(byWidth, byHeight, Clamp01(matchWidthOrHeight)));
}

bool Canvas::IsRoot() const {
    for (const Transform* t = transform().Parent(); t; t = t->Parent()) {
        if (t->gameObject()->GetComponent<Widget>()) return false;
    }
    return true;
}

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::OnEnable() {
    UiSystem::Attach();
    Registry().push_back(this);
}

void Canvas::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

CanvasGroup::CanvasGroup() { Groups().push_back(this); }

CanvasGroup::~CanvasGroup() { std::erase(Groups(), this); }

const std::vector<const CanvasGroup*>& CanvasGroup::Existing() { return Groups(); }

// Stops tweens that target this group before its memory goes.
void CanvasGroup::OnDestroy() { TweenManager::Kill(this); }

}  // namespace wm
