// Hands a painter the shared catalogue's tiles for every tile its placement rules set: the
// water, the cliff face, the rule tiles and the animated tiles that replace placeholders; and
// points it at the level it paints.
#pragma once

#include "engine/render/Camera.h"
#include "engine/tiles/Grid.h"
#include "game/world/LevelLayers.h"

namespace game {

class CreateTilesScript;
class PaletteTileRules;

void useCatalogueTiles(PaletteTileRules& painter);
void useCatalogueTiles(CreateTilesScript& painter);

// The grid and the layers it paints (the auto-picking painters never place cliff edges and
// have no field for them).
template <class Painter>
void connectToLayers(Painter& p, engine::Grid* grid, const LevelLayers& layers) {
    auto layer = [&](TileLayer l) { return layers[static_cast<int>(l)]; };
    p.grid = grid;
    p.groundTilemap = layer(TileLayer::ground);
    p.liquidTilemap = layer(TileLayer::liquid);
    p.waterfallTilemap = layer(TileLayer::waterfall);
    p.cliffFaceTilemap = layer(TileLayer::cliffFace);
    if constexpr (requires { p.cliffEdgeTilemap; }) p.cliffEdgeTilemap = layer(TileLayer::cliffEdge);
    p.colliderTilemap = layer(TileLayer::collider);
}

// A single player's painter: also the camera it reads strokes through.
template <class Painter>
void connectToLevel(Painter& p, engine::Camera* camera, engine::Grid* grid, const LevelLayers& layers) {
    p.m_camera = camera;
    connectToLayers(p, grid, layers);
}

}  // namespace game
