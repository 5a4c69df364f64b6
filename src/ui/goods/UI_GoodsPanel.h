#pragma once
// The wallet bar's body: the gold and diamond counters. It follows GOODS_GOLD and
// GOODS_DIA (balance before and after: the counter counts) and GOODS_UPDATE (both show
// the profile's balances at once). Tapping a counter opens the shop.

#include <any>

#include "core/EventTypes.h"
#include "ui/UIComponent.h"

namespace wm {

class GoodsItem;

class UI_GoodsPanel : public UIComponent {
public:
    GoodsItem* goldItem = nullptr;
    GoodsItem* diaItem = nullptr;

    void ShowStore();

    void GoodsGold(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void GoodsDia(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void GoodsUpdate(EVENT_TYPE eventType, Component* sender, const std::any& param);

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace wm
