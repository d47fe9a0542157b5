// How a tile looks once the area that holds it is turned a quarter clockwise or mirrored left
// to right: the rim pieces of a cliff face their drop the new way, and a door mirrored hinges
// on its other side. Every other tile of the catalogue looks the same whichever way it faces
// from above, so it stays as it is.
#pragma once

namespace engine {
class TileAsset;
}

namespace game {

const engine::TileAsset* turnedClockwise(const engine::TileAsset* tile);
const engine::TileAsset* mirroredSideways(const engine::TileAsset* tile);

}  // namespace game
