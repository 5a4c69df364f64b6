/*
 * Keeps the mixer groups as a flat list in which each group names its parent by index. Loudness is
 * found by walking from a group up to the root and multiplying. Changes raise a version number,
 * which lets sources notice them by comparing numbers instead of being called back.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Math.h"

namespace wm {
namespace {

// Groups are only appended or reset as a whole, so a parent's index is always below its child's.
// That keeps stored indices valid and the walk to the root finite.
struct Group {
    std::string name;
    int parent;  // -1: the root
    float volume;
};

struct MixerState {
    std::vector<Group> groups;
    uint64_t version = 1;
    MixerState() { Defaults(); }
    void Defaults() {
        groups = {{"Master", -1, 1.0f}, {"BGM", 0, 1.0f}, {"SFX", 0, 1.0f}};
        // Counted up, not set back to 1, so a reset also looks like a change to sources that
        // remember an older version.
        ++version;
    }
};

MixerState& M() {
    static MixerState state;
    return state;
}

int IndexOf(std::string_view name) {
    const auto& groups = M().groups;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

void AudioMixer::AddGroup(std::string_view name, std::string_view parent) {
    if (name.empty() || IndexOf(name) >= 0) return;
    int p = IndexOf(parent);
    if (p < 0) {
        Log::Warning("AudioMixer: parent group '" + std::string(parent) + "' of '" + std::string(name) +
                     "' does not exist, using Master");
        p = 0;
    }
    M().groups.push_back({std::string(name), p, 1.0f});
    // A source may already be routed to this name and playing through Master; the new version
    // makes it recompute.
    ++M().version;
}

bool AudioMixer::HasGroup(std::string_view name) { return IndexOf(name) >= 0; }

void AudioMixer::SetVolume(std::string_view group, float volume) {
    const int i = IndexOf(group);
    if (i < 0) {
        Log::Warning("AudioMixer.SetVolume: no group '" + std::string(group) + "'");
        return;
    }
    const float v = std::isfinite(volume) ? Clamp01(volume) : 1.0f;
    // An unchanged volume leaves the version alone and spares the sources a needless update.
    if (M().groups[static_cast<size_t>(i)].volume == v) return;
    M().groups[static_cast<size_t>(i)].volume = v;
    ++M().version;
}

float AudioMixer::Volume(std::string_view group) {
    const int i = IndexOf(group);
    return i < 0 ? 1.0f : M().groups[static_cast<size_t>(i)].volume;
}

float AudioMixer::EffectiveVolume(std::string_view group) {
    // IndexOf gives -1 for an unknown name, which becomes 0, the index of Master.
    int i = std::max(0, IndexOf(group));
    float v = 1.0f;
    while (i >= 0) {
        const Group& g = M().groups[static_cast<size_t>(i)];
        // With Master at 0.5 and SFX at 0.8, a source in SFX gets 0.8 x 0.5 = 0.4.
        v *= g.volume;
        i = g.parent;
    }
    return v;
}

uint64_t AudioMixer::Version() { return M().version; }

void AudioMixer::Reset() { M().Defaults(); }

}  // namespace wm
