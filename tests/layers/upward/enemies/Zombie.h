#pragma once
// A zombie that reaches up into the skills, down into the arena and past the engine: the
// arena is fine, the other two are not.
#include "skills/Nova.h"
#include "world/Map.h"
#include <SDL2/SDL.h>
