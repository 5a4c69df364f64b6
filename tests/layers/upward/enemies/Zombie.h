#pragma once
// A zombie that reaches up into the skills and down into the arena: only the first is wrong.
#include "skills/Nova.h"
#include "world/Map.h"
