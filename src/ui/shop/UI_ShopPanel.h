#pragma once
// The shop's list of product tiles, one per shop record, built at the panel's first frame.
// A video tile is kept only when a video was ready then.

#include <functional>
#include <vector>

#include "ui/UIComponent.h"

namespace wm {

class Transform;
class UI_ShopItem;

class UI_ShopPanel : public UIComponent {
public:
    // Makes one tile under the given parent (the builder's tile layout).
    std::function<UI_ShopItem*(Transform* parent, int index)> item;
    Transform* itemTrans = nullptr;
    std::vector<UI_ShopItem*> items;

    void CloseButtonTap();

protected:
    void Start() override;
};

}  // namespace wm
