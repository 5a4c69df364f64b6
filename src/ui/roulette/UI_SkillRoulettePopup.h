#pragma once
// The skill card roulette: each time the popup comes up it flicks through every skill's
// picture, stops on a skill drawn from an item box and adds one card of it to the profile.
// The box is the current map's after a cleared stage (the result screen is up), "L001" on
// the skill screen. The popup cannot be closed while it spins.

#include <string>

#include "platform/engine/Component.h"

namespace wm {

class GameObject;
class Image;
class ItemBoxInfoTable;
class SaveStore;
class SkillInfoTable;
class Text;

class UI_SkillRoulettePopup : public Component {
public:
    static constexpr float kStepSeconds = 0.05f;
    static constexpr const char* kSkillBoxKey = "L001";

    Image* backgroundImage = nullptr;
    Image* iconImage = nullptr;
    Text* skillNameText = nullptr;
    GameObject* rouletteStartPar = nullptr;
    GameObject* rouletteEndPar = nullptr;
    bool isRouletteActive = false;
    // The tables drawn from; the table manager's when not set.
    const SkillInfoTable* skillTable = nullptr;
    const ItemBoxInfoTable* itemBoxTable = nullptr;
    // Where the won card is saved; the game's store when not set.
    SaveStore* saveStore = nullptr;
    // Diamonds the next spin costs (the skill screen's paid spin). They are taken when the spin
    // lands, in the same save as the card: a spin cut short (the popup closed with its screen,
    // the game quit) costs nothing and wins nothing.
    int diaPrice = 0;

    // The skill the last spin stopped on; empty when the box had nothing left to give.
    const std::string& LastSkillKey() const { return m_lastSkillKey; }
    // The box the last spin drew from.
    const std::string& LastBoxKey() const { return m_lastBoxKey; }

    void BackgroundTap();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine SkillShuffle();
    std::string ChooseBoxKey() const;
    const SkillInfoTable& Skills() const;
    const ItemBoxInfoTable& Boxes() const;
    void ShowSkill(const std::string& background, const std::string& icon);

    std::string m_lastSkillKey;
    std::string m_lastBoxKey;
};

}  // namespace wm
