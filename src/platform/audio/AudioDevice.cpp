/*
 * Owns the one current audio device, which is never null, and counts the switches. The state is
 * created on first use, with a null device in place, so Current works before the app has chosen
 * one.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/NullAudioDevice.h"

namespace wm {
namespace {

struct DeviceState {
    std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
    uint64_t generation = 1;
};

DeviceState& D() {
    static DeviceState state;
    return state;
}

}  // namespace

AudioDevice& AudioDevice::Current() { return *D().device; }

void AudioDevice::SetCurrent(std::unique_ptr<AudioDevice> device) {
    DeviceState& d = D();
    // The old device is silenced before the assignment below destroys it.
    d.device->StopAll();
    d.device = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    ++d.generation;
}

uint64_t AudioDevice::Generation() { return D().generation; }

}  // namespace wm
