/*
 * Keeps the arena's item boxes in step with the current map. A map event removes the old boxes and
 * places new ones, each with a callback to ItemDestroy, which takes a broken box off the list and
 * asks for a visual effect where it stood. The list holds Ref handles, which are tested before use
 * because a box can be gone by then.
 */
#include "run/ItemController.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "run/ItemBox.h"
#include "world/Map.h"
#include "world/MapController.h"

namespace wm {

void ItemController::Start() {
    EventManager::on(EVENT_TYPE::MAP_SETTING, OnEvent::Bind(this, &ItemController::MapSetting));
    EventManager::on(EVENT_TYPE::OUTGAME_INIT, OnEvent::Bind(this, &ItemController::OutGameInit));
    m_subscribed = true;
    // The arena shown before this controller listened still gets its boxes.
    if (const MapController* maps = GameObject::FindObjectOfType<MapController>())
        if (const Map* cur = maps->CurMap(); cur && itemList.empty()) PlaceBoxes(*cur);
}

void ItemController::OnDestroy() {
    if (!m_subscribed) return;
    EventManager::off(EVENT_TYPE::MAP_SETTING, OnEvent::Bind(this, &ItemController::MapSetting));
    EventManager::off(EVENT_TYPE::OUTGAME_INIT, OnEvent::Bind(this, &ItemController::OutGameInit));
}

std::vector<ItemBox*> ItemController::ItemList() const {
    std::vector<ItemBox*> out;
    for (const Ref<ItemBox>& box : itemList) {
        if (ItemBox* b = box.Get()) out.push_back(b);
    }
    return out;
}

void ItemController::RemoveBoxes() {
    for (const Ref<ItemBox>& ref : itemList) {
        // An empty handle means that the box no longer exists, so there is nothing left to
        // destroy.
        ItemBox* box = ref.Get();
        if (!box) continue;
        if (GameObject* arrow = box->Arrow.Get()) GameObject::Destroy(arrow);
        if (GameObject* bar = box->HpBar.Get()) GameObject::Destroy(bar);
        GameObject::Destroy(box->gameObject());
    }
    itemList.clear();
}

void ItemController::PlaceBoxes(const Map& map) {
    for (Transform* pos : map.GetItemPos()) {
        // A null position costs only its own box, whereas the template failures below end the
        // loop: every position uses the same template and would fail alike.
        if (!pos) continue;
        GameObject* obj = Templates::Instantiate(itemBoxPrefab);
        if (!obj) {
            Log::Error("ItemController: no item box template \"" + itemBoxPrefab + "\"");
            return;
        }
        obj->transform().SetPositionAndRotation(pos->Position(), Quat::Identity());
        ItemBox* box = obj->GetComponent<ItemBox>();
        if (!box) {
            Log::Error("ItemController: template \"" + itemBoxPrefab + "\" carries no ItemBox");
            GameObject::Destroy(obj);
            return;
        }
        itemList.emplace_back(box);
        // The box gets its hit points and callback while not yet switched on; activation comes
        // last. The callback captures this controller.
        box->Init(ItemBox::kDefaultHp, [this](ItemBox* b) { ItemDestroy(b); });
        obj->SetActive(true);
    }
}

void ItemController::ItemDestroy(ItemBox* box) {
    const auto it = std::find_if(itemList.begin(), itemList.end(), [box](const Ref<ItemBox>& r) { return r == box; });
    // A box that is not listed is ignored, so no effect is shown for it.
    if (it == itemList.end()) return;
    itemList.erase(it);
    EventManager::emit(EVENT_TYPE::VFX_SHOWVFX, this,
                       VFXData(VFXType::SkillItem, box->transform().Position() + Vec3(0, 1, 0), nullptr, nullptr));
}

void ItemController::MapSetting(EVENT_TYPE, Component*, const std::any& param) {
    // Runs before the payload is checked, so an event without a map leaves the arena empty of
    // boxes.
    RemoveBoxes();
    const auto* map = EventParam<Map*>(param);
    if (map && *map) PlaceBoxes(**map);
}

void ItemController::OutGameInit(EVENT_TYPE, Component*, const std::any&) { RemoveBoxes(); }

}  // namespace wm
