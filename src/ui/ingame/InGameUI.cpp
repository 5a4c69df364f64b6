/*
 * Turns run events into changes of the HUD. Waking subscribes the handlers and destruction removes
 * them, so they keep working while the screen is hidden. Each handler unpacks its payload, drops
 * the event if the payload or the target widget is absent, and passes the values to the info
 * panel, the floating texts or the boss overlay. Showing the screen also sets the game state,
 * switches the companion screens and changes the music.
 */
#include "ui/ingame/InGameUI.h"

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "presentation/FloatingTextComponent.h"
#include "ui/GUIManager.h"
#include "ui/UiSound.h"
#include "ui/UiText.h"
#include "ui/hpbar/HpBar.h"
#include "ui/ingame/UI_InGameInfoPanel.h"

namespace wm {

// Starts with the built-in template path, which OnAwake compares against to decide whether to
// register that template.
InGameUI::InGameUI() : hpBar(HpBar::kTemplatePath) {}

void InGameUI::OnAwake() {
    // Only the built-in template is registered here. If hpBar was set to another path, that
    // template has to be registered elsewhere before ActiveHpBar can instantiate it.
    if (hpBar == HpBar::kTemplatePath) HpBar::RegisterTemplate();
    Subscribe(true);
}

// The handlers are bound to this object, so they must be gone before it is, or a later event would
// call into freed memory.
void InGameUI::OnVirDestroy() { Subscribe(false); }

void InGameUI::Subscribe(bool on) {
    // Makes repeated calls harmless: a second Subscribe(true) would otherwise add every handler
    // twice, and one kill would be handled twice.
    if (on == m_subscribed) return;
    m_subscribed = on;
    // One list serves both directions, so an event added below is also removed. Removal passes a
    // freshly bound handler, so it relies on handlers with the same object and method comparing
    // equal.
    const auto hook = [on](EVENT_TYPE type, const OnEvent& handler) {
        if (on) {
            EventManager::on(type, handler);
        } else {
            EventManager::off(type, handler);
        }
    };
    hook(EVENT_TYPE::INGMAE_START, OnEvent::Bind(this, &InGameUI::InGameStart));
    hook(EVENT_TYPE::INGAME_ENEMYDEAD, OnEvent::Bind(this, &InGameUI::EnemyDead));
    hook(EVENT_TYPE::INGAME_HPCHANGE, OnEvent::Bind(this, &InGameUI::InGameHpChange));
    hook(EVENT_TYPE::INGMAE_FLOATTEXT, OnEvent::Bind(this, &InGameUI::FloatText));
    hook(EVENT_TYPE::INGAME_SETHPBAR, OnEvent::Bind(this, &InGameUI::SetHpBar));
    hook(EVENT_TYPE::INGAME_BOSSAPPEAR, OnEvent::Bind(this, &InGameUI::InGameBossAppear));
    hook(EVENT_TYPE::INGAME_EXPCHANGE, OnEvent::Bind(this, &InGameUI::InGameExpChange));
    hook(EVENT_TYPE::INGAME_STAGEEND, OnEvent::Bind(this, &InGameUI::StageEnd));
    hook(EVENT_TYPE::INGAME_BOSSHPCHANGE, OnEvent::Bind(this, &InGameUI::InGameBossHpChange));
}

void InGameUI::OnShow() {
    GUIControl::OnShow();
    GameManager::SetGameState(GameState::InGame);
    GUIManager::Show("JoyStick");
    GUIManager::Show("ObjectInfo");
    GUIManager::Hide("MapSelect");
    GUIManager::Hide("OutGame");
    GUIManager::Hide("Goods");
    if (inGameInfoPanel) {
        // Init has to come first: it writes the overall stage number, which SetStageText then
        // replaces with the number within the map. It also drops a boss bar left from an earlier
        // run.
        inGameInfoPanel->Init();
        inGameInfoPanel->SetStageText(GameManager::MaxStage());
    }
    UiSound::FadeOutBGM();
    UiSound::PlayBgm("In_Main_BGM");
}

// Only the two companions are hidden. The event handlers stay, and the game state and music are
// left as they are.
void InGameUI::OnHide() {
    GUIControl::OnHide();
    GUIManager::Hide("JoyStick");
    GUIManager::Hide("ObjectInfo");
}

void InGameUI::InGameStart(EVENT_TYPE, Component*, const std::any&) {
    if (inGameInfoPanel) inGameInfoPanel->Init();
}

// With 12 kills of 50 the caption ends in "12/50" and the bar goes to 0.24. The casts matter, as
// whole-number division would give 0 until the goal is reached.
void InGameUI::EnemyDead(EVENT_TYPE, Component*, const std::any& param) {
    const IntPair* kills = EventParam<IntPair>(param);
    if (!kills || !inGameInfoPanel) return;
    const std::string text =
        UiText("UntilBoss") + "\n" + std::to_string(kills->Item1) + "/" + std::to_string(kills->Item2);
    // A goal of 0 never comes from the tables; an empty bar beats a NaN one.
    const float value = kills->Item2 != 0 ? static_cast<float>(kills->Item1) / static_cast<float>(kills->Item2) : 0.0f;
    inGameInfoPanel->SetZombieTextBar(text, value);
}

// Activating the overlay is what starts the warning, while the panel swaps the kill bar for the
// boss bar. Either part works without the other.
void InGameUI::InGameBossAppear(EVENT_TYPE, Component*, const std::any&) {
    if (bossPanel) bossPanel->SetActive(true);
    if (inGameInfoPanel) inGameInfoPanel->BossAppear(true);
}

void InGameUI::InGameBossHpChange(EVENT_TYPE, Component*, const std::any& param) {
    const FloatPair* hp = EventParam<FloatPair>(param);
    if (hp && inGameInfoPanel) inGameInfoPanel->SetBossTextBar(hp->Item1, hp->Item2);
}

void InGameUI::FloatText(EVENT_TYPE, Component*, const std::any& param) {
    const FloatingDamageData* data = EventParam<FloatingDamageData>(param);
    if (data && floatingTextComponent) floatingTextComponent->Pop(*data);
}

void InGameUI::SetHpBar(EVENT_TYPE, Component*, const std::any& param) {
    const IntFloatPair* fill = EventParam<IntFloatPair>(param);
    if (!fill) return;
    const auto it = hpBarDic.find(fill->Item1);
    // An enemy without a bar in hpBarDic is ignored; no bar is made here.
    if (it != hpBarDic.end()) it->second->SetFillAmount(fill->Item2);
}

void InGameUI::ActiveHpBar(EVENT_TYPE, Component*, const std::any& param) {
    const HpBarData* data = EventParam<HpBarData>(param);
    if (!data) return;
    const auto it = hpBarDic.find(data->enemyNum);
    if (!data->active) {
        if (it == hpBarDic.end()) return;
        // The bar is hidden before it is destroyed, and the map entry goes last because the
        // iterator is still needed until then.
        it->second->gameObject()->SetActive(false);
        GameObject::Destroy(it->second->gameObject());
        hpBarDic.erase(it);
        return;
    }
    // A second show for the same enemy keeps its one bar.
    if (it != hpBarDic.end()) return;
    GameObject* obj = Templates::Instantiate(hpBar, hpBarParent ? hpBarParent : &transform());
    HpBar* bar = obj ? obj->GetComponent<HpBar>() : nullptr;
    if (!bar) {
        Log::Error("InGameUI: template \"" + hpBar + "\" gives no HpBar");
        if (obj) GameObject::Destroy(obj);
        return;
    }
    // The bar is off while it enters the map and is then switched on again, so anything that runs
    // on that activation finds it registered.
    obj->SetActive(false);
    hpBarDic[data->enemyNum] = bar;
    obj->SetActive(true);
}

void InGameUI::InGameHpChange(EVENT_TYPE, Component*, const std::any&) {}
void InGameUI::InGameExpChange(EVENT_TYPE, Component*, const std::any&) {}
void InGameUI::StageEnd(EVENT_TYPE, Component*, const std::any&) {}

}  // namespace wm
