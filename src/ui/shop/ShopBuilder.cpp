// The shop laid out in code: a dark sheet under the wallet bar with a grid of tiles, each
// tile holding its three possible faces (gold for diamonds, a gold video, a diamond video).

#include "platform/engine/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/UiBuilder.h"
#include "ui/UiText.h"
#include "ui/garage/OutGameScreens.h"
#include "ui/shop/ShopProducts.h"
#include "ui/shop/ShopUI.h"
#include "ui/shop/UI_ShopItem.h"
#include "ui/shop/UI_ShopPanel.h"

namespace wm {
namespace {

constexpr int kColumns = 3;
constexpr Vec2 kTile{300, 250};
// Distance between tile origins, not the gap: next to kTile it leaves 30 units between columns and
// 20 between rows.
constexpr Vec2 kStep{330, 270};

// The part names here must match the E_TEXT and E_IMAGE lists of UI_Product, which reaches its
// parts through those lists; renaming one in a single place breaks the link.
UI_Product* BuildProduct(Transform* tile) {
    const UiStyle& style = UiStyle::Get();
    Image* face = ui::MakePanel("ProductPanel", tile, {}, kTile);
    Transform* t = &face->transform();
    ui::MakeImage("ProductCenterIcon", t, "UI/SmallGoldIcon", {0, -35}, {96, 96});
    Image* amount = ui::MakeImage("ProductAmountLabel", t, "", {0, 36}, {260, 44}, {0, 0, 0, 0.3f});
    ui::MakeImage("ProductItemTypeIcon", &amount->transform(), "UI/SmallGoldIcon", {-70, 0}, {30, 30});
    ui::MakeText("ProductAmountText", &amount->transform(), "", {20, 0}, {160, 40}, style.fontSize, style.text);
    ui::MakeText("ProductPriceCenterText", t, "", {0, -100}, {260, 30}, style.fontSize * 0.6f, style.dimText);
    Button* buy = ui::MakeButton("ProductBuyButtonLabel", t, "", {0, 92}, {240, 56}, nullptr, true);
    Transform* b = &buy->transform();
    // The button's caption carries the button's name plus "Text", while UI_Product lists it as
    // ProductBuyButtonText, so it is renamed. It is also emptied, as the price label below fills
    // the button.
    if (Transform* caption = b->Find("ProductBuyButtonLabelText")) {
        caption->gameObject()->SetName("ProductBuyButtonText");
        caption->gameObject()->GetComponent<Text>()->SetText("");
    }
    // Fully transparent: it serves only to group the price icon and the number.
    Image* price = ui::MakeImage("ProductPriceLabel", b, "", {}, {200, 50}, {0, 0, 0, 0});
    ui::MakeImage("ProductPriceTypeIcon", &price->transform(), "UI/SmallDiamondIcon", {-50, 0}, {30, 30});
    ui::MakeText("ProductPriceText", &price->transform(), "", {20, 0}, {120, 44}, style.fontSize, style.text);
    auto* product = face->gameObject()->AddComponent<UI_Product>();
    // Comes after all parts are made and the caption renamed, so the component meets them under
    // their final names.
    product->SetContent();
    buy->onClick.AddListener([product] { product->BuyButtonTap(); });
    return product;
}

// Unlike UI_Product, the ad face gets direct pointers to its parts, so the names can vary with the
// prefix and the gold and diamond faces share this code.
UI_AdProduct* BuildAdProduct(const std::string& name, Transform* tile, const std::string& icon) {
    const UiStyle& style = UiStyle::Get();
    Image* face = ui::MakePanel(name, tile, {}, kTile);
    // The whole face acts as the button, so the panel itself has to receive the touches.
    face->raycastTarget = true;
    Transform* t = &face->transform();
    Image* picture = ui::MakeImage(name + "Icon", t, icon, {0, -50}, {120, 120});
    auto* ad = face->gameObject()->AddComponent<UI_AdProduct>();
    ad->picture = picture;
    ad->rewardText = ui::MakeText(name + "RewardText", t, "", {0, 30}, {260, 44}, style.fontSize * 1.1f, style.text);
    ad->localizeText = ui::MakeText(name + "WatchText", t, "", {0, 90}, {260, 40}, style.fontSize * 0.8f, style.accent);
    face->gameObject()->AddComponent<Button>()->onClick.AddListener([ad] { ad->TapPanel(); });
    return ad;
}

// Places tiles around the parent's centre: columns 0 to 2 give x -330, 0, 330 and rows 0 and 1
// give y -135, 135, so index 4 lands at {0, 135}. The row count only centres the grid; index 6
// would start a third row at y 405, beyond the 540-high list, so adjust it along with the number
// of products.
UI_ShopItem* BuildTile(Transform* parent, int index) {
    const int rows = 2;
    // Dividing by 2.0f matters: for two rows an integer division would give 0 instead of 0.5 and
    // push the grid down by half a step, 135 units.
    const Vec2 at{(index % kColumns - (kColumns - 1) / 2.0f) * kStep.x,
                  (index / kColumns - (rows - 1) / 2.0f) * kStep.y};
    Widget* tile = ui::MakeGroup("ShopItem" + std::to_string(index), parent, at, kTile);
    Transform* t = &tile->transform();
    auto* item = tile->gameObject()->AddComponent<UI_ShopItem>();
    // The three faces lie on top of each other at the same spot; UI_ShopItem::Init leaves at most
    // one of them on.
    item->goldProduct = BuildProduct(t);
    item->goldAdProduct = BuildAdProduct("GoldAdProduct", t, "UI/VideoGold");
    item->diaAdProduct = BuildAdProduct("DiaAdProduct", t, "UI/VideoDia");
    // Stays off until UI_ShopPanel has given the tile its record; tiles with an ADS price wait
    // further, until a video is ready.
    tile->gameObject()->SetActive(false);
    return item;
}

}  // namespace

GameObject* BuildShop(Transform* parent, ShopUI** outScreen) {
    const UiStyle& style = UiStyle::Get();
    // Under the wallet bar (40), so its counters stay in view while they count.
    GameObject* screen = ui::MakeScreen(ShopUI::kName, parent, 35);
    Transform* s = &screen->transform();
    ui::MakeFullScreen("ShopShade", s, style.shade);

    Image* sheet = ui::MakePanel("ShopPanel", s, {0, 30}, {1060, 640});
    Transform* t = &sheet->transform();
    auto* panel = sheet->gameObject()->AddComponent<UI_ShopPanel>();
    ui::MakeText("ShopTitleText", t, UiText("Shop_Title"), {0, -280}, {600, 60}, style.fontSize * 1.5f, style.accent);
    Button* close = ui::MakeButton("ShopCloseButton", t, "", {490, -280}, {70, 70}, [panel] { panel->CloseButtonTap(); });
    ui::MakeImage("ShopCloseIcon", &close->transform(), "UI/IconClose", {}, {40, 40});
    Widget* list = ui::MakeGroup("ShopItems", t, {0, 30}, {1000, 540});
    panel->itemTrans = &list->transform();
    // The panel calls this from its Start, once per shop record, so no product data is read while
    // building. Without it, Start makes no tiles.
    panel->item = [](Transform* where, int i) { return BuildTile(where, i); };
    // Off until ShopUI::OnShow turns it on; by then itemTrans and item are set for the panel's
    // Start.
    sheet->gameObject()->SetActive(false);

    auto* shop = screen->AddComponent<ShopUI>();
    shop->shopPanel = panel;
    // The out pointer is optional; the returned object is the screen that carries the same ShopUI.
    if (outScreen) *outScreen = shop;
    return screen;
}

}  // namespace wm
