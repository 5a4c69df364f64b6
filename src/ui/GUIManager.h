#pragma once
// The process-wide registry of screens by name. All navigation between screens goes
// through it: Show("Garage"), Hide("Garage"), IsGUIOn("Garage"). Show skips a screen
// whose own active flag is on and Hide one whose flag is off, so a screen's cascade runs
// once per real transition. Unknown names are ignored without a message.

#include <map>
#include <string>
#include <vector>

namespace wm {

class GUIControl;

class GUIManager {
public:
    // The first control registered under a name keeps it; null is ignored.
    static void Register(GUIControl* pControl);
    // Removes the control's entry, only when the entry is this control (a rejected
    // duplicate going away must not take the registered screen with it).
    static void Unregister(GUIControl* pControl);

    static void Show(const std::string& pControlName);
    static void Hide(const std::string& pControlName);
    // Shows the named screen, then hides `pToHide`; nothing when the names are the same
    // or the name is not registered.
    static void ShowAndHide(const std::string& pControlName, GUIControl* pToHide);
    // Runs every registered screen's hide work, hidden ones included.
    static void HideAll();
    // Registered and its own active flag on.
    static bool IsGUIOn(const std::string& guiKey);

    // The control under a name, or null (screens not built yet are simply absent).
    static GUIControl* Find(const std::string& name);
    static bool IsRegistered(const std::string& name) { return Find(name) != nullptr; }
    // Registered names in name order (diagnostics, tests).
    static std::vector<std::string> Names();

private:
    static std::map<std::string, GUIControl*>& Controls();
};

}  // namespace wm
