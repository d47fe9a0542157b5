// Where things sit in the level scenes, in canvas units of the 1080 x 1920 reference screen,
// relative to the parent's lower-left corner (y up). The single player's HUD, palette and
// panels fill the whole screen; in the shared-screen scene each player's sit in that player's
// half (1080 x 960), the same for both, and the pause menu is shared.
#pragma once

#include "engine/math/Vec.h"

namespace scenes::layout {

// A palette strip with its twelve slots, four brushes, undo and redo, the row of the
// builder's tools along its top, and the more-tiles panel above it (over the tools row, which
// it covers while it is open).
struct PaletteLayout {
    engine::Rect strip;
    float slotSize, slotGap, slotLeft;
    float slotRowY[2];  // six slots a row
    int brushes;        // 1, 5 and 20 points, then the fill
    engine::Rect firstBrush;
    engine::Vec2 brushStep;
    // Brushes in lines of this many (0: all in one line), each line `lineStep` from the last.
    int brushesPerLine = 0;
    engine::Vec2 lineStep{};
    engine::Rect undo, redo;  // none where the palette has no undo
    engine::Rect chosenName;  // the chosen tile's name along the strip's top
    float chosenNameSize;
    engine::Rect moreTiles;
    int columns, rows;
    float entrySize, entryGap, entryLeft, entryTop;
    engine::Rect previous, next, pageNumber;
    engine::Rect nameTag;  // the held picture's name: its size (it stands beside the picture)
    // The tools row: its first button, each next one `toolStep` further right; and where the
    // tools' notices show, over the map just above the strip.
    engine::Rect firstTool{};
    float toolStep = 0;
    engine::Rect toolNotice{};
};

// The play-time buttons of one player.
struct HudLayout {
    engine::Rect drawMode, moreTiles, drawModeLabel;
};

// The pause menu: its first two rows, and the level text fields above them.
struct PauseLayout {
    engine::Rect name, description;
    engine::Rect resume, spawn;
    engine::Rect save, mainMenu;
    engine::Rect otherMode;  // the switch to the slot's other scene
    engine::Rect quit, switchFailed;
};

// The two volume sliders of the pause menu, each with its label at its left.
struct SoundLayout {
    engine::Rect soundLabel, soundSlider, ambienceLabel, ambienceSlider;
    float labelSize;
};

// One colour row across the pause menu's column (90..990): a label over the swatch, a gap, the
// button of the avatar's start colour, a wider gap, then the seven colour buttons.
struct ColourRowLayout {
    static constexpr float buttonStep = 96, buttonSide = 84, swatchSide = 112, gap = 20, startGap = 24;
    static constexpr float width = swatchSide + gap + buttonSide + startGap + 6 * buttonStep + buttonSide;
    static constexpr float left = (1080 - width) / 2;
    static constexpr float startLeft = left + swatchSide + gap;
    static constexpr float buttonsLeft = startLeft + buttonSide + startGap;
    // Under the button of the colour in use, in the button.
    static constexpr engine::Rect chosenMark{17, -22, 50, 12};

    engine::Rect label, swatch;

