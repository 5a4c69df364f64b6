#pragma once
// One tile of the shop: shows the face that fits its record's item type.

#include "platform/engine/Component.h"

namespace wm {

struct ShopInfo;
class UI_AdProduct;
class UI_Product;

class UI_ShopItem : public Component {
public:
    UI_AdProduct* goldAdProduct = nullptr;
    UI_AdProduct* diaAdProduct = nullptr;
    UI_Product* goldProduct = nullptr;

    const ::wm::ShopInfo* ShopInfo() const { return shopInfo; }
    void Init(const ::wm::ShopInfo* record);

private:
    const ::wm::ShopInfo* shopInfo = nullptr;
};

}  // namespace wm
