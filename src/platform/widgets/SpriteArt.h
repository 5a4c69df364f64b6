#pragma once
// Inside of the sprite registry: the built-in pictures, painted pixel by pixel.
// Shapes are sampled at pixel centres with hard edges so that a picture breaks into
// few single-colour runs when drawn without textures.

#include <string>
#include <vector>

#include "platform/widgets/SpriteRegistry.h"

namespace wm::sprite_art {

Sprite MakeSolid(std::string name);
Sprite MakeRoundedRect(std::string name, int size, float cornerRadius);
Sprite MakeCircle(std::string name, int size);
Sprite MakeRing(std::string name, int size, float thickness);
// White at the top (or left) to a darker grey at the far end.
Sprite MakeGradient(std::string name, bool vertical);
// Every built-in icon, ready to register.
std::vector<Sprite> MakeIcons();
// The stand-in for a missing picture: a quiet tile, or a loud checker in debug builds.
Sprite MakePlaceholder(std::string name);

}  // namespace wm::sprite_art
