#pragma once
// Draws the particles of the ParticleSystem on the same object as pictures on the UI:
// the system runs with `onScreen` set, its x to the right and z downwards in reference
// units from the widget's centre, and each particle is `sprite` at its size and colour.
// The system is simulated by the engine like any other; this only draws it.

#include <string>

#include "platform/widgets/Widget.h"

namespace wm {

class ParticleImage : public Widget {
public:
    std::string sprite = "UI/Circle";

    void Draw(UiDrawContext& context) override;
};

}  // namespace wm
