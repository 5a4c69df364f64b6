#pragma once
// The shop's list of product tiles, one per shop record, built at the panel's first frame.
// A video tile is on show only while a rewarded video is ready: it appears when one has
// loaded and goes when it is used, until the next one is ready.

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
    void Update() override;

private:
    // Shows or hides the video tiles by whether a rewarded video is ready now.
    void SyncVideoTiles();
};

}  // namespace wm
