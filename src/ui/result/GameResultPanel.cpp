#include "ui/result/GameResultPanel.h"

#include <algorithm>
#include <climits>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Utility.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WidgetTweens.h"
#include "profile/SaveManager.h"
#include "profile/UserManager.h"
#include "ui/UiSound.h"
#include "ui/result/ResultAds.h"
#include "ui/roulette/UI_SkillRoulettePopup.h"

namespace wm {
namespace {

int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, INT_MAX)); }

}  // namespace

void GameResultPanel::SetActive(GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

void GameResultPanel::SetActive(const std::vector<GameObject*>& objs, bool active) {
    for (GameObject* obj : objs) SetActive(obj, active);
}

void GameResultPanel::ShowRankRow(bool shown) {
    SetActive(rankText ? rankText->gameObject() : nullptr, shown);
    SetActive(rankCaption ? rankCaption->gameObject() : nullptr, shown);
}

void GameResultPanel::OnEnable() {
    SetActive(bestParticles, false);
    SetActive(loseParticles, false);
    SetActive(dustParticles, false);
    SetActive(goldParticles, false);
    SetActive(closeButton, false);
    SetActive(rewardButton, false);
    if (!background) return;
    TweenManager::Kill(background);
    background->color.a = 0;
    TweenFade(*background, kBackgroundAlpha, kBackgroundFade).OnComplete([this] {
        const CarInfoTable& cars = TableManager::CarInfoTable();
        const std::string& key = GameManager::CurCarKey();
        if (!cars.IsExist(key)) return;
        EventManager::emit(EVENT_TYPE::CAR_SETTING, this, CarSettingPair(cars.GetInfo(key)->carPrefab,
                                                                         CarSettingType::EndGame));
    });
}

void GameResultPanel::Save() {
    if (saveStore) {
        SaveManager::SaveGoods(*saveStore);
    } else {
        SaveManager::SaveGoods();
    }
}

void GameResultPanel::StageEnd(const StageEndData& data) {
    StopAllRoutines();
    endData = data;
    ++m_serial;
    m_rewardAsked = false;
    m_rewardPaid = false;
    // In the wallet and on disk before any number moves: leaving early loses nothing.
    UserManager::AddGold(data.gold);
    UserManager::AddDia(data.dia);
    Save();
    EventManager::emit(EVENT_TYPE::GOODS_UPDATE, this);

    if (skillRoulettePopup) SetActive(skillRoulettePopup->gameObject(), data.isClear);
    ResultAds::ShowInterstitialAds();

    if (data.isClear) {
        UiSound::PlaySfx("In_Win");
        SetActive(clearText ? clearText->gameObject() : nullptr, false);
        // A loss before this clear hid the row.
        ShowRankRow(true);
        const std::string rank = data.rank == 0 ? "7" : std::to_string(data.rank);
        StartRoutine(TextTween(rankText, rank, 0, [this] { RankLanded(); }));
    } else {
        UiSound::PlaySfx("In_Lose");
        if (clearText) {
            clearText->gameObject()->SetActive(true);
            Transform& t = clearText->transform();
            TweenManager::Kill(&t);
            t.SetLocalScale({3, 3, 3});
            TweenScale(t, {1, 1, 1}, 1).SetEase(Ease::InFlash).OnComplete([this] {
                EventManager::emit(EVENT_TYPE::CAM_SHAKE, this);
                SetActive(dustParticles, true);
            });
        }
        ShowRankRow(false);
        SetActive(loseParticles, true);
    }

    StartRoutine(TextTween(zombieKillText, std::to_string(data.killZombie), 0.5f, nullptr));
    const int64_t gold = data.gold;
    StartRoutine(TextTween(goldText, Utility::ReturnConvertPrice(gold), 1, [this, gold] {
        GoldLanded(gold);
        SetActive(closeButton, true);
        SetActive(rewardButton, ResultAds::IsRewardAdsLoad());
    }));
    StartRoutine(TextTween(diaText, std::to_string(data.dia), 1, [this] { PunchDia(); }));
}

void GameResultPanel::RankLanded() {
    const int rank = endData.rank;
    if (rank == 1) {
        SetActive(bestParticles, true);
        SetActive(loseParticles, false);
        EventManager::emit(EVENT_TYPE::CAM_SHAKE, this);
    } else {
        SetActive(bestParticles, false);
    }
    if (rank < 4) {
        SetActive(loseParticles, false);
    } else {
        SetActive(bestParticles, false);
        SetActive(loseParticles, true);
    }
}

void GameResultPanel::GoldLanded(int64_t gold) { SetActive(goldParticles, gold != 0); }

void GameResultPanel::PunchDia() {
    if (!diaText) return;
    Transform& t = diaText->transform();
    TweenManager::Kill(&t, true);
    TweenPunchScale(t, {0.4f, 0.4f, 0.4f}, 0.3f, 5, 1);
}

Routine GameResultPanel::TextTween(Text* text, std::string finalValue, float delayTime, std::function<void()> complete) {
    if (!text) {
        if (complete) complete();
        co_return;
    }
    text->gameObject()->SetActive(false);
    co_await Wait::Seconds(delayTime);

    // Finish an earlier rise first, so the height remembered is where the text rests.
    TweenManager::Kill(text, true);
    const Vec2 rest = text->offset;
    text->offset.y = rest.y + kRiseDistance;
    text->gameObject()->SetActive(true);
    text->color.a = 0;
    TweenFade(*text, 1, kRiseSeconds);
    TweenOffset(*text, rest, kRiseSeconds).SetEase(Ease::OutCubic);

    for (int i = 0; i < kShuffleCount; ++i) {
        text->SetText(std::to_string(Random::Range(1, 9)));
        co_await Wait::Seconds(kShuffleStep);
    }
    text->SetText(std::move(finalValue));
    if (complete) complete();
}

void GameResultPanel::Reward() {
    if (m_rewardAsked) return;
    m_rewardAsked = true;
    SetActive(rewardButton, false);
    const int serial = m_serial;
    const Ref<GameResultPanel> self(this);
    ResultAds::RewardAdsShow([self, serial] {
        if (GameResultPanel* panel = self.Get()) panel->RewardComplete(serial);
    });
}

void GameResultPanel::RewardComplete(int serial) {
    // The front end keeps the last reward and may run it again; one result pays once.
    if (serial != m_serial || m_rewardPaid) return;
    m_rewardPaid = true;
    // Paid and saved at once: closing the screen before the numbers land must not lose it.
    UserManager::AddGold(ClampToInt(2 * static_cast<int64_t>(endData.gold)));
    UserManager::AddDia(ClampToInt(2 * static_cast<int64_t>(endData.dia)));
    Save();
    EventManager::emit(EVENT_TYPE::GOODS_UPDATE, this);

    if (!gameObject()->ActiveInHierarchy()) return;
    const int64_t gold = 3 * static_cast<int64_t>(endData.gold);
    StartRoutine(TextTween(goldText, Utility::ReturnConvertPrice(gold), 0.5f, [this, gold] { GoldLanded(gold); }));
    StartRoutine(TextTween(diaText, std::to_string(3 * static_cast<int64_t>(endData.dia)), 0.5f,
                           [this] { PunchDia(); }));
}

void GameResultPanel::CloseButton() {
    EventManager::emit(EVENT_TYPE::OUTGAME_INIT, this);
    gameObject()->SetActive(false);
}

}  // namespace wm
