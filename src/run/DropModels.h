#pragma once
// The templates of what a run hands out: the breakable item box, the coin, the experience
// gem and the level-up orb. Each root carries its component, a trigger on the Item layer,
// its mesh (the models "Drop.*" of assets/Scene/Looks/Models.json) and its particle effects.

namespace wm {

class GameObject;

class DropModels {
public:
    static constexpr const char* kItemBoxPath = "Prefab/Items/ItemBox";
    static constexpr const char* kCoinPath = "Prefab/Items/CoinItem";
    static constexpr const char* kExpPath = "Prefab/Items/ExpItem";
    static constexpr const char* kLevelUpPath = "Prefab/Items/SkillSelectItem";

    // Registers the four templates unless they already are.
    static void EnsureTemplates();

    static GameObject* BuildItemBox();
    static GameObject* BuildCoin();
    static GameObject* BuildExp();
    static GameObject* BuildLevelUp();
};

}  // namespace wm
