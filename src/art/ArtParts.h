// The drawing functions behind TileArt.h, one family per file. Each returns a fresh picture;
// TileArt.cpp registers it with the atlas once and remembers the id.
#pragma once

#include <optional>

#include "art/Canvas.h"

namespace art::draw {

// Ground, liquid, waterfall and cliff pieces (GroundArt.cpp). Empty for other codes.
std::optional<Canvas> groundTile(int code);
// Variant `variant` of a ground's picture (0 is groundTile's, except for the cliff face: its
// crack crosses all four sides there); cliff faces have 16, the others 4.
std::optional<Canvas> groundVariant(int code, int variant);
// The foot of a waterfall, where its run of cells ends (GroundArt.cpp).
Canvas waterfallFoot();
// Furniture, plants, doors, rocks and the other collider pieces (ObjectArt.cpp).
std::optional<Canvas> objectTile(int code);
// The top of a tall tree (30, 38), which reaches into the cell above, at the bottom of a
// cell-sized picture; and the whole tree squeezed into a cell for the palette (ObjectArt.cpp).
std::optional<Canvas> tallTop(int code);
Canvas tallTreeIcon(int code);
// Crop stages and products (CropArt.cpp): codes 280..399 in blocks of six.
std::optional<Canvas> cropTile(int code);
// The markers that have no layer: level boundary, erase tiles, the door to darkness.
std::optional<Canvas> markerTile(int code);

// Animated tiles (AnimatedArt.cpp): frame `frame` of `frameCount`.
// Lava: a dark crust with glowing veins that run on across cells (variant & 15: which sides a
// vein crosses) and slowly pulse.
Canvas lava(int variant, int frame, int frameCount);
Canvas waterHighlight(int frame, int frameCount);
// hue: 0 normal, 1 blue, 2 red, 3 green
Canvas flame(int hue, int frame, int frameCount);
// fill: 3 full, 2 almost full, 1 almost gone, 0 no fire
Canvas fireplace(int fill, int frame, int frameCount);
Canvas portal(int frame, int frameCount);

// Palette pictures of doors and fences, seen from the front (PaletteArt.cpp).
Canvas doorIcon(bool leftHinge, bool metal, bool open);
Canvas fenceIcon();

// Rule tiles (RuleArt.cpp): the picture of a kind for a neighbour mask.
Canvas ruleTile(int ruleTileType, std::uint8_t mask);
// The top of a wall that reaches into the cell above (nothing joins it from the north), at the
// bottom of a cell-sized picture; empty for fences and walls joined northwards.
std::optional<Canvas> ruleTileTop(int ruleTileType, std::uint8_t mask);

// Avatar and UI (UiArt.cpp).
Canvas avatar();
Canvas avatarShadow();
Canvas avatarWading();
Canvas ripple(int frame, int frameCount);
Canvas avatarLeaning(int side);
Canvas facingMarker();
Canvas roundedPanel();
Canvas circle();
Canvas eraserIcon();
Canvas eraserIcon(int group);
Canvas dropdownArrow();
Canvas progressRing(int step, int steps);

// The builder's tools (ToolArt.cpp): a tool button's picture by ToolIcon value, and the mark
// over a cell of a selection (or of cells an eraser would clear) with its rim on the sides
// whose neighbours are no mark (engine::neighbour bits N, E, S, W set where they are).
Canvas toolIcon(int tool);
Canvas builderMark(bool erase, std::uint8_t sides);

}  // namespace art::draw

namespace art::draw {
// The part of a neighbour mask that changes a rule tile's picture: the four sides, and for
// walls a corner only where both sides next to it connect (walls fill that corner in).
std::uint8_t effectiveMask(int ruleTileType, std::uint8_t mask);
}  // namespace art::draw
