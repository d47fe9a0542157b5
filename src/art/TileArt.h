// The game's pictures: every tile code, the animated tiles' frames, the rule tiles' pictures
// for every neighbour mask, the avatar and the UI sprites. All are drawn by our own code (or
// from text pixel maps in this folder) into the one sprite atlas of the process, on first use.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/tiles/GroundLook.h"
#include "engine/tiles/TileAsset.h"

namespace art {

// The picture of a plain tile with this TileType code (also the palette picture of a
// placeholder code: 0, 1, 51 show a wall or fence piece, 74 lava, 116/120/121/122 a flame or
// fireplace frame). engine::noSprite for a number that is no code.
engine::SpriteId tileSprite(int tileTypeCode);

// The picture a palette slot and the more-tiles panel show for a code: the tile's own, except
// for doors and fences, which are drawn from the front so they read at a glance at that size.
engine::SpriteId paletteSprite(int tileTypeCode);

// The picture of a plain tile's cell where its run ends downwards (the foam at the foot of a
// waterfall), or engine::noSprite for a code that looks the same everywhere.
engine::SpriteId tileEndSprite(int tileTypeCode);

// Variant `variant` of a ground's picture (codes 8, 10..16, 64, 65, 72, 73; 0 is tileSprite's
// for all but the cliff face), and lava's variant frames (0..15).
engine::SpriteId groundVariantSprite(int tileTypeCode, int variant);
std::vector<engine::SpriteId> lavaVariantFrames(int variant);
// How a ground tile blends with its neighbours (engine/tiles/GroundLook.h): the grounds, water,
// lava (74) and the cliff face; null for other codes. Process-wide, never freed.
const engine::GroundLook* groundLook(int tileTypeCode);
// Blended ground pictures (a ground with its neighbours' borders, shadows or a tall top) are
// made on first need. Between frames, once more than the cap are kept, the least recently
// asked of those no chunk holds are let go (down to seven eighths of it) and their atlas
// places drawn over by later ones; a picture let go is drawn again when next needed, the same
// to the pixel. The cap bounds the atlas (2048 pictures: 8 MB, and about 9.5 MB of each
// renderer's atlas texture); pictures held by chunks are never let go, so a view that shows
// more keeps them all.
inline constexpr std::size_t blendedGroundPictureCap = 2048;
std::size_t blendedGroundPictures();
// Lets go at once of all but `keep` unheld blended pictures (tests and tools).
void trimBlendedGroundPictures(std::size_t keep);
// Another cap than blendedGroundPictureCap (tests and benchmarks).
void setBlendedGroundPictureCap(std::size_t cap);
// The codes of the grounds in their overlap order, lowest first: each reaches over those
// before it.
std::vector<int> groundOverlapOrder();
// The top of a tall thing that reaches into the cell above (trees 30 and 38), noSprite for
// other codes.
engine::SpriteId tallTopSprite(int tileTypeCode);
// The same for a wall rule tile's picture of a neighbour mask (RuleTileType 0 and 1), noSprite
// for fences and for walls joined northwards.
engine::SpriteId ruleTileTopSprite(int ruleTileType, std::uint8_t mask);

struct Animation {
    std::vector<engine::SpriteId> frames;
    float framesPerSecond = 4;
};
// Frames of an animated tile by AniTileType value (0 Lava ... 9 Portal).
Animation animatedTile(int aniTileType);

// Pictures of a rule tile by RuleTileType value (0 grey wall, 1 red wall, 2 fence posts) for
// every neighbour mask (engine::neighbour bits), and its default picture.
std::array<engine::SpriteId, 256> ruleTileSprites(int ruleTileType);
engine::SpriteId ruleTileDefault(int ruleTileType);

// The avatar: white-ish, so that player colours tint it well.
engine::SpriteId avatarSprite();
// The avatar in its world: its soft shadow; waist-deep in water (the part above the surface);
// the rings on the water round it (frames); leaning as it slides down a cliff or waterfall
// (side -1 to the left, 1 to the right, 0 straight down).
engine::SpriteId avatarShadowSprite();
engine::SpriteId avatarWadingSprite();
std::vector<engine::SpriteId> rippleFrames();
engine::SpriteId avatarLeaningSprite(int side);
// Corner marks around a cell: the cell the avatar faces, which the tap key or button taps.
engine::SpriteId facingMarkerSprite();

// UI pieces.
engine::SpriteId uiRoundedPanel();  // a rounded rectangle, white, for tinting
engine::SpriteId uiCircle();        // a filled white circle
// The picture of an eraser of placement group 1 (over ground and water) or of groups 2 and 3
// (over a wall): what it rubs out shows under it.
engine::SpriteId uiEraserIcon(int group);
engine::SpriteId uiDropdownArrow();  // a chevron pointing down, white, for a dropdown
// A ring filling clockwise from the top, `step` of `progressRingSteps` filled: light where
// filled, a dim shade where not, with a dark rim. The harvest press shows it under the finger.
constexpr int progressRingSteps = 24;
engine::SpriteId uiProgressRing(int step);

// The pictures of the builder's tool buttons.
enum class ToolIcon { line, rectangle, filledRectangle, pick, select, copy, cut, paste, rotate, flip, place };
engine::SpriteId toolIcon(ToolIcon tool);
// The marks the builder's tools lay over the map, for every neighbour mask (engine::neighbour
// bits of the cells that hold the same mark): a selection or an area about to be pasted, and
// the cells an eraser's line or rectangle would clear. Each cell is tinted, with a rim where
// the marked area ends.
const std::array<engine::SpriteId, 256>& selectionMarkSprites();
const std::array<engine::SpriteId, 256>& eraseMarkSprites();

}  // namespace art
