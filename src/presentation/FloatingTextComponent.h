#pragma once
// Damage numbers and centre-screen announcements on the HUD canvas, pooled. The HUD
// passes each INGMAE_FLOATTEXT request on:
//
//   floatingText->Pop(data.type, data.text, data.worldPos, data.color, data.size);

#include <memory>
#include <string>
#include <vector>

#include "core/EventPayloads.h"
#include "core/ObjectPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "presentation/IFloatText.h"

namespace wm {

class CameraComponent;

class FloatingTextComponent : public Component {
public:
    using TextPool = ObjectPool<IFloatText*>;
    static constexpr int kBatch = 20;

    // Template paths of the two kinds; the code-made labels unless set.
    std::string DamageText;
    std::string PopupText;
    std::unique_ptr<TextPool> DamageTextPool;
    std::unique_ptr<TextPool> PopupTextPool;
    std::vector<IFloatText*> activeList;
    Ref<CameraComponent> mainCamera;

    FloatingTextComponent();

    // A text shown now, or null for a type that is neither Damage nor Popup.
    IFloatText* Pop(FloatingType type, const std::string& text, Vec3 pos, Color color, int size);
    IFloatText* Pop(const FloatingDamageData& data) { return Pop(data.type, data.text, data.worldPos, data.color, data.size); }
    void RemoveFloatingText(IFloatText* floatingText);
    void ResetFloatingText(FloatingType type, IFloatText* floatingText);

    TextPool* PoolOf(FloatingType type);

protected:
    void Awake() override;

private:
    IFloatText* Create(const std::string& path);
};

// Removes its own object a set time after it starts (one-off texts outside the pools).
class FloatingText : public Component {
public:
    float DestroyTime = 1.0f;

protected:
    void Start() override;
};

}  // namespace wm
