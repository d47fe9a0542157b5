// The flags of an avatar's drag that the terrain under it writes: whether the avatar stands on
// ground (moved by position) and whether it has just crossed a boundary that ends the drag.
// Either may be missing (a null pointer), when a scene wired no drag.
#pragma once

namespace game {

struct DragFlags {
    bool* isOnBaseTiles = nullptr;
    bool* hasCrossedBoundary = nullptr;
};

}  // namespace game