    // A row whose swatch stands at height `swatchY`, its label above it.
    static constexpr ColourRowLayout at(float swatchY) {
        return {{left, swatchY + swatchSide + 16, width, 50}, {left, swatchY, swatchSide, swatchSide}};
    }
    // Button k of the row: the table's colours, then (k == the table's size) the start colour.
    static constexpr engine::Rect button(const ColourRowLayout& row, int k, int tableSize) {
        const float x = k == tableSize ? startLeft : buttonsLeft + static_cast<float>(k) * buttonStep;
        return {x, row.swatch.y + (swatchSide - buttonSide) / 2, buttonSide, buttonSide};
    }
};
static_assert(ColourRowLayout::width <= 900, "a colour row fits the pause menu's column");

inline constexpr engine::Rect pauseTitle{90, 1760, 900, 130};

namespace single {
// The palette fills 0..700 (the tools row 580..690 along its top, the chosen tile's name
// 490..552 under it, the brushes, undo and redo 350..480 over two rows of six slots), the
// more-tiles panel 580..1700 above the name (under the HUD's draw-mode label), so a picture
// dragged off a page lands on a slot without crossing anything else.
inline constexpr PaletteLayout palette{.strip = {0, 0, 1080, 700},
                                       .slotSize = 160,
                                       .slotGap = 12,
                                       .slotLeft = 30,
                                       .slotRowY = {185, 15},
                                       .brushes = 4,
                                       .firstBrush = {30, 350, 150, 130},
                                       .brushStep = {162, 0},
                                       .undo = {700, 350, 170, 130},
                                       .redo = {882, 350, 170, 130},
                                       .chosenName = {30, 490, 1020, 62},
                                       .chosenNameSize = 44,
                                       .moreTiles = {0, 580, 1080, 1120},
                                       .columns = 6,
                                       .rows = 6,
                                       .entrySize = 150,
                                       .entryGap = 10,
                                       .entryLeft = 65,
                                       .entryTop = 1100,
                                       .previous = {30, 20, 330, 120},
                                       .next = {720, 20, 330, 120},
                                       .pageNumber = {390, 30, 300, 100},
                                       .nameTag = {300, 15, 480, 130},
                                       .firstTool = {30, 580, 87, 110},
                                       .toolStep = 93,
                                       .toolNotice = {90, 720, 900, 80}};
// Between the buttons and the top of the more-tiles panel (which ends at 1640).
inline constexpr HudLayout hud{{30, 1790, 320, 120}, {380, 1790, 320, 120}, {240, 1722, 600, 66}};
inline constexpr engine::Rect pauseButton{730, 1790, 320, 120};
inline constexpr PauseLayout pause{.name = {90, 1590, 900, 120},
                                   .description = {90, 1455, 900, 120},
                                   .resume = {90, 1210, 430, 180},
                                   .spawn = {560, 1210, 430, 180},
                                   .save = {90, 950, 430, 200},
                                   .mainMenu = {560, 950, 430, 200},
                                   .otherMode = {90, 420, 280, 180},
                                   .quit = {710, 420, 280, 180},
                                   .switchFailed = {90, 330, 900, 70}};
// Between the mode switch and Quit: "Play together" and "Stop hosting" (in one place), and the
// line of where to join along the bottom, under the volumes.
inline constexpr engine::Rect playTogether{400, 420, 280, 180};
inline constexpr engine::Rect hostingInfo{40, 2, 1000, 84};
inline constexpr ColourRowLayout colours = ColourRowLayout::at(680);
inline constexpr SoundLayout sound{{90, 205, 300, 90}, {400, 205, 590, 90}, {90, 90, 300, 90}, {400, 90, 590, 90}, 48};
}  // namespace single

namespace shared {
// Inside a player's half: the palette along its bottom (at the right of the slots the brushes
// two by two, undo and redo under them, the tools row along its top at 350..434), the more-tiles
// panel above the slots (over the tools row; its grid and page buttons between the same margins,
// 30..1050), the HUD along the half's top.
inline constexpr PaletteLayout palette{.strip = {0, 0, 1080, 440},
                                       .slotSize = 125,
                                       .slotGap = 10,
                                       .slotLeft = 20,
                                       .slotRowY = {155, 15},
                                       .brushes = 4,
                                       .firstBrush = {850, 203, 100, 82},
                                       .brushStep = {110, 0},
                                       .brushesPerLine = 2,
                                       .lineStep = {0, -94},
                                       .undo = {850, 15, 100, 82},
                                       .redo = {960, 15, 100, 82},
                                       .chosenName = {20, 290, 810, 46},
                                       .chosenNameSize = 36,
                                       .moreTiles = {0, 350, 1080, 500},
                                       .columns = 8,
                                       .rows = 3,
                                       .entrySize = 120,
                                       .entryGap = 60.0f / 7,
                                       .entryLeft = 30,
                                       .entryTop = 490,
                                       .previous = {30, 10, 330, 85},
                                       .next = {720, 10, 330, 85},
                                       .pageNumber = {390, 10, 300, 85},
                                       .nameTag = {300, 10, 480, 85},
                                       .firstTool = {20, 350, 87, 84},
                                       .toolStep = 95,
                                       .toolNotice = {90, 455, 900, 64}};
inline constexpr HudLayout hud{{20, 858, 280, 92}, {310, 858, 300, 92}, {620, 858, 250, 92}};
// Under the Draw button of each half: whose half it is, "P1" or "P2".
inline constexpr engine::Rect playerMark{20, 786, 110, 62};
// At the end of player 1's HUD row, just under the line between the halves, where both players
// reach it and it covers neither palette.
inline constexpr engine::Rect pauseButton{880, 858, 180, 92};
inline constexpr engine::Rect splitLine{0, 956, 1080, 8};
inline constexpr engine::Rect p2Name{90, 1385, 900, 110}, p2Description{90, 1265, 900, 110};
inline constexpr PauseLayout pause{.name = {90, 1625, 900, 110},
                                   .description = {90, 1505, 900, 110},
                                   .resume = {90, 1080, 430, 160},
                                   .spawn = {560, 1080, 430, 160},
                                   .save = {90, 900, 430, 160},
                                   .mainMenu = {90, 230, 430, 160},
                                   .otherMode = {560, 900, 430, 160},
                                   .quit = {560, 230, 430, 160},
                                   .switchFailed = {90, 150, 900, 70}};
inline constexpr ColourRowLayout p1Colours = ColourRowLayout::at(660);
inline constexpr ColourRowLayout p2Colours = ColourRowLayout::at(440);
inline constexpr SoundLayout sound{{90, 78, 300, 64}, {400, 78, 590, 64}, {90, 6, 300, 64}, {400, 6, 590, 64}, 40};
}  // namespace shared

}  // namespace scenes::layout
