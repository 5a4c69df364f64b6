/*
 * Lends pooled text objects to callers and takes each back when it reports that it is done. Awake
 * builds a pool for each of the two types, so it has to run before Pop. Pop draws a text, starts
 * it with a callback to RemoveFloatingText and lists it as active; that callback unlists it and
 * returns it to the pool named by its own DisActive.
 */
#include "presentation/FloatingTextComponent.h"

#include <algorithm>

#include "core/ResourceManager.h"
#include "platform/engine/Log.h"
#include "platform/render/CameraComponent.h"
#include "presentation/DamageText.h"
#include "presentation/PopupText.h"

namespace wm {

// Inside this class the plain names DamageText and PopupText mean the path strings, so the
// component classes need the wm:: prefix.
FloatingTextComponent::FloatingTextComponent()
    : DamageText(wm::DamageText::kTemplatePath), PopupText(wm::PopupText::kTemplatePath) {}

void FloatingTextComponent::Awake() {
    mainCamera = CameraComponent::Main();
    // Registered before the pools exist, because their factory instantiates these paths. A path
    // set to something else must already have its own template.
    if (DamageText == wm::DamageText::kTemplatePath) wm::DamageText::RegisterTemplate();
    if (PopupText == wm::PopupText::kTemplatePath) wm::PopupText::RegisterTemplate();
    DamageTextPool = std::make_unique<TextPool>(kBatch, [this] { return Create(DamageText); });
    PopupTextPool = std::make_unique<TextPool>(kBatch, [this] { return Create(PopupText); });
}

IFloatText* FloatingTextComponent::Create(const std::string& path) {
    GameObject* obj = ResourceManager::Instance().Instantiate(path, &transform());
    if (!obj) return nullptr;
    obj->SetActive(false);
    IFloatText* text = obj->GetComponent<wm::DamageText>();
    if (!text) text = obj->GetComponent<wm::PopupText>();
    if (!text) Log::Error("FloatingTextComponent: template " + path + " has no DamageText or PopupText");
    return text;
}

FloatingTextComponent::TextPool* FloatingTextComponent::PoolOf(FloatingType type) {
    switch (type) {
        case FloatingType::Damage: return DamageTextPool.get();
        case FloatingType::Popup: return PopupTextPool.get();
    }
    return nullptr;
}

IFloatText* FloatingTextComponent::Pop(FloatingType type, const std::string& text, Vec3 pos, Color color, int size) {
    TextPool* pool = PoolOf(type);
    if (!pool) {
        Log::Warning("FloatingTextComponent.Pop: unknown floating text type " + std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    IFloatText* floating = pool->pop();
    // Create can yield null for a broken template, and the pool passes that on.
    if (!floating) return nullptr;
    // The camera may have been made after the HUD.
    if (!mainCamera) mainCamera = CameraComponent::Main();
    floating->Active(type, text, color, pos, mainCamera.Get(),
                     [this](IFloatText* done) { RemoveFloatingText(done); }, size);
    activeList.push_back(floating);
    return floating;
}

void FloatingTextComponent::RemoveFloatingText(IFloatText* floatingText) {
    const auto it = std::find(activeList.begin(), activeList.end(), floatingText);
    // A text that reports twice is no longer listed the second time, so it cannot enter its pool
    // twice.
    if (it == activeList.end()) return;
    activeList.erase(it);
    // DisActive runs while the arguments are evaluated, so the text is hidden before it becomes
    // available again.
    ResetFloatingText(floatingText->DisActive(), floatingText);
}

void FloatingTextComponent::ResetFloatingText(FloatingType type, IFloatText* floatingText) {
    if (TextPool* pool = PoolOf(type)) pool->push(floatingText);
}

void FloatingText::Start() { GameObject::Destroy(gameObject(), DestroyTime); }

}  // namespace wm
