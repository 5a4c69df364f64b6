#pragma once
// Mixer groups: named volumes that sources are routed through. "Master" is the root;
// "BGM" and "SFX" sit under it from the start. A source's loudness is its own volume
// times its group's and every parent's.

#include <cstdint>
#include <string>
#include <string_view>

namespace wm {

class AudioMixer {
public:
    // Adds a group under `parent` (Master when unknown, with a warning); an existing group keeps its place.
    static void AddGroup(std::string_view name, std::string_view parent = "Master");
    static bool HasGroup(std::string_view name);
    // 0..1. An unknown group is reported and left alone.
    static void SetVolume(std::string_view group, float volume);
    static float Volume(std::string_view group);
    // The group's volume times its parents'; an unknown group counts as Master.
    static float EffectiveVolume(std::string_view group);
    // Bumped on every change, so sources know to recompute their loudness.
    static uint64_t Version();
    // Back to Master, BGM and SFX at full volume.
    static void Reset();
};

}  // namespace wm
