/*
 * Switches one shop tile between its three faces: all go off, then the one matching the record's
 * item type is filled and turned on.
 */
#include "ui/shop/UI_ShopItem.h"

#include "data/InfoTables.h"
#include "platform/engine/GameObject.h"
#include "ui/shop/ShopProducts.h"

namespace wm {

void UI_ShopItem::Init(const ::wm::ShopInfo* record) {
    shopInfo = record;
    // Clearing first lets Init run again with another record; a null record or an item type
    // without a case leaves the tile blank.
    if (goldAdProduct) goldAdProduct->gameObject()->SetActive(false);
    if (diaAdProduct) diaAdProduct->gameObject()->SetActive(false);
    if (goldProduct) goldProduct->gameObject()->SetActive(false);
    if (!record) return;
    switch (record->itemType) {
        case ItemType::GOLD:
            if (goldProduct) {
                // Filled before it is shown, so values of an earlier record do not appear.
                goldProduct->SetData(record);
                goldProduct->gameObject()->SetActive(true);
            }
            break;
        case ItemType::GOLDADS:
            if (goldAdProduct) {
                goldAdProduct->SetData(record);
                goldAdProduct->gameObject()->SetActive(true);
            }
            break;
        case ItemType::DIAADS:
            if (diaAdProduct) {
                diaAdProduct->SetData(record);
                diaAdProduct->gameObject()->SetActive(true);
            }
            break;
        default: break;
    }
}

}  // namespace wm
