#include "ui/shop/UI_ShopPanel.h"

#include "ads/AdsManager.h"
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
        tile->gameObject()->SetActive(true);
        if (record->priceType == PriceType::ADS) tile->gameObject()->SetActive(AdsManager::IsRewardAdsLoad());
        items.push_back(tile);
    }
}

void UI_ShopPanel::CloseButtonTap() {
    UiSound::PlaySfx("Button_Click_Nor");
    GUIManager::Hide("Shop");
}

}  // namespace wm
