/*
 * Plays the menus or the result screen by calling the panels' own tap methods, and checks what
 * each finished change leaves in the save store. A step takes a snapshot of the store, works out
 * the states the tap may lead to, journals them through Begin, taps, and lets Done compare the
 * store with that list. Changes that take several frames park the script in a phase, which Update
 * polls until the video, spin or roll is over. Snapshots and predictions are JSON values of the
 * shape StoreState builds, so both sides must order and fill their fields alike.
 */
#include "app/MenuScript.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <iostream>
#include <random>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/LocalAdService.h"
#include "app/RunMode.h"
#include "data/CarInfoTable.h"
#include "data/InfoTables.h"
#include "data/TableManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"
#include "profile/SaveManager.h"
#include "profile/UserManager.h"
#include "ui/GUIManager.h"
#include "ui/carselect/UI_CarSelectPanel.h"
#include "ui/carselect/UI_SelectSkillCell.h"
#include "ui/garage/UI_GaragePanel.h"
#include "ui/loadout/UI_SkillItemPanel.h"
#include "ui/result/GameResultPanel.h"
#include "ui/roulette/UI_SkillRoulettePopup.h"
#include "ui/shop/ShopProducts.h"

namespace wm {
namespace {

using State = nlohmann::json;
using Outcomes = std::vector<State>;

// Sets the pace of new menu steps only; a video, spin or roll in progress is looked at on every
// frame.
constexpr int kFramesPerTap = 6;
constexpr int kStatCount = static_cast<int>(CarStatType::MAX);
// How long the result screen is given to offer its video (its numbers land first, a video loads).
constexpr int kResultWaitFrames = 40 * 30;
// One video in this many is skipped, which must pay nothing.
constexpr int kSkipOneIn = 4;

// The sum is made in 64 bits and then clamped, so 2147483600 + 100 gives 2147483647 and 50 + (-80)
// gives 0 instead of overflowing or going negative.
int SaturatedAdd(int a, int64_t b) { return static_cast<int>(std::clamp<int64_t>(a + b, 0, INT_MAX)); }

// Works on its own copy, so the caller's snapshot stays as it was. A negative amount is a charge;
// since the sum stops at 0, callers check that the purse covers the price first.
State Paid(State state, const char* purse, int64_t amount) {
    state[purse] = SaturatedAdd(state[purse].get<int>(), amount);
    return state;
}

// What a garage tap must leave in the store: the wallet charged and the car or level added, or
// nothing at all when the wallet is short or there is nothing left to buy.
State GarageOutcome(State state, const CarInfo& car, int stat) {
    // A negative `stat` stands for buying the car itself; otherwise it is the index of the stat to
    // upgrade.
    const bool owned = std::find(state["cars"].begin(), state["cars"].end(), car.id) != state["cars"].end();
    auto charge = [&](PriceType type, int price) {
        const char* purse = type == PriceType::GOLD ? "gold" : type == PriceType::DIA ? "dia" : nullptr;
        // A price in neither gold nor diamonds has no purse and fails here, as do a negative price
        // and a short wallet; in all three cases the state is left untouched.
        if (!purse || price < 0 || state[purse].get<int>() < price) return false;
        state[purse] = state[purse].get<int>() - price;
        return true;
    };
    if (stat < 0) {
        // Ownership is tested first because `charge` takes the money as it answers; the other way
        // round, a car already owned would be charged for.
        if (!owned && charge(car.priceType, car.price)) {
            state["cars"].push_back(car.id);
            // JSON arrays compare in order, and StoreState sorts its car list, so the prediction
            // has to be sorted too.
            std::sort(state["cars"].begin(), state["cars"].end());
        }
        return state;
    }
    if (!owned) return state;
    const UpgradePrice price = car.GetUpgradePrice(static_cast<CarStatType>(stat));
    // The level test stands before `charge` for the same reason: once `charge` succeeds the price
    // is already gone from the state.
    if (car.GetStatLevel(static_cast<CarStatType>(stat)) >= 0 && charge(price.priceType, price.price)) {
        nlohmann::json& level = state["levels"][car.id][static_cast<size_t>(stat)];
        level = level.get<int>() + 1;
    }
    return state;
}

// The states a spin of `box` may leave: `charge` diamonds gone and one card more of one of the
// box's skills (a first card unlocks the skill with no spare).
Outcomes SpinOutcomes(const State& before, const ItemBoxInfo& box, int charge) {
    State paid = Paid(before, "dia", -static_cast<int64_t>(charge));
    Outcomes outcomes;
    for (const auto* grade : {&box.NormalSkillIds, &box.EpicSkillIds, &box.LegendSkillIds, &box.GodSkillIds}) {
        for (const std::string& skill : *grade) {
            State won = paid;
            State& cards = won["cards"];
            // A skill not yet in the map enters at 0, while one already there goes up by one:
            // absent becomes 0, 0 becomes 1, 3 becomes 4.
            cards[skill] = cards.contains(skill) ? SaturatedAdd(cards[skill].get<int>(), 1) : 0;
            // A skill listed more than once in the box leads to the same state, which is kept a
            // single time.
            if (std::find(outcomes.begin(), outcomes.end(), won) == outcomes.end()) outcomes.push_back(std::move(won));
        }
    }
    return outcomes;
}

class MenuScript : public Component {
public:
    std::string journalPath;
    uint64_t seed = 0;
    bool inRun = false;

protected:
    void Start() override {
        // The generator makes all the script's choices, so one seed repeats the same sequence of
        // draws. Adding or removing a draw anywhere shifts the choices that follow it.
        m_random.seed(seed);
        // Appending keeps what an earlier process wrote to the same journal. If the open fails, no
        // listener is set, the run's result is not held, and Update returns at once on each frame.
        m_journal = ::open(journalPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (m_journal < 0) {
            Log::Error("menu script: cannot write " + journalPath);
            return;
        }
        // Commits are journalled as they happen, so SAVED lines can fall between a step's BEGIN
        // and its DONE.
        SaveStore::Main().SetCommitListener([this] { Write("SAVED " + Now().dump() + "\n"); });
        if (inRun) {
            HoldRunModeResult(true);
        } else {
            GUIManager::Show("Garage");
        }
    }
    void OnDestroy() override {
        // The listener captures this component, so it must be gone before the component is.
        SaveStore::Main().SetCommitListener(nullptr);
        if (inRun) HoldRunModeResult(false);
        if (m_journal >= 0) ::close(m_journal);
    }
    void Update() override {
        if (m_journal < 0) return;
        ++m_frames;
        // A pending phase goes ahead of everything else, which keeps a second step from
        // overwriting `m_what` and `m_outcomes` before Done has used them.
        if (m_phase == Phase::Video) return Watch();
        if (m_phase == Phase::Spin) return AwaitSpin();
        if (m_phase == Phase::Roll) return AwaitRoll();
        if (inRun) return ResultStep();
        if (m_frames % kFramesPerTap != 0) return;
        // The garage holds two of the seven numbers and so comes up about twice as often as any
        // other step.
        switch (m_random() % 7) {
            case 0:
            case 1: return GarageStep();
            case 2: return PaidSpinStep();
            case 3: return VideoSpinStep();
            case 4: return ShopVideoStep();
            case 5: return RerollStep();
            default: return ExchangeStep();
        }
    }

private:
    // Video lasts until the ad is closed, Spin until the roulette has landed, and Roll until the
    // car select's shuffle has stopped. In Idle a new step may start.
    enum class Phase { Idle, Video, Spin, Roll };

    static State Now() { return StoreState(SaveStore::Main(), TableManager::CarInfoTable()); }

    // The line must be on disk before the tap, or a kill could outrun it.
    void Write(const std::string& text) {
        if (m_journal < 0) return;
        // A short write counts as a failure as well; it is logged and the script plays on.
        if (::write(m_journal, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            Log::Error("menu script: cannot write " + journalPath);
        }
        ::fdatasync(m_journal);
    }
    // Must run before the tap it describes. The whole step goes out in one write, and the outcomes
    // are kept for Done to check against.
    void Begin(const std::string& what, const State& before, Outcomes outcomes) {
        std::string text = "STEP " + what + "\nBEGIN " + before.dump() + "\n";
        for (const State& outcome : outcomes) text += "EXPECT " + outcome.dump() + "\n";
        Write(text);
        m_what = what;
        m_outcomes = std::move(outcomes);
    }
    void Done() {
        const State after = Now();
        Write("DONE " + after.dump() + "\n");
        // The whole state has to match one outcome, so a change to a field the step should not
        // touch, such as `maxStage`, is reported too.
        if (std::find(m_outcomes.begin(), m_outcomes.end(), after) == m_outcomes.end()) {
            std::cout << "MENU-SCRIPT MISMATCH " << m_what << ": the store holds " << after.dump() << ", not "
                      << (m_outcomes.size() == 1 ? m_outcomes.front().dump() : "any of the outcomes journalled")
                      << std::endl;
        }
        m_phase = Phase::Idle;
        // The result screen's one step is over: the run may end.
        if (inRun) HoldRunModeResult(false);
    }

    template <typename T>
    static T* Find(const char* name) {
        GameObject* object = GameObject::Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static bool VideoReady() {
        LocalAdService* ads = LocalAdService::Instance();
        return AdsManager::IsRewardAdsLoad() && ads && !ads->IsShowing();
    }
    // The video just asked for is playing: watched to the end, or skipped now and then.
    void StartWatching(std::string what, std::function<Outcomes(const State&)> reward, bool thenSpin) {
        LocalAdService* ads = LocalAdService::Instance();
        // Called after the tap that asks for the video. When no ad came up there is nothing to
        // watch, and the phase stays as it was.
        if (!ads || !ads->IsShowing()) return;
        Write("WATCH " + what + "\n");
        m_what = std::move(what);
        m_reward = std::move(reward);
        m_thenSpin = thenSpin;
        // A skip falls 1 to 120 frames ahead: chosen at frame 300, it comes due between 301 and
        // 420. With -1 the video is watched to its end.
        m_skipAt = m_random() % kSkipOneIn == 0 ? m_frames + 1 + static_cast<int>(m_random() % 120) : -1;
        m_phase = Phase::Video;
    }
    void Watch() {
        LocalAdService* ads = LocalAdService::Instance();
        // The ad went away without a tap from here, so nothing was journalled with Begin and there
        // is no DONE to write. In a run the hold is released, or the run would keep waiting for
        // this step.
        if (!ads || !ads->IsShowing()) {
            m_phase = Phase::Idle;
            if (inRun) HoldRunModeResult(false);
            return;
        }
        // Taken now and not when the video was asked for, so commits made while it played are
        // already in the starting state.
        const State before = Now();
        // If the time has run out before the skip frame is reached, this branch is passed over and
        // the video counts as watched in full.
        if (m_skipAt >= 0 && m_frames >= m_skipAt && ads->RemainingSeconds() > 0) {
            Begin(m_what + " skipped", before, {before});
            ads->SkipTap();
            Done();
            return;
        }
        if (ads->RemainingSeconds() > 0) return;
        // The reward's outcomes are worked out from the fresh snapshot and are on disk before the
        // closing tap that brings the reward.
        Begin(m_what, before, m_reward(before));
        ads->CloseTap();
        if (m_thenSpin) {
            // The closing tap leads on to a spin, so DONE is left to AwaitSpin, which writes it
            // once the card has been won.
            m_phase = Phase::Spin;
        } else {
            Done();
        }
    }
    // A spin is over when it has landed; then the popup is closed as a player taps it away.
    void AwaitSpin() {
        if (m_roulette && m_roulette->gameObject()->ActiveSelf() && m_roulette->isRouletteActive) return;
        // Done reads the store before the popup is tapped away, so nothing that closing it does
        // can enter the comparison.
        Done();
        if (m_roulette && m_roulette->gameObject()->ActiveSelf()) m_roulette->BackgroundTap();
    }

    // The car select's re-roll of a skill slot: the diamonds go with the skill the roll lands on.
    void RerollStep() {
        GUIManager::Show("CarSelect");
        m_carSelect = Find<UI_CarSelectPanel>("CarSelectPanel");
        // At least two slots are needed: the draw below takes a remainder by the slot count less
        // one, which would be a division by zero with a single slot.
        if (!m_carSelect || m_carSelect->isShuffling || m_carSelect->skillCells.size() < 2) return;
        const CarInfo* car = m_carSelect->CurCar();
        if (!car || !UserManager::IsHaveCar(car->id)) return m_carSelect->Close();
        // Any slot but the first, which is re-rolled only while empty.
        const size_t slot = 1 + m_random() % (m_carSelect->skillCells.size() - 1);
        UI_SelectSkillCell* cell = m_carSelect->skillCells[slot];
        m_carSelect->SelectSkillCallback(cell->skillInfo, cell);
        const State before = Now();
        // Read after the slot has been selected, so that it is the price shown for this slot.
        const int price = m_carSelect->curPrice;
        Outcomes outcomes;
        // One outcome per skill the car does not carry yet. Rolling a skill already among the
        // cards changes only the diamonds, so those outcomes fold into one: three such skills and
        // two new ones make three outcomes, not five.
        if (price >= 0 && before["dia"].get<int>() >= price) {
            for (const auto& skill : TableManager::SkillInfoTable().GetArray()) {
                if (car->IsHaveSkillKey(skill->name)) continue;
                State rolled = Paid(before, "dia", -static_cast<int64_t>(price));
                if (!rolled["cards"].contains(skill->name)) rolled["cards"][skill->name] = 0;
                if (std::find(outcomes.begin(), outcomes.end(), rolled) == outcomes.end()) outcomes.push_back(rolled);
            }
        }
        // A short wallet, a negative price or no skill left to roll must leave the store as it is.
        if (outcomes.empty()) outcomes.push_back(before);
        Begin("re-roll for " + std::to_string(price) + " diamonds", before, outcomes);
        m_carSelect->SkillShuffle();
        // The flag tells whether the roll began. If it did not, there is nothing to wait for and
        // the unchanged store is checked at once.
        if (m_carSelect->isShuffling) {
            m_phase = Phase::Roll;
        } else {
            Done();
            m_carSelect->Close();
        }
    }
    void AwaitRoll() {
        if (m_carSelect && m_carSelect->isShuffling) return;
        Done();
        if (m_carSelect) m_carSelect->Close();
    }

    void GarageStep() {
        GUIManager::Show("Garage");
        UI_GaragePanel* panel = Find<UI_GaragePanel>("GaragePanel");
        if (!panel || panel->carInfoes.empty()) return;
        // Choose a car the way a player pages to it, then buy it or one of its stats.
        const int count = static_cast<int>(panel->carInfoes.size());
        const int target = static_cast<int>(m_random() % static_cast<uint64_t>(count));
        // ChangeCar takes a step, not an index. Adding `count` keeps the step from being negative:
        // with 5 cars, going from 3 to 1 gives (1 - 3 + 5) % 5 = 3, and three steps on from 3
        // wraps round to 1.
        panel->ChangeCar((target - panel->curIndex + count) % count);
        CarInfo* car = panel->CurCar();
        if (!car) return;
        // An owned car gets a random stat upgraded; -1 asks for the purchase of one not owned yet.
        const int stat = UserManager::IsHaveCar(car->id) ? static_cast<int>(m_random() % kStatCount) : -1;
        const State before = Now();
        Begin(stat < 0 ? "buy " + car->id : "upgrade " + car->id + " stat " + std::to_string(stat), before,
              {GarageOutcome(before, *car, stat)});
        if (stat < 0) {
            panel->BuyCar();
        } else {
            panel->CarUpgrade(stat);
        }
        // No phase is needed here: the purchase or upgrade is expected to be in the store as soon
        // as the call returns.
        Done();
    }

    // Gives the skill screen ready for a new spin, or null when a part is missing or the popup is
    // still open. It also sets `m_roulette`, which AwaitSpin relies on.
    UI_SkillItemPanel* SkillScreen() {
        GUIManager::Show("Skill");
        UI_SkillItemPanel* panel = Find<UI_SkillItemPanel>("SkillItemPanel");
        if (!panel || !panel->rouletteInfo || !panel->skillRoulettePopup) return nullptr;
        m_roulette = panel->skillRoulettePopup->GetComponent<UI_SkillRoulettePopup>();
        return m_roulette && !panel->skillRoulettePopup->ActiveSelf() ? panel : nullptr;
    }
    bool BoxHasASkillLeft(const ItemBoxInfo& box) const {
        return TableManager::ItemBoxInfoTable().HasDrawableSkill(box.id, UserManager::HaveSkillKeys(),
                                                                  TableManager::SkillInfoTable());
    }
    // The diamonds go with the card the spin lands on, or not at all.
    void PaidSpinStep() {
        UI_SkillItemPanel* panel = SkillScreen();
        if (!panel) return;
        const ItemBoxInfo& box = *panel->rouletteInfo;
        const State before = Now();
        // Both conditions are needed for a sale; if either fails, the single outcome is the store
        // unchanged.
        const bool sold = BoxHasASkillLeft(box) && before["dia"].get<int>() >= box.cost;
        Begin("roulette for " + std::to_string(box.cost) + " diamonds", before,
              sold ? SpinOutcomes(before, box, box.cost) : Outcomes{before});
        panel->ShowSkillRoulettePopup();
        // An open popup means that the spin has started, and AwaitSpin finishes the step.
        // Otherwise the refusal is checked right away.
        if (panel->skillRoulettePopup->ActiveSelf()) {
            m_phase = Phase::Spin;
        } else {
            Done();
        }
    }
    void VideoSpinStep() {
        UI_SkillItemPanel* panel = SkillScreen();
        if (!panel || !VideoReady() || !BoxHasASkillLeft(*panel->rouletteInfo)) return;
        panel->AdsSkillBuyButtonTap();
        // The reward function runs many frames later, so it holds its own copy of the box. The
        // charge is 0 because the video pays for the spin.
        StartWatching("roulette for a video",
                      [box = *panel->rouletteInfo](const State& before) { return SpinOutcomes(before, box, 0); }, true);
    }

    // A tile of the shop as a player sees it, at random; null when none shows.
    template <typename Tile>
    Tile* ShopTile() {
        GUIManager::Show("Shop");
        std::vector<Tile*> tiles;
        for (Tile* tile : GameObject::FindObjectsOfType<Tile>(true)) {
            // The search can return tiles that are not on show; one without a product or under an
            // inactive parent is nothing a player could tap.
            if (tile->shopInfo && tile->gameObject()->ActiveInHierarchy()) tiles.push_back(tile);
        }
        return tiles.empty() ? nullptr : tiles[m_random() % tiles.size()];
    }

    void ShopVideoStep() {
        UI_AdProduct* tile = ShopTile<UI_AdProduct>();
        if (!tile || !VideoReady()) return;
        // Type and amount are copied before the tap, so the reward function does not depend on the
        // tile still being there when the video ends.
        const ItemType type = tile->shopInfo->itemType;
        const int amount = tile->shopInfo->amount;
        tile->TapPanel();
        StartWatching(std::string("shop video ") + tile->shopInfo->id,
                      [type, amount](const State& before) -> Outcomes {
                          if (type == ItemType::GOLDADS) return {Paid(before, "gold", amount)};
                          if (type == ItemType::DIAADS) return {Paid(before, "dia", amount)};
                          return {before};
                      },
                      false);
    }

    void ExchangeStep() {
        UI_Product* tile = ShopTile<UI_Product>();
        if (!tile) return;
        const ShopInfo& info = *tile->shopInfo;
        const State before = Now();
        // Only a diamond price the wallet can cover counts as a sale. For any other price the
        // store is expected to stay the same.
        const bool sold = info.priceType == PriceType::DIA && info.price >= 0 && before["dia"].get<int>() >= info.price;
        State after = before;
        if (sold) {
            after = Paid(before, "dia", -static_cast<int64_t>(info.price));
            // An item other than gold still costs its diamonds but adds nothing to the state.
            if (info.itemType == ItemType::GOLD) after = Paid(after, "gold", info.amount);
        }
        Begin("shop exchange " + info.id, before, {after});
        tile->BuyButtonTap();
        Done();
    }

    // The result screen: its interstitial sat through, then its video asked for once.
    void ResultStep() {
        GameResultPanel* panel = GameObject::FindObjectOfType<GameResultPanel>();
        if (!panel || m_resultDone) return;
        if (LocalAdService* ads = LocalAdService::Instance(); ads && ads->IsShowing()) {
            // An interstitial is never skipped: it is closed once its time is up, and the frames
            // it takes do not count towards the wait for the button.
            if (ads->RemainingSeconds() <= 0) ads->CloseTap();
            return;
        }
        if (panel->rewardButton && panel->rewardButton->ActiveSelf()) {
            // Set before the tap, so the video is asked for once even if none starts.
            m_resultDone = true;
            // The payout itself is already in the store, so tripling it adds twice as much again:
            // 150 gold earned means 300 more. Widening before the doubling keeps a large payout
            // from overflowing.
            const int64_t gold = 2 * static_cast<int64_t>(panel->endData.gold);
            const int64_t dia = 2 * static_cast<int64_t>(panel->endData.dia);
            panel->Reward();
            StartWatching("result video",
                          [gold, dia](const State& before) -> Outcomes {
                              return {Paid(Paid(before, "gold", gold), "dia", dia)};
                          },
                          false);
            // Still idle means that no video started, so neither Watch nor Done will come to
            // release the hold.
            if (m_phase == Phase::Idle) HoldRunModeResult(false);
            return;
        }
        // Counts frames with the panel up, no ad showing and no video offered; after 1200 of them
        // the run is let go without the step.
        if (++m_resultFrames > kResultWaitFrames) {
            m_resultDone = true;
            HoldRunModeResult(false);
        }
    }
    std::mt19937_64 m_random;
    int m_journal = -1;
    int m_frames = 0;
    Phase m_phase = Phase::Idle;
    std::string m_what;
    Outcomes m_outcomes;
    std::function<Outcomes(const State&)> m_reward;
    bool m_thenSpin = false;
    int m_skipAt = -1;
    UI_SkillRoulettePopup* m_roulette = nullptr;
    UI_CarSelectPanel* m_carSelect = nullptr;
    bool m_resultDone = false;
    int m_resultFrames = 0;
};

}  // namespace

nlohmann::json StoreState(const SaveStore& store, const CarInfoTable& cars) {
    nlohmann::json state;
    state["gold"] = store.GetInt(SaveManager::kGoldKey).value_or(0);
    state["dia"] = store.GetInt(SaveManager::kDiaKey).value_or(0);
    state["maxStage"] = store.GetInt(SaveManager::kMaxStageKey).value_or(0);
    // A save with no car list stands for a player who owns just the default car.
    std::vector<std::string> owned = store.GetStringArray(CarInfoTable::unlockCarsSaveKey)
                                         .value_or(std::vector<std::string>{UserManager::kDefaultCarKey});
    std::sort(owned.begin(), owned.end());
    state["cars"] = owned;
    const auto levels = store.GetIntArrayMap(CarInfoTable::carUpLevelSaveKey).value_or(std::map<std::string, std::vector<int>>{});
    // Set explicitly, so that an empty table gives an empty object and not null, which would
    // compare as different.
    state["levels"] = nlohmann::json::object();
    for (const auto& car : cars.GetArray()) {
        // Rows are brought to `kStatCount` entries: missing stats read as 0 and surplus ones are
        // dropped. With four stats, a saved [2, 1] would become [2, 1, 0, 0]. GarageOutcome
        // indexes into these rows and needs them full.
        std::vector<int> row(kStatCount, 0);
        if (const auto it = levels.find(car->id); it != levels.end()) {
            for (size_t i = 0; i < row.size() && i < it->second.size(); ++i) row[i] = it->second[i];
        }
        state["levels"][car->id] = row;
    }
    state["cards"] = nlohmann::json::object();
    for (const auto& [skill, cards] : store.GetIntMap(SaveManager::kSkillSaveKey).value_or(std::map<std::string, int>{}))
        state["cards"][skill] = cards;
    return state;
}

void StartMenuScript(const std::string& journalPath, uint64_t seed, bool inRun) {
    // Created inactive so that the fields below are filled in before activation lets Start read
    // the path, the seed and `inRun`.
    GameObject* object = GameObject::Create("MenuScript", nullptr, false);
    MenuScript* script = object->AddComponent<MenuScript>();
    script->journalPath = journalPath;
    script->seed = seed;
    script->inRun = inRun;
    object->SetActive(true);
}

}  // namespace wm
