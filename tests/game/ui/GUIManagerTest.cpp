/*
 * Checks how GUIManager finds, shows and hides screens by name, and how a UIComponent ties its
 * child widgets to the names in its enums. The screen tests use CountingScreen, whose shows and
 * hides counters tell whether the work ran and not merely whether the screen is up. The binding
 * test builds a small object tree by hand, wakes it, and compares the widgets found and the errors
 * logged with the names declared in BindPanel.
 */
#include "UiScreensFixture.h"

#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/UIComponent.h"

namespace wm::test {
namespace {

using GUIManagerTest = UiScreensTest;

TEST_F(GUIManagerTest, ShowAndHideRunTheCascadeOncePerTransition) {
    CountingScreen* garage = MakeScreen("Garage");
    GUIManager::Show("Garage");
    GUIManager::Show("Garage");
    EXPECT_EQ(garage->shows, 1);
    EXPECT_TRUE(GUIManager::IsGUIOn("Garage"));
    GUIManager::Hide("Garage");
    GUIManager::Hide("Garage");
    EXPECT_EQ(garage->hides, 1);
    EXPECT_FALSE(GUIManager::IsGUIOn("Garage"));
}

TEST_F(GUIManagerTest, UnknownNamesAreIgnored) {
    // The second argument makes the screen start out shown.
    CountingScreen* shop = MakeScreen("Shop", true);
    GUIManager::Show("Nowhere");
    GUIManager::Hide("Nowhere");
    EXPECT_FALSE(GUIManager::IsGUIOn("Nowhere"));
    // Nothing to show: the screen to hide stays up.
    GUIManager::ShowAndHide("Nowhere", shop);
    EXPECT_TRUE(GUIManager::IsGUIOn("Shop"));
    EXPECT_EQ(shop->hides, 0);
}

TEST_F(GUIManagerTest, ShowAndHideGivenTheSameScreenDoesNothing) {
    CountingScreen* garage = MakeScreen("Garage", true);
    // Showing and then hiding one and the same screen would leave nothing up, so the call has to
    // leave it alone.
    GUIManager::ShowAndHide("Garage", garage);
    EXPECT_TRUE(GUIManager::IsGUIOn("Garage"));
    EXPECT_EQ(garage->hides, 0);

    CountingScreen* skill = MakeScreen("Skill");
    GUIManager::ShowAndHide("Skill", garage);
    EXPECT_TRUE(GUIManager::IsGUIOn("Skill"));
    EXPECT_FALSE(GUIManager::IsGUIOn("Garage"));
    EXPECT_EQ(skill->shows, 1);
}

TEST_F(GUIManagerTest, HideAllRunsTheHideWorkOfHiddenScreensToo) {
    CountingScreen* up = MakeScreen("Up", true);
    CountingScreen* down = MakeScreen("Down");
    GUIManager::HideAll();
    EXPECT_EQ(up->hides, 1);
    // This screen was not up, yet its hide work ran. Hide work must therefore cope with a screen
    // that was not shown, which a plain Hide skips.
    EXPECT_EQ(down->hides, 1);
    EXPECT_FALSE(GUIManager::IsGUIOn("Up"));
}

TEST_F(GUIManagerTest, TheFirstScreenKeepsItsNameEvenWhenTheSecondGoes) {
    CountingScreen* first = MakeScreen("Garage");
    CountingScreen* second = MakeScreen("Garage");
    // The name belongs to the screen that registered first; the later one cannot be reached by it.
    EXPECT_EQ(GUIManager::Find("Garage"), first);
    GUIManager::Show("Garage");
    EXPECT_EQ(first->shows, 1);
    EXPECT_EQ(second->shows, 0);

    // Destroying the screen that does not hold the name must not free the name. It goes only with
    // its holder.
    Engine::DestroyImmediate(second->gameObject());
    EXPECT_EQ(GUIManager::Find("Garage"), first);
    Engine::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(GUIManager::IsRegistered("Garage"));
}

TEST_F(GUIManagerTest, OnMeansTheScreensOwnFlagNotItsParents) {
    GameObject* canvas = GameObject::Create("Canvas", nullptr, false);
    GameObject* go = GameObject::Create("Child", &canvas->transform(), true);
    go->AddComponent<CountingScreen>("Child");
    canvas->SetActive(true);  // wakes it so it registers
    canvas->SetActive(false);
    // The canvas is off, so the child cannot be seen, but its own flag is still set and that is
    // what counts.
    EXPECT_TRUE(GUIManager::IsGUIOn("Child"));
}

// A panel whose text enum names one widget twice and one not at all.
class BindPanel : public UIComponent {
    // The member names are the search keys: each has to match the name of the object that carries
    // the widget.
    WM_UI_ENUM(E_TEXT, GoldText, DiaText, MissingText)
    WM_UI_ENUM(E_IMAGE, ClearImage)

public:
    // Text and image enums are handed over but no button enum, so the button list stays empty and
    // m_pkEnumButton null.
    const UiEnumInfo* GetEnumText() const override { return &E_TEXT_Info(); }
    const UiEnumInfo* GetEnumImage() const override { return &E_IMAGE_Info(); }
    void OtherSetContent() override { ++otherCalls; }
    int otherCalls = 0;
};

TEST_F(GUIManagerTest, BindingReportsDuplicatesAndGapsAndKeepsTheLaterWidget) {
    LogCapture log;
    // Built inactive because binding happens on waking, and by then the whole tree has to be in
    // place.
    GameObject* root = GameObject::Create("Panel", nullptr, false);
    Text* first = GameObject::Create("GoldText", &root->transform())->AddComponent<Text>();
    GameObject* nested = GameObject::Create("Group", &root->transform(), false);
    Text* second = GameObject::Create("GoldText", &nested->transform())->AddComponent<Text>();
    Text* dia = GameObject::Create("DiaText", &nested->transform())->AddComponent<Text>();
    Image* clear = GameObject::Create("ClearImage", &root->transform())->AddComponent<Image>();
    auto* panel = root->AddComponent<BindPanel>();
    root->SetActive(true);

    ASSERT_TRUE(panel->IsContentSet());
    // One entry for each enum name, not for each widget found, so a name without a widget keeps
    // its place with a null.
    EXPECT_EQ(panel->m_pkTexts.size(), 3u);
    EXPECT_NE(panel->TextAt(BindPanel::E_TEXT::GoldText), first);
    EXPECT_EQ(panel->TextAt(BindPanel::E_TEXT::GoldText), second);
    EXPECT_EQ(panel->TextAt(BindPanel::E_TEXT::DiaText), dia);  // found below an inactive object
    EXPECT_EQ(panel->TextAt(BindPanel::E_TEXT::MissingText), nullptr);
    EXPECT_EQ(panel->ImageAt(BindPanel::E_IMAGE::ClearImage), clear);
    EXPECT_TRUE(panel->m_pkButtons.empty());
    EXPECT_EQ(panel->m_pkEnumButton, nullptr);
    EXPECT_EQ(panel->otherCalls, 1);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetText Error : GoldText"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Find not SetText Error : MissingText"));
    // The duplicate and the gap are the only errors; finding DiaText under an inactive object is
    // not one.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(GUIManagerTest, EnumNamesFollowTheMemberList) {
    // Spaces and line breaks around a name are trimmed and "= 2" is cut off. The value does not
    // move the name, which comes third, at index 2, by its order in the list.
    const UiEnumInfo info("E_TEXT", " PopUpText, PopUpCostText ,\n YesButtonText = 2");
    EXPECT_EQ(info.TypeName(), "E_TEXT");
    EXPECT_EQ(info.Names(), (std::vector<std::string>{"PopUpText", "PopUpCostText", "YesButtonText"}));
    // An empty member list gives no names, not one empty name.
    EXPECT_EQ(UiEnumInfo("E_IMAGE", "").Count(), 0u);
}

}  // namespace
}  // namespace wm::test
