// The tap table of play: what a tap does to the tile it lands on in the collider layer. A
// door opens or closes, a cold fireplace is lit and a lit one burns down a step, a crop grows
// one stage up to its ripe stage. Every other tile is only named in the log. The single
// player's taps (InteractWithTilemapScript) and the shared screen's
// (SharedModeInteractWithTilemapScript) bring when a tap happens and where.
#pragma once

#include <array>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/tiles/CellCoord.h"
#include "game/world/TileType.h"

namespace engine {
class Grid;
class CellLayer;
}  // namespace engine

namespace game {

class AnimatedLevelTile;
class LevelTile;

// Told of every tap and harvest, around the change it makes: a game played together sends
// them to its host, and keeps what they changed as a guess until the host answers.
class TapListener {
public:
    virtual void beforeTap(engine::CellCoord cell, bool harvest) = 0;
    virtual void afterTap() = 0;

protected:
    ~TapListener() = default;
};

class TapTable : public engine::Component {
public:
    // Hears every tap; none: no one does.
    TapListener* tapListener = nullptr;

    engine::Grid* grid = nullptr;
    engine::CellLayer* colliderTilemap = nullptr;

    const AnimatedLevelTile* fireplaceFullTile = nullptr;
    const AnimatedLevelTile* fireplaceAlmostFullTile = nullptr;
    const AnimatedLevelTile* fireplaceAlmostEmptyTile = nullptr;
    const LevelTile* fireplaceGoneTile = nullptr;

    const LevelTile* leftHingeWoodenDoorOpenTile = nullptr;
    const LevelTile* leftHingeWoodenDoorClosedTile = nullptr;
    const LevelTile* leftHingeMetalDoorOpenTile = nullptr;
    const LevelTile* leftHingeMetalDoorClosedTile = nullptr;
    const LevelTile* rightHingeWoodenDoorOpenTile = nullptr;
    const LevelTile* rightHingeWoodenDoorClosedTile = nullptr;
    const LevelTile* rightHingeMetalDoorOpenTile = nullptr;
    const LevelTile* rightHingeMetalDoorClosedTile = nullptr;

    // Each crop's later stages and its product, crops in code order.
    const LevelTile *turnipStage1 = nullptr, *turnipStage2 = nullptr, *turnipStage3 = nullptr, *turnipStage4 = nullptr,
                    *turnipProduct = nullptr;
    const LevelTile *tomatoStage1 = nullptr, *tomatoStage2 = nullptr, *tomatoStage3 = nullptr, *tomatoStage4 = nullptr,
                    *tomatoProduct = nullptr;
    const LevelTile *eggplantStage1 = nullptr, *eggplantStage2 = nullptr, *eggplantStage3 = nullptr,
                    *eggplantStage4 = nullptr, *eggplantProduct = nullptr;
    const LevelTile *pineappleStage1 = nullptr, *pineappleStage2 = nullptr, *pineappleStage3 = nullptr,
                    *pineappleStage4 = nullptr, *pineappleProduct = nullptr;
    const LevelTile *wheatStage1 = nullptr, *wheatStage2 = nullptr, *wheatStage3 = nullptr, *wheatStage4 = nullptr,
                    *wheatProduct = nullptr;
    const LevelTile *beetStage1 = nullptr, *beetStage2 = nullptr, *beetStage3 = nullptr, *beetStage4 = nullptr,
                    *beetProduct = nullptr;
    const LevelTile *potatoStage1 = nullptr, *potatoStage2 = nullptr, *potatoStage3 = nullptr, *potatoStage4 = nullptr,
                    *potatoProduct = nullptr;
    const LevelTile *pumpkinStage1 = nullptr, *pumpkinStage2 = nullptr, *pumpkinStage3 = nullptr,
                    *pumpkinStage4 = nullptr, *pumpkinProduct = nullptr;
    const LevelTile *cornStage1 = nullptr, *cornStage2 = nullptr, *cornStage3 = nullptr, *cornStage4 = nullptr,
                    *cornProduct = nullptr;
    const LevelTile *roseStage1 = nullptr, *roseStage2 = nullptr, *roseStage3 = nullptr, *roseStage4 = nullptr,
                    *roseProduct = nullptr;
    const LevelTile *tulipStage1 = nullptr, *tulipStage2 = nullptr, *tulipStage3 = nullptr, *tulipStage4 = nullptr,
                    *tulipProduct = nullptr;
    const LevelTile *watermelonStage1 = nullptr, *watermelonStage2 = nullptr, *watermelonStage3 = nullptr,
                    *watermelonStage4 = nullptr, *watermelonProduct = nullptr;
    const LevelTile *honeydewMelonStage1 = nullptr, *honeydewMelonStage2 = nullptr, *honeydewMelonStage3 = nullptr,
                    *honeydewMelonStage4 = nullptr, *honeydewMelonProduct = nullptr;
    const LevelTile *riceStage1 = nullptr, *riceStage2 = nullptr, *riceStage3 = nullptr, *riceStage4 = nullptr,
                    *riceProduct = nullptr;
    const LevelTile *grapesStage1 = nullptr, *grapesStage2 = nullptr, *grapesStage3 = nullptr, *grapesStage4 = nullptr,
                    *grapesProduct = nullptr;
    const LevelTile *cassavaStage1 = nullptr, *cassavaStage2 = nullptr, *cassavaStage3 = nullptr,
                    *cassavaStage4 = nullptr, *cassavaProduct = nullptr;
    const LevelTile *coffeeStage1 = nullptr, *coffeeStage2 = nullptr, *coffeeStage3 = nullptr, *coffeeStage4 = nullptr,
                    *coffeeProduct = nullptr;
    const LevelTile *avocadoStage1 = nullptr, *avocadoStage2 = nullptr, *avocadoStage3 = nullptr,
                    *avocadoStage4 = nullptr, *avocadoProduct = nullptr;
    const LevelTile *sunflowerStage1 = nullptr, *sunflowerStage2 = nullptr, *sunflowerStage3 = nullptr,
                    *sunflowerStage4 = nullptr, *sunflowerProduct = nullptr;

    void ChangeTilemapFromTap(engine::CellCoord coordinate);
    // The harvest: a ripe crop (stage 4) becomes its product. Roses, tulips and sunflowers
    // stay in bloom.
    void OnLongClick(engine::CellCoord coordinate);
    // Whether a harvest at the cell would pick something: a ripe crop that is not a flower.
    bool canHarvest(engine::CellCoord coordinate) const;

    // The crop fields of one crop: stages 1 to 4, then the product.
    using CropField = const LevelTile* TapTable::*;
    static const std::array<std::array<CropField, 5>, cropCount>& cropFields();

protected:
    TapTable() = default;

    // "tile type clicked on: " and the code's name (its number when it has none).
    static void logTapped(int code);

    // Tells the listener of a tap for as long as it lives.
    class Heard {
    public:
        Heard(TapListener* listener, engine::CellCoord cell, bool harvest);
        ~Heard();
        Heard(const Heard&) = delete;
        Heard& operator=(const Heard&) = delete;

    private:
        TapListener* listener_;
    };

private:
    // Each returns the name of the sound the tap makes.
    std::string_view tapPlainTile(engine::CellCoord at, const LevelTile& tile);
    std::string_view tapAnimatedTile(engine::CellCoord at, const AnimatedLevelTile& tile);
};

}  // namespace game
