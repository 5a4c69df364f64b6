/*
 * Ties the profile's balances to the two counters. Start subscribes to the three wallet events and
 * gives each counter its first text and a tap callback that leads to the shop. The gold and
 * diamond events start a counting from the pair they carry, while the update event drops any
 * counting and reads the profile again.
 */
#include "ui/goods/UI_GoodsPanel.h"

#include "core/EventManager.h"
#include "core/Utility.h"
#include "platform/engine/Log.h"
#include "profile/UserManager.h"
#include "ui/GUIManager.h"
#include "ui/goods/GoodsItem.h"

namespace wm {

void UI_GoodsPanel::Start() {
    EventManager::on(EVENT_TYPE::GOODS_GOLD, OnEvent::Bind(this, &UI_GoodsPanel::GoodsGold));
    EventManager::on(EVENT_TYPE::GOODS_UPDATE, OnEvent::Bind(this, &UI_GoodsPanel::GoodsUpdate));
    EventManager::on(EVENT_TYPE::GOODS_DIA, OnEvent::Bind(this, &UI_GoodsPanel::GoodsDia));
    // Gold starts in the compact format and diamonds as a plain number, the same formats their
    // countings use. The callbacks hold a plain pointer to this panel, so it must outlive any tap
    // on a counter.
    if (goldItem) goldItem->Init([this] { ShowStore(); }, Utility::ReturnConvertPrice(UserManager::Gold()));
    if (diaItem) diaItem->Init([this] { ShowStore(); }, std::to_string(UserManager::Dia()));
}

void UI_GoodsPanel::OnDestroy() {
    // The handlers are bound to this object; one left registered would be called on a destroyed
    // panel.
    EventManager::off(EVENT_TYPE::GOODS_GOLD, OnEvent::Bind(this, &UI_GoodsPanel::GoodsGold));
    EventManager::off(EVENT_TYPE::GOODS_UPDATE, OnEvent::Bind(this, &UI_GoodsPanel::GoodsUpdate));
    EventManager::off(EVENT_TYPE::GOODS_DIA, OnEvent::Bind(this, &UI_GoodsPanel::GoodsDia));
}

void UI_GoodsPanel::ShowStore() {
    // An unregistered shop is only logged; Show is still called.
    if (!GUIManager::IsRegistered("Shop")) Log::Info("UI_GoodsPanel: the shop is not in this build yet");
    GUIManager::Show("Shop");
}

void UI_GoodsPanel::GoodsGold(EVENT_TYPE, Component*, const std::any& param) {
    const IntPair* pair = EventParam<IntPair>(param);
    if (!pair) {
        Log::Error("UI_GoodsPanel: GOODS_GOLD needs an IntPair (before, after)");
        return;
    }
    // Both ends of the counting come from the event, not from the profile, so the sender must give
    // the old balance first and the new one second.
    if (goldItem) goldItem->SetValueText(pair->Item1, pair->Item2);
}

void UI_GoodsPanel::GoodsDia(EVENT_TYPE, Component*, const std::any& param) {
    const IntPair* pair = EventParam<IntPair>(param);
    if (!pair) {
        Log::Error("UI_GoodsPanel: GOODS_DIA needs an IntPair (before, after)");
        return;
    }
    if (diaItem) diaItem->SetValueTextNotConvert(pair->Item1, pair->Item2);
}

void UI_GoodsPanel::GoodsUpdate(EVENT_TYPE, Component*, const std::any&) {
    // A counting still running would overwrite the balances read here.
    if (goldItem) {
        goldItem->CancelCounting();
        goldItem->GoodsUpdate(Utility::ReturnConvertPrice(UserManager::Gold()));
    }
    if (diaItem) {
        diaItem->CancelCounting();
        diaItem->GoodsUpdate(Utility::ReturnConvertPrice(UserManager::Dia()));
    }
}

}  // namespace wm
