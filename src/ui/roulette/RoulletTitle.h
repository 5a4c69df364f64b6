#pragma once
// The roulette's title slamming in each time the popup opens.

#include "platform/engine/Component.h"

namespace wm {

class Text;

class RoulletTitle : public Component {
public:
    Text* nameText = nullptr;

protected:
    void OnEnable() override;
};

}  // namespace wm
