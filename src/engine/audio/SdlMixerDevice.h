// The machine's sound card through SDL2_mixer: effects on mixer channels, the ambient bed as
// a looped stream hooked in under them. Opening fails (with the reason) where no device can
// be opened: a server, CI, a machine whose sound is off.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

// A device on the default output, or null with `why` set.
std::unique_ptr<AudioDevice> openSdlMixerDevice(std::string& why);

// What to play on after a device went away: the next device if one opens, else a silent
// stand-in that asks to be replaced as soon as SDL reports a new output device.
std::unique_ptr<AudioDevice> reopenSdlMixerDevice(std::string& why);

}  // namespace engine
