#pragma once
// Places the breakable item boxes at the item positions of the arena made current, and
// clears them on the next map change or the return to the menus.

#include <any>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace wm {

class ItemBox;
class Map;

class ItemController : public Component {
public:
    static constexpr const char* kDefaultBoxTemplate = "Prefab/Items/ItemBox";

    // Template path of a box.
    std::string itemBoxPrefab = kDefaultBoxTemplate;

    // The boxes in the arena, in creation order.
    std::vector<ItemBox*> ItemList() const;

    void PlaceBoxes(const Map& map);
    void RemoveBoxes();
    // The completion callback of every box.
    void ItemDestroy(ItemBox* box);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void MapSetting(EVENT_TYPE type, Component* sender, const std::any& param);
    void OutGameInit(EVENT_TYPE type, Component* sender, const std::any& param);

    std::vector<Ref<ItemBox>> itemList;
    bool m_subscribed = false;
};

}  // namespace wm
