/*
 * Fills the two kinds of shop face from a ShopInfo record and carries out their taps. SetData
 * keeps the record pointer and the tap handlers read it again, so the record has to outlive the
 * face. Payouts follow one path: the goods are added through UserManager, an event carries the
 * balance before and after, and the profile is saved.
 */
#include "ui/shop/ShopProducts.h"

#include "ads/AdsManager.h"
#include "core/EventManager.h"
#include "data/InfoTables.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "profile/SaveManager.h"
#include "profile/UserManager.h"
#include "ui/UiSound.h"
#include "ui/UiText.h"

namespace wm {

void UI_Product::SetData(const ShopInfo* info) {
    shopInfo = info;
    if (!info) return;
    SetTextAt(E_TEXT::ProductAmountText, std::to_string(info->amount));
    SetTextAt(E_TEXT::ProductPriceCenterText, std::to_string(info->amount));
    SetTextAt(E_TEXT::ProductPriceText, std::to_string(info->price));
    if (Image* icon = ImageAt(E_IMAGE::ProductCenterIcon)) icon->SetSprite("UI/" + info->image);
}

void UI_Product::BuyButtonTap() {
    UiSound::PlaySfx("Button_Click_Nor");
    // Records priced in anything but diamonds get the click sound and nothing more.
    if (!shopInfo || shopInfo->priceType != PriceType::DIA) return;
    // A false result leaves before anything is added or saved; the player only sees the notice.
    if (!UserManager::SpendDia(shopInfo->price, this)) {
        EventManager::emit(EVENT_TYPE::POPUP_SHOW, this,
                           PopupData(PopupType::MessagePopup, UiText("Notice"), UiText("DiaNotice")));
        return;
    }
    if (shopInfo->itemType == ItemType::GOLD) {
        // Read before the addition so the event holds both ends, for example 500 and 1500 for 1000
        // gold. The second value is read back, not calculated, so listeners get the stored
        // balance.
        const int before = UserManager::Gold();
        UserManager::AddGold(shopInfo->amount);
        EventManager::emit(EVENT_TYPE::GOODS_GOLD, this, IntPair(before, UserManager::Gold()));
    }
    SaveManager::SaveOwned();
}

// With a null record only the caption is set; the reward text and picture keep their earlier
// content.
void UI_AdProduct::SetData(const ShopInfo* info) {
    shopInfo = info;
    if (localizeText) localizeText->SetText(UiText("WatchAds"));
    if (rewardText && info) rewardText->SetText(std::to_string(info->amount));
    if (picture && info) picture->SetSprite("UI/" + info->image);
}

void UI_AdProduct::TapPanel() {
    UiSound::PlaySfx("Button_Click_Nor");
    if (!shopInfo) return;
    const ItemType type = shopInfo->itemType;
    const int amount = shopInfo->amount;
    // Copies: the reward needs nothing of the tile, which may be gone by then.
    AdsManager::RewardAdsShow([type, amount] {
        if (type == ItemType::DIAADS) {
            const int before = UserManager::Dia();
            UserManager::AddDia(amount);
            // No sender is given, because this face may no longer exist when the reward arrives.
            EventManager::emit(EVENT_TYPE::GOODS_DIA, nullptr, IntPair(before, UserManager::Dia()));
        } else if (type == ItemType::GOLDADS) {
            const int before = UserManager::Gold();
            UserManager::AddGold(amount);
            EventManager::emit(EVENT_TYPE::GOODS_GOLD, nullptr, IntPair(before, UserManager::Gold()));
        }
        SaveManager::SaveOwned();
    });
}

}  // namespace wm
