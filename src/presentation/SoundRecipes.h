#pragma once
// Every sound of the game is synthesised here, one recipe per clip file name of the
// sound table ("in_car_hit", "out_main_bgm", ...). Nothing is loaded from disk: the
// clips are made once, on first request, and shared by every player after that.

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace wm {

class SoundRecipes {
public:
    // The cached clip of a recipe, made on first request; null for a name with no recipe.
    static AudioClipPtr Clip(std::string_view clipName);
    // A fresh rendering, bypassing the cache (the start-up benchmark).
    static AudioClipPtr Make(std::string_view clipName);
    static bool Has(std::string_view clipName);
    static std::vector<std::string> Names();

    // The two music loops (MusicRecipes.cpp): exact bar lengths, so they loop without a seam.
    static AudioClipPtr MenuMusic(const std::string& name);
    static AudioClipPtr RunMusic(const std::string& name);
};

}  // namespace wm
