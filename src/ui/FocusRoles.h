#pragma once
// Which buttons are a screen's way back and where the focus lands first, by object
// name, from assets/Scene/Focus.json ("Roles": "cancel", "first"), so a designer can
// change them without a rebuild.

namespace wm {

class GameObject;

// Marks every button under `root` (itself included) named in the roles file.
void ApplyFocusRoles(GameObject* root);

}  // namespace wm
