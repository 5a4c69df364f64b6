#pragma once
// The two faces of a shop tile: a product bought with diamonds, and a video that pays
// gold or diamonds.

#include "platform/engine/Component.h"
#include "ui/UIComponent.h"

namespace wm {

struct ShopInfo;
class Image;
class Text;

class UI_Product : public UIComponent {
    WM_UI_ENUM(E_TEXT, ProductAmountText, ProductPriceText, ProductBuyButtonText, ProductPriceCenterText)
    WM_UI_ENUM(E_IMAGE, ProductPanel, ProductAmountLabel, ProductItemTypeIcon, ProductPriceLabel, ProductPriceTypeIcon,
               ProductBuyButtonLabel, ProductCenterIcon)

public:
    const ShopInfo* shopInfo = nullptr;

    const UiEnumInfo* GetEnumText() const override { return &E_TEXT_Info(); }
    const UiEnumInfo* GetEnumImage() const override { return &E_IMAGE_Info(); }

    void SetData(const ShopInfo* info);
    void BuyButtonTap();
};

class UI_AdProduct : public Component {
public:
    Text* rewardText = nullptr;
    Text* localizeText = nullptr;
    Image* picture = nullptr;  // the product's own picture, named by its row
    const ShopInfo* shopInfo = nullptr;

    void SetData(const ShopInfo* info);
    void TapPanel();
};

}  // namespace wm
