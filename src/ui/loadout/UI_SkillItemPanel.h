#pragma once
// The skill screen's body: a card per skill of the game, the current car's six slots,
// the detail popup, and the roulette spins for diamonds or a video.

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "core/EventTypes.h"
#include "platform/engine/Component.h"

namespace wm {

class CarInfo;
class GameObject;
struct ItemBoxInfo;
class SkillInfo;
class Text;
class Transform;
class UI_SkillInfoPopup;
class UI_SkillItemCell;
class UI_SkillSlot;

class UI_SkillItemPanel : public Component {
public:
    // Makes one card under the given parent (the builder's card layout).
    std::function<UI_SkillItemCell*(Transform* parent, int index)> skillCellPrefab;
    UI_SkillInfoPopup* skillInfoPopup = nullptr;
    Transform* skillGroupTrans = nullptr;
    std::vector<UI_SkillSlot*> buttons;
    // The roulette popup: activating it runs one spin.
    GameObject* skillRoulettePopup = nullptr;
    Text* rouletteCostText = nullptr;
    std::vector<UI_SkillItemCell*> skillCells;
    std::shared_ptr<const ItemBoxInfo> rouletteInfo;

    void Init();
    void ButtonSetting(const CarInfo& car);
    void ShowSkillInfoPopup(const SkillInfo* skill);
    void UnequipSkillButtonTap(int index, const SkillInfo* skill);
    void UnequipSkill(int index, const SkillInfo* skill);
    void ShowSkillRoulettePopup();
    void AdsSkillBuyButtonTap();
    void Exit();
    void CarSkillChange(EVENT_TYPE eventType, Component* sender, const std::any& param);

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Whether the roulette's box still has a skill to give; says so when it has none.
    bool RouletteCanDraw();
    void OpenPopup(const SkillInfo* skill);
    void OpenRoulette();
    static const CarInfo* CurCar();

    bool m_started = false;
    bool m_rouletteWasOpen = false;
    // Rewards that arrive after the panel is gone find it expired.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace wm
