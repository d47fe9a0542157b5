// The builder's tools: their button pictures, dark ink on the light buttons with one accent
// colour each, and the marks the tools lay over the map (a selection, an area about to be
// pasted, the cells an eraser's line or rectangle would clear).
#include <cmath>
#include <numbers>

#include "art/ArtParts.h"

namespace art::draw {

namespace {

constexpr int S = 64;  // icon side
const Rgb ink{48, 52, 64};
const Rgb accent{60, 130, 210};
const Rgb soft{60, 130, 210, 110};

// A cell of the little grids the shape icons are drawn on.
void cellAt(Canvas& c, int col, int row, Rgb colour) { c.rect(8 + col * 8, 8 + row * 8, 7, 7, colour); }

void arrowHead(Canvas& c, float x, float y, float angle, Rgb colour) {
    // Two strokes back from the tip, 35 degrees either side of the way back.
    constexpr float len = 11, spread = 0.6f;
    for (float side : {-spread, spread}) {
        const float a = angle + std::numbers::pi_v<float> + side;
        c.line(x, y, x + len * std::cos(a), y + len * std::sin(a), colour, 4);
    }
}

Canvas lineIcon() {
    Canvas c(S, S);
    // Cells stepping up and right as a line of tiles does.
    const int cells[][2] = {{0, 6}, {1, 5}, {2, 5}, {3, 4}, {4, 3}, {5, 2}, {5, 1}, {6, 0}};
    for (const auto& p : cells) cellAt(c, p[0], p[1], accent);
    cellAt(c, 0, 6, ink), cellAt(c, 6, 0, ink);  // the two ends, pressed and released
    return c;
}

Canvas rectangleIcon(bool filled) {
    Canvas c(S, S);
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 7; ++col) {
            const bool rim = row == 0 || row == 6 || col == 0 || col == 6;
            if (rim)
                cellAt(c, col, row, ink);
            else if (filled)
                cellAt(c, col, row, accent);
        }
    return c;
}

Canvas pickIcon() {
    Canvas c(S, S);
    // A dropper: its bulb up right, the glass tube down to the tip, a drop below the tip.
    c.disc(47, 17, 9, ink);
    c.line(40, 24, 18, 46, ink, 9);
    c.line(38, 26, 19, 45, {210, 230, 250}, 4);
    c.line(30, 34, 19, 45, accent, 4);  // what it drew up
    c.line(18, 46, 13, 51, ink, 3);
    c.disc(11, 58, 3.5f, accent);
    return c;
}

Canvas selectIcon() {
    Canvas c(S, S);
    c.rect(10, 10, 44, 44, soft);
    // Dashes round the edge.
    for (int i = 8; i < 56; i += 8) {
        c.rect(i, 8, 5, 3, ink), c.rect(i, 53, 5, 3, ink);
        c.rect(8, i, 3, 5, ink), c.rect(53, i, 3, 5, ink);
    }
    return c;
}

void sheet(Canvas& c, int x, int y, int w, int h, Rgb face) {
    c.rect(x, y, w, h, face);
    c.frame(x, y, w, h, ink);
    c.frame(x + 1, y + 1, w - 2, h - 2, ink);
    for (int ly = y + 10; ly < y + h - 6; ly += 8) c.rect(x + 7, ly, w - 14, 2, {150, 160, 175});
}

Canvas copyIcon() {
    Canvas c(S, S);
    sheet(c, 8, 6, 32, 38, {235, 238, 245});
    sheet(c, 24, 20, 32, 38, {210, 228, 250});
    return c;
}

Canvas cutIcon() {
    Canvas c(S, S);
    // Open scissors: two blades crossing at the pin, the finger rings below.
    c.line(22, 38, 44, 6, ink, 5);
    c.line(42, 38, 20, 6, ink, 5);
    c.ring(20, 48, 9, 4, accent);
    c.ring(44, 48, 9, 4, accent);
    c.disc(32, 24, 3, {230, 230, 236});
    return c;
}

Canvas pasteIcon() {
    Canvas c(S, S);
    // A clipboard holding a sheet.
    c.rect(10, 10, 44, 50, {176, 130, 84});
    c.frame(10, 10, 44, 50, ink);
    c.rect(16, 18, 32, 36, {245, 246, 250});
    for (int ly = 26; ly < 50; ly += 7) c.rect(21, ly, 22, 2, {150, 160, 175});
    c.rect(22, 5, 20, 10, ink);
    c.rect(26, 8, 12, 4, accent);
    return c;
}

Canvas rotateIcon() {
    Canvas c(S, S);
    // Three quarters of a circle, turning clockwise, with its arrow head.
    constexpr float cx = 32, cy = 34, r = 19;
    const float pi = std::numbers::pi_v<float>;
    float lastX = cx + r * std::cos(-0.5f * pi), lastY = cy + r * std::sin(-0.5f * pi);
    constexpr int steps = 40;
    for (int i = 1; i <= steps; ++i) {
        // From the top round through the right, the bottom and the left (y grows down).
        const float a = -0.5f * pi + 1.5f * pi * static_cast<float>(i) / steps;
        const float x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        c.line(lastX, lastY, x, y, ink, 5);
        lastX = x, lastY = y;
    }
    // At the end of the arc (the left, heading up): the way it goes is up.
    arrowHead(c, lastX, lastY - 2, -0.5f * pi, accent);
    c.disc(cx, cy, 4, accent);
    return c;
}

Canvas flipIcon() {
    Canvas c(S, S);
    // Two halves mirrored about a dashed line down the middle.
    for (int y = 6; y < 60; y += 8) c.rect(31, y, 3, 5, ink);
    for (int y = 0; y < 30; ++y) {
        const int half = y * 20 / 30;  // a triangle pointing out to each side
        c.rect(26 - half, 17 + y, half + 1, 1, ink);
        c.rect(38, 17 + y, half + 1, 1, accent);
    }
    return c;
}

Canvas placeIcon() {
    Canvas c(S, S);
    // A bold check mark: this goes down here.
    c.line(12, 34, 26, 48, {40, 150, 80}, 8);
    c.line(26, 48, 52, 16, {40, 150, 80}, 8);
    return c;
}

}  // namespace

