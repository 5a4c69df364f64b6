#pragma once
// The body of the stage result: pays the run's goods into the wallet and saves them before
// anything moves, then rolls rank, kills, gold and diamonds in one after another, marks a
// first place or a loss, and offers the video that triples the payout once per result.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventPayloads.h"
#include "platform/engine/Component.h"

namespace wm {

class GameObject;
class Image;
class SaveStore;
class Text;
class UI_SkillRoulettePopup;

class GameResultPanel : public Component {
public:
    static constexpr float kBackgroundAlpha = 0.8f;
    static constexpr float kBackgroundFade = 0.3f;
    static constexpr float kRiseDistance = 150;
    static constexpr float kRiseSeconds = 1.3f;
    static constexpr int kShuffleCount = 20;
    static constexpr float kShuffleStep = 0.03f;

    Image* background = nullptr;
    Text* rankText = nullptr;
    // The rank row's caption: a loss has no rank, so the row goes as a whole.
    Text* rankCaption = nullptr;
    Text* zombieKillText = nullptr;
    Text* goldText = nullptr;
    Text* diaText = nullptr;
    Text* clearText = nullptr;
    std::vector<GameObject*> bestParticles;
    std::vector<GameObject*> loseParticles;
    GameObject* goldParticles = nullptr;
    GameObject* dustParticles = nullptr;
    GameObject* closeButton = nullptr;
    GameObject* rewardButton = nullptr;
    UI_SkillRoulettePopup* skillRoulettePopup = nullptr;
    StageEndData endData{false, 0, 0, "", 0, 0};
    // The store the payout is saved to; the game's own when not set (tests set one).
    SaveStore* saveStore = nullptr;

    void StageEnd(const StageEndData& data);
    // The video button: offered once per result.
    void Reward();
    void CloseButton();

    bool RewardPaid() const { return m_rewardPaid; }

protected:
    void OnEnable() override;

private:
    // Hides the text, waits, lets it rise in while random digits flicker, lands on the value.
    Routine TextTween(Text* text, std::string finalValue, float delayTime, std::function<void()> complete);
    void RankLanded();
    void GoldLanded(int64_t gold);
    void PunchDia();
    void RewardComplete(int serial);
    void Save();
    static void SetActive(GameObject* obj, bool active);
    static void SetActive(const std::vector<GameObject*>& objs, bool active);
    void ShowRankRow(bool shown);

    int m_serial = 0;
    bool m_rewardAsked = false;
    bool m_rewardPaid = false;
};

}  // namespace wm
