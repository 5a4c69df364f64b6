#include "ui/shop/UI_ShopPanel.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "data/InfoTables.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "ui/GUIManager.h"
#include "ui/UiSound.h"
#include "ui/shop/UI_ShopItem.h"

namespace wm {

void UI_ShopPanel::Start() {
    const ShopInfoTable& shop = TableManager::ShopInfoTable();
    for (int i = 0; i < shop.GetLength() && item; ++i) {
        const auto record = shop.GetInfoToIndex(i);
        UI_ShopItem* tile = item(itemTrans, i);
        if (!tile) continue;
        tile->Init(record.get());
        tile->gameObject()->SetActive(record->priceType != PriceType::ADS);
        items.push_back(tile);
    }
    SyncVideoTiles();
}

// Polled: a video loads (or is used) while the shop is open, and the service tells no one.
void UI_ShopPanel::Update() { SyncVideoTiles(); }

void UI_ShopPanel::SyncVideoTiles() {
    auto isVideo = [](const UI_ShopItem* tile) {
        return tile->ShopInfo() && tile->ShopInfo()->priceType == PriceType::ADS;
    };
    if (std::none_of(items.begin(), items.end(), isVideo)) return;
    // Also asks for the next video when none is ready.
    const bool ready = AdsManager::IsRewardAdsLoad();
    for (UI_ShopItem* tile : items) {
        if (isVideo(tile) && tile->gameObject()->ActiveSelf() != ready) tile->gameObject()->SetActive(ready);
    }
}

void UI_ShopPanel::CloseButtonTap() {
    UiSound::PlaySfx("Button_Click_Nor");
    GUIManager::Hide("Shop");
}

}  // namespace wm
