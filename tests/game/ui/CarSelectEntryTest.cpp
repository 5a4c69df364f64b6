/*
 * Follows the way from the main menu to the car select and back, using the button that
 * AddCarSelectEntry puts on the menu. Taps go through the real widgets, and the tests then read
 * which screens are on, the game state and the sound played.
 */
#include "OutGameScreensFixture.h"

#include "platform/widgets/Button.h"
#include "ui/carselect/CarSelectEntry.h"
#include "ui/outgame/OutGameUI.h"

namespace wm::test {
namespace {

class CarSelectEntryTest : public OutGameScreensTest {};

TEST_F(CarSelectEntryTest, MainMenuButtonOpensTheCarSelectAndItsBackButtonReturns) {
    Button* entry = AddCarSelectEntry(set);
    ASSERT_TRUE(entry);
    EXPECT_EQ(AddCarSelectEntry(set), entry) << "a second call adds no second button";
    EXPECT_TRUE(entry->transform().IsChildOf(&set.outGame->transform()));

    GUIManager::Show("OutGame");
    Frame();
    // Forgets earlier sounds, so that Played can only find the one made by the tap.
    sounds.clear();
    TapWidget(entry->gameObject()->GetComponent<Widget>());
    EXPECT_TRUE(Played("sfx:Button_Click_Nor"));
    EXPECT_TRUE(GUIManager::IsGUIOn("CarSelect"));
    EXPECT_FALSE(GUIManager::IsGUIOn("OutGame"));
    EXPECT_EQ(GameManager::GameState(), GameState::CarSelect);

    GameObject* back = GameObject::Find("CarSelectCloseButton");
    ASSERT_TRUE(back);
    TapWidget(back->GetComponent<Widget>());
    EXPECT_TRUE(GUIManager::IsGUIOn("OutGame"));
    EXPECT_FALSE(GUIManager::IsGUIOn("CarSelect"));
}

TEST_F(CarSelectEntryTest, NoMainMenuNoButton) {
    // No menu has been put into this set, so there is nothing to hang a button on.
    ScreenSet bare;
    EXPECT_EQ(AddCarSelectEntry(bare), nullptr);
}

}  // namespace
}  // namespace wm::test