Canvas toolIcon(int tool) {
    switch (tool) {
        case 0:
            return lineIcon();
        case 1:
            return rectangleIcon(false);
        case 2:
            return rectangleIcon(true);
        case 3:
            return pickIcon();
        case 4:
            return selectIcon();
        case 5:
            return copyIcon();
        case 6:
            return cutIcon();
        case 7:
            return pasteIcon();
        case 8:
            return rotateIcon();
        case 9:
            return flipIcon();
        default:
            return placeIcon();
    }
}

Canvas builderMark(bool erase, std::uint8_t sides) {
    Canvas c;
    constexpr int n = Canvas::cell, rim = 3;
    const Rgb fill = erase ? Rgb{235, 60, 60, 80} : Rgb{120, 190, 255, 55};
    const Rgb bright = erase ? Rgb{255, 200, 200, 240} : Rgb{255, 255, 255, 240};
    const Rgb dark = erase ? Rgb{120, 10, 10, 220} : Rgb{20, 50, 110, 220};
    c.fill(fill);
    // An edge where the neighbour on that side is no mark: a bright line inside a dark one,
    // so the rim reads on grass, water and walls alike. Picture y grows down: north is the top.
    const bool north = !(sides & engine::neighbour::N), south = !(sides & engine::neighbour::S);
    const bool east = !(sides & engine::neighbour::E), west = !(sides & engine::neighbour::W);
    for (int k = 0; k < rim; ++k) {
        const Rgb col = k == 0 ? dark : bright;
        if (north) c.rect(0, k, n, 1, col);
        if (south) c.rect(0, n - 1 - k, n, 1, col);
        if (west) c.rect(k, 0, 1, n, col);
        if (east) c.rect(n - 1 - k, 0, 1, n, col);
    }
    return c;
}

}  // namespace art::draw
