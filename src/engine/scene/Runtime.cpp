/*
 * Builds the shared context and ends its active scene before any member goes.
 */
#include "engine/scene/Runtime.h"

namespace engine {

Runtime::Runtime(std::string dataDir, unsigned long long seed)
    : files(std::move(dataDir)), prefs(files), random(seed), scenes(*this) {}

Runtime::~Runtime() { scenes.unloadActive(); }

}  // namespace engine
