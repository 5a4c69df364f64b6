#pragma once
// The menu screens between runs: the garage, the car select, the shop and the skill
// loadout. They plug into the screen set before it starts:
//
//     ScreenSet set = BuildScreenSet(nullptr);
//     AddOutGameScreens(set);
//     StartScreens(set);
//
// The main menu's garage button also gets its new-skill mark here.

namespace wm {

class GameObject;
class Transform;
struct ScreenSet;
class GarageUI;
class UI_GaragePanel;
class CarSelectUI;
class ShopUI;
class SkillUI;

void AddOutGameScreens(ScreenSet& set);

// Each returns the screen's top-level object, inactive.
GameObject* BuildGarage(Transform* parent, UI_GaragePanel** panel);
GameObject* BuildCarSelect(Transform* parent, CarSelectUI** screen);
GameObject* BuildShop(Transform* parent, ShopUI** screen);
GameObject* BuildLoadout(Transform* parent, SkillUI** screen);

}  // namespace wm
