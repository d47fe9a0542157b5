// The palette-driven painter of the shared-screen level: each player paints with the tile,
// placement group and brush of their own palette, in their own half of the screen, on every
// frame in which their finger lands or moves (a resting finger paints nothing more). Unlike the
// single player's painter it has no world edge, paints water with the very tile chosen and
// knows the cliff face by its code. A player with one of the builder's tools in hand paints
// nothing, and neither does the mouse pressed with Alt held: the player's tools take those.
#pragma once

#include "game/painting/painters/PaletteTileRules.h"
#include "game/painting/painters/SharedModeBrushRouting.h"

namespace game {

class LevelTile;

class SharedModeCreateTilesScript : public SharedModeBrushRouting<const LevelTile*>, public PaletteTileRules {
public:
    SharedModeCreateTilesScript();

    // Written by each player's palette, as are the players' groups and brushes.
    const LevelTile* p1ChosenTile = nullptr;
    const LevelTile* p2ChosenTile = nullptr;

    // Drawing starts off for both players; their draw buttons turn it on.
    void start() override;

    // What a player's palette writes: the chosen tile with its placement group, the brush.
    void setPlayerTile(SharedPlayer which, const LevelTile* tile, std::int32_t group);
    void setPlayerBrush(SharedPlayer which, std::int32_t brush);

    using SharedModeBrushRouting::SetWhicheverBackgroundTile;
    using SharedModeBrushRouting::SetWhicheverCliffEdgeTiles;
    using SharedModeBrushRouting::SetWhicheverColliderTile;
    void SetWhicheverBackgroundTile(engine::CellCoord coordinate, const LevelTile* tile) override;
    void SetWhicheverColliderTile(engine::CellCoord coordinate, const LevelTile* tile) override;
    void SetWhicheverCliffEdgeTiles(engine::CellCoord coordinate, const LevelTile* tile) override;

protected:
    // Not with a builder's tool in hand (the player's tools take the finger), nor the mouse
    // pressed with Alt held (a desktop's pick).
    bool takeTouch(SharedPlayer which, const engine::Touch& touch) override;
    const LevelTile* choiceOf(SharedPlayer which) const override;
    bool canPaint() const override { return hasAllLayers(); }

private:
    std::array<bool, 2> mousePicks_{};

    std::array<const engine::CellLayer*, 3> regionLayers(PlacementGroup group) const override {
        return layersOfGroup(group);
    }
    const engine::TileAsset* liquidForWater(const LevelTile& chosen) const override;
    bool isCliffFace(const LevelTile& chosen) const override;
};

}  // namespace game
