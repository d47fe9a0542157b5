// The engine's frame phases that per-scene services hook into (see "A frame" in
// docs/ARCHITECTURE.md): physics runs its fixed steps, then the UI event system runs its input
// module, both before the components' updates.
#pragma once

namespace engine {

enum class FramePhase { Physics, UI };

}  // namespace engine
