#pragma once
// Base of every screen. A screen registers itself under its fixed screen name when its
// component is created and leaves the registry when destroyed; GUIManager shows and
// hides it by that name. Overrides of OnShow/OnHide call the base first, then cascade.

#include <string>

#include "platform/engine/Component.h"

namespace wm {

class GUIControl : public Component {
public:
    // The screen name ("OutGame", "Goods", ...). Hides Component::Name, which is the
    // object's name: a screen is always reached by its screen name.
    virtual std::string Name() const = 0;

    // Base: activates the screen's own object.
    virtual void OnShow();
    // Base: deactivates the screen's own object.
    virtual void OnHide();

protected:
    // Run after registration / after unregistration.
    virtual void OnAwake() {}
    virtual void OnVirDestroy() {}

    void Awake() override;
    void OnDestroy() override;
};

// A screen with nothing beyond the base show and hide, under a name given at creation:
// the stick layer ("JoyStick"), the showcase ("Object") and any screen whose behaviour
// lives in other components on its object.
class NamedScreen : public GUIControl {
public:
    explicit NamedScreen(std::string name) : m_name(std::move(name)) {}
    std::string Name() const override { return m_name; }

private:
    std::string m_name;
};

}  // namespace wm
