// The wallet bar laid out in code: two counters at the top right.

#include "platform/engine/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/Screens.h"
#include "ui/UiBuilder.h"
#include "ui/goods/GoodsItem.h"
#include "ui/goods/GoodsUI.h"
#include "ui/goods/UI_GoodsPanel.h"

namespace wm {
namespace {

// Makes one counter: a pill with an icon, a right-aligned value and a button on the pill itself,
// so a tap anywhere on it counts. The pivot sits at the middle of the left edge, so the offset
// says where the pill begins.
GoodsItem* BuildCounter(const std::string& name, Transform* parent, const std::string& icon, Vec2 offset) {
    const UiStyle& style = UiStyle::Get();
    Image* pill = ui::MakePanel(name, parent, offset, {250, 68}, {0, 0.5f});
    pill->pivot = {0, 0.5f};
    Transform* t = &pill->transform();
    ui::MakeImage("Icon", t, icon, {-90, 0}, {48, 48});
    Text* value = ui::MakeText("GoodsValueText", t, "0", {26, 0}, {170, 60}, style.fontSize * 1.1f, style.text);
    value->align = TextAlign::Right;
    auto* item = pill->gameObject()->AddComponent<GoodsItem>();
    // The listener keeps a plain pointer to the item, which sits on the same object as the button.
    pill->gameObject()->AddComponent<Button>()->onClick.AddListener([item] { item->StoreButtonTap(); });
    return item;
}

}  // namespace

GameObject* BuildGoods(Transform* parent, UI_GoodsPanel** panel) {
    GameObject* screen = ui::MakeScreen(GoodsUI::kName, parent, 40);
    screen->AddComponent<GoodsUI>();
    // The width holds both counters exactly: gold runs from 0 to 250, a gap of 24 follows, and
    // diamonds run from 274 to 524. Change a pill's width or offset and this must follow.
    Widget* bar = ui::MakeGroup("GoodsPanel", &screen->transform(), {-28, 24}, {524, 68}, {1, 0});
    bar->pivot = {1, 0};
    Transform* t = &bar->transform();
    auto* goods = bar->gameObject()->AddComponent<UI_GoodsPanel>();
    // Both counters must be set before the panel's Start, which gives them their tap callback and
    // first balance and skips a null one.
    goods->goldItem = BuildCounter("GoldItem", t, "UI/SmallGoldIcon", {0, 0});
    goods->diaItem = BuildCounter("DiaItem", t, "UI/SmallDiamondIcon", {274, 0});
    if (panel) *panel = goods;
    return screen;
}

}  // namespace wm
