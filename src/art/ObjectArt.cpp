// Things standing on the ground: plants, furniture, stonework and doors. They lie on the
// collider layer over the floor, so their backgrounds stay clear and each casts a shadow.
#include <cmath>

#include "art/ArtParts.h"

namespace art::draw {

namespace {

const Rgb leaf{54, 120, 52}, leafLight{92, 160, 70}, leafDark{34, 84, 40};
const Rgb bark{104, 70, 44}, woodC{156, 104, 58}, woodDark{108, 70, 38};
const Rgb stone{150, 148, 140}, stoneDark{98, 96, 92};

// Nine fronds fan out from (16, 24), at angles from -2.6 to 2.6 radians in steps of 0.65. Their
// tips lie on an ellipse around (16, 20), and since y grows downwards a negative sine points up: i
// = 2 gives -1.3 and a tip near (19, 5), while i = 4 gives 0 and a tip at (29, 20).
Canvas frondBush() {
    Canvas c;
    for (int i = 0; i < 9; ++i) {
        const float a = -2.6f + i * 0.65f;
        c.line(16, 24, 16 + std::cos(a) * 13, 24 + std::sin(a) * 15 - 4, i % 2 ? leaf : leafLight, 3);
    }
    // Drawn after the fronds so that it hides the point where they meet.
    c.disc(16, 22, 5, leafDark);
    c.dropShadow();
    return c;
}

// Leaves the shadow to the caller, so that twoTrees can merge two trees first and cast one shadow
// for both. The trunk is drawn first and the crown covers its top: with cy 13 and r 11 the trunk
// spans rows 13 to 25 and the crown ends near row 24, so only the foot stays in view.
Canvas roundTree(float cx, float cy, float r, std::uint32_t seed) {
    Canvas c;
    c.rect(static_cast<int>(cx) - 2, static_cast<int>(cy), 4, static_cast<int>(r) + 2, bark);
    c.disc(cx, cy, r, leafDark);
    c.disc(cx - r * 0.2f, cy - r * 0.2f, r * 0.8f, leaf);
    c.disc(cx - r * 0.35f, cy - r * 0.4f, r * 0.4f, leafLight);
    c.speckle(seed, 0.08f, leafDark, static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(2 * r),
              static_cast<int>(2 * r));
    return c;
}

// The tall trees are drawn eight pixels taller than a cell: the cell shows the lower part,
// the top reaches into the cell above (drawn there on the ground, see GroundBlend.cpp).
constexpr int treeReach = 8;

Canvas tallTree(int code) {
    Canvas c(N, N + treeReach);
    if (code == 38) {
        const float cx = 16, cy = 15, r = 13;
        c.rect(14, 15, 4, 23, bark);
        c.disc(cx, cy, r, leafDark);
        c.disc(cx - r * 0.2f, cy - r * 0.2f, r * 0.8f, leaf);
        c.disc(cx - r * 0.35f, cy - r * 0.4f, r * 0.4f, leafLight);
        c.speckle(38, 0.08f, leafDark, 3, 2, 26, 26);
    } else {
        c.rect(14, 31, 4, 8, bark);
        for (int tier = 0; tier < 3; ++tier) {
            const int top = tier * 9, bottom = 14 + tier * 8, half = 6 + tier * 3;
            for (int y = top; y < bottom; ++y) {
                const int w = (y - top) * half / (bottom - top) + 1;
                c.rect(16 - w, y, 2 * w, 1, y % 3 ? Rgb{40, 104, 58} : Rgb{30, 84, 48});
                c.px(16 - w, y, {70, 140, 80});
            }
        }
    }
    c.dropShadow();
    return c;
}

// Rows y0 .. y0 + h - 1 of a picture, placed at row `at` of a cell-sized one.
Canvas rowsOf(const Canvas& from, int y0, int h, int at) {
    Canvas c;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < N; ++x) c.set(x, at + y, from.get(x, y0 + y));
    return c;
}

Canvas twoTrees() {
    Canvas a = roundTree(10, 12, 8, 77);
    Canvas b = roundTree(22, 18, 9, 78);
    // The second tree goes over the first and so stands in front. This needs px to keep the pixel
    // below wherever b is clear; a plain overwrite would wipe out the first tree.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) a.px(x, y, b.get(x, y));
    // Cast only after the merge, because a shadow already on b would be copied over the first
    // tree.
    a.dropShadow();
    return a;
}

Canvas well() {
    Canvas c;
    c.disc(16, 16, 14, stoneDark);
    c.disc(16, 16, 12.5f, stone);
    // Eight joints about 45 degrees (0.785 radians) apart cut the ring into blocks. Each runs from
    // radius 9.5 to 13, across the light stone and into the dark rim, and stays clear of the
    // water's radius of 8.5.
    for (int k = 0; k < 8; ++k) {
        const float a = k * 0.785f;
        c.line(16 + std::cos(a) * 9.5f, 16 + std::sin(a) * 9.5f, 16 + std::cos(a) * 13, 16 + std::sin(a) * 13,
               stoneDark);
    }
    c.disc(16, 16, 8.5f, {20, 30, 50});
    c.disc(15, 15, 5, {30, 60, 100});
    c.dropShadow();
    return c;
}

// The shaft and the map of its broken top share the left edge x = 9 and a width of 14, and the
// map's three rows fill 5 to 7, right above the shaft's first row 8. Move or resize one and the
// other must follow, or the break comes loose.
Canvas brokenColumn() {
    Canvas c;
    c.rect(5, 20, 22, 9, stoneDark);
    c.rect(6, 20, 20, 7, stone);
    c.rect(9, 8, 14, 13, {176, 174, 164});
    for (int x = 11; x < 22; x += 3) c.rect(x, 9, 1, 12, {140, 138, 130});
    // The jagged break at the top.
    c.pixelMap(9, 5, {"..##..#.....##", ".####.##.#.###", "##############"}, "#", {{176, 174, 164}});
    c.dropShadow();
    return c;
}

// A bed seen from above, head at the top; part 1 is the head end, part 2 the foot end.
Canvas bedPart(bool head, bool decrepit) {
    // Each half runs right up to the cell edge where the other joins: the head end starts at row 2
    // and reaches the bottom edge, the foot end starts at row 0 and stops two rows short. With the
    // head's cell directly above the foot's, frame and sheet carry on across the seam.
    Canvas c;
    const Rgb frameC = decrepit ? Rgb{96, 80, 64} : woodDark;
    const Rgb sheet = decrepit ? Rgb{150, 140, 110} : Rgb{70, 110, 190};
    const int top = head ? 2 : 0, bottom = head ? N : N - 2;
    c.rect(3, top, 26, bottom - top, frameC);
    // The 2 taken off the height leaves a strip of frame at the closed end only; at the seam the
    // sheet touches the cell edge.
    c.rect(5, top + (head ? 2 : 0), 22, bottom - top - 2, sheet);
    if (head) {
        c.rect(3, 2, 26, 3, shade(frameC, 0.8f));
        c.rect(8, 6, 16, 7, {240, 238, 230});  // pillow
        c.rect(5, 16, 22, 2, shade(sheet, 1.25f));
    } else {
        c.rect(3, N - 4, 26, 3, shade(frameC, 0.8f));
    }
    if (decrepit) {
        c.speckle(52, 0.1f, {110, 100, 80}, 5, top, 22, bottom - top);
        c.line(8, 12, 20, 22, {120, 110, 90});
        c.rect(14, 8, 4, 3, {70, 60, 50});  // a hole
    }
    c.dropShadow();
    return c;
}

Canvas decrepitBed() {
    // A whole small bed in one cell, torn and sagging.
    Canvas c;
    c.rect(4, 3, 24, 27, {96, 80, 64});
    c.rect(6, 10, 20, 18, {150, 140, 110});
    c.rect(8, 5, 16, 5, {200, 196, 180});
    c.speckle(520, 0.12f, {110, 100, 80}, 6, 10, 20, 18);
    c.line(7, 14, 24, 26, {118, 106, 86});
    c.rect(16, 18, 5, 3, {60, 50, 42});
    c.dropShadow();
    return c;
}

Canvas chair() {
    Canvas c;
    c.rect(8, 4, 16, 5, woodDark);  // back
    c.rect(8, 9, 16, 15, woodC);    // seat
    c.frame(8, 9, 16, 15, woodDark);
    c.rect(8, 24, 3, 5, woodDark), c.rect(21, 24, 3, 5, woodDark);
    c.dropShadow();
    return c;
}

Canvas table() {
    Canvas c;
    c.rect(2, 5, 28, 20, woodC);
    c.frame(2, 5, 28, 20, woodDark);
    for (int y = 9; y < 25; y += 5) c.rect(3, y, 26, 1, shade(woodC, 0.85f));
    c.rect(3, 25, 3, 5, woodDark), c.rect(26, 25, 3, 5, woodDark);
    c.disc(20, 12, 3, {230, 230, 230});  // a plate
    c.dropShadow();
    return c;
}

Canvas drawer() {
    Canvas c;
    c.rect(4, 3, 24, 27, woodDark);
    // Fronts 7 rows high at a pitch of 8 leave one dark row of the body between them: 5 to 11, 13
    // to 19 and 21 to 27.
    for (int k = 0; k < 3; ++k) {
        c.rect(6, 5 + k * 8, 20, 7, woodC);
        c.rect(14, 8 + k * 8, 4, 2, {220, 190, 90});  // handle
    }
    c.dropShadow();
    return c;
}

Canvas wingStatue() {
    Canvas c;
    const Rgb marble{214, 212, 204}, vein{170, 168, 162};
    c.rect(9, 24, 14, 6, stoneDark);
    c.rect(13, 10, 6, 15, marble);
    c.disc(16, 8, 3.5f, marble);
    // Spread wings.
    for (int k = 0; k < 5; ++k) {
        // The tips lie on rows 4, 7, 10, 13 and 16. The next line mirrors this one, so the two
        // must change together to keep the wings even.
        c.line(13, 13, 3, 4 + k * 3, k % 2 ? vein : marble, 2);
        c.line(18, 13, 28, 4 + k * 3, k % 2 ? vein : marble, 2);
    }
    c.dropShadow();
    return c;
}

Canvas smallRocks() {
    Canvas c;
    // Each row holds centre x, centre y and radius. The radius must stay above 1.2, which is taken
    // off for the lighter disc.
    const float rocks[][3] = {{10, 20, 5}, {20, 14, 6}, {22, 24, 3.5f}, {8, 10, 3}};
    for (auto& r : rocks) {
        c.disc(r[0], r[1], r[2], stoneDark);
        c.disc(r[0] - 1, r[1] - 1, r[2] - 1.2f, stone);
        c.px(static_cast<int>(r[0] - r[2] / 2), static_cast<int>(r[1] - r[2] / 2), {200, 198, 190});
    }
    c.dropShadow();
    return c;
}

Canvas pottery() {
    Canvas c;
    const Rgb clay{186, 100, 60}, clayDark{130, 66, 40};
    c.ellipse(16, 19, 10, 10, clayDark);
    c.ellipse(15, 18, 9, 9, clay);
    c.rect(11, 5, 10, 5, clayDark);
    c.rect(12, 5, 8, 4, clay);
    c.rect(8, 17, 16, 2, {230, 200, 140});  // painted band
    c.disc(12, 14, 2, {220, 140, 100});
    c.dropShadow();
    return c;
}

// Doors seen from above across the cell: a closed leaf fills the doorway; an open leaf
// stands swung against its hinge side and the dark passage shows.
Canvas door(bool leftHinge, bool metal, bool open) {
    Canvas c;
    const Rgb jamb{90, 88, 84};
    const Rgb leafC = metal ? Rgb{150, 160, 176} : woodC;
    const Rgb leafEdge = metal ? Rgb{90, 98, 112} : woodDark;
    c.rect(0, 10, 4, 12, jamb);
    c.rect(N - 4, 10, 4, 12, jamb);
    if (!open) {
        c.rect(4, 12, N - 8, 8, leafC);
        c.frame(4, 12, N - 8, 8, leafEdge);
        if (metal)
            for (int x = 7; x < N - 6; x += 5) c.px(x, 15, {210, 216, 226}), c.px(x, 16, {70, 76, 88});
        else
            for (int x = 9; x < N - 6; x += 5) c.rect(x, 13, 1, 6, shade(woodC, 0.8f));
        // Hinges on one side, the handle on the other: which way the door will swing.
        const int hinge = leftHinge ? 4 : N - 8;
        c.rect(hinge, 11, 4, 10, {60, 60, 66});
        c.rect(hinge + 1, 12, 2, 2, {170, 170, 176}), c.rect(hinge + 1, 18, 2, 2, {170, 170, 176});
        // The handle keeps three columns from the free edge on either side: with N at 32 the leaf
        // covers columns 4 to 27, and the handle 22 to 24 or 7 to 9.
        const int knob = leftHinge ? N - 10 : 7;
        c.rect(knob, 13, 3, 6, {230, 200, 80});
    } else {
        c.rect(4, 12, N - 8, 8, {30, 26, 24});  // the open passage
        const int x = leftHinge ? 4 : N - 10;
        c.rect(x, 20, 6, 11, leafC);
        c.frame(x, 20, 6, 11, leafEdge);
        // Swing arc on the floor, so open reads at a glance.
        for (int k = 0; k < 10; ++k) {
            // Ten dots sweep from 0 to about 81 degrees. With a left hinge they start at (26, 20),
            // near the free end of the closed leaf, and finish at (7, 29), near the tip of the
            // open one; a right hinge mirrors x.
            const float a = k * 0.157f;
            const float ax = leftHinge ? 4 + std::cos(a) * 22 : N - 4 - std::cos(a) * 22;
            c.px(static_cast<int>(ax), static_cast<int>(20 + std::sin(a) * 10), {250, 250, 250, 120});
        }
    }
    c.dropShadow(1, 1, 70);
    return c;
}

}  // namespace

std::optional<Canvas> objectTile(int code) {
    switch (code) {
        case 20:
            return frondBush();
        case 30:
            return rowsOf(tallTree(30), treeReach, N, 0);
        case 31:
            return well();
        case 38:
            return rowsOf(tallTree(38), treeReach, N, 0);
        case 39:
            return brokenColumn();
        case 45:
            return bedPart(true, false);
        case 46:
            return chair();
        case 47:
            return wingStatue();
        case 52:
            return decrepitBed();
        case 53:
            return bedPart(false, false);
        case 54:
            return table();
        case 55:
            return drawer();
        case 58:
            return smallRocks();
        case 77:
            return twoTrees();
        case 100:
            return door(true, false, false);
        case 103:
            return door(true, false, true);
        case 104:
            return door(true, true, false);
        case 107:
            return door(true, true, true);
        case 112:
            return pottery();
        case 123:
            return fireplace(0, 0, 1);
        case 130:
            return door(false, false, false);
        case 133:
            return door(false, false, true);
        case 134:
            return door(false, true, false);
        case 137:
            return door(false, true, true);
        default:
            return std::nullopt;
    }
}

std::optional<Canvas> tallTop(int code) {
    if (code != 30 && code != 38) return std::nullopt;
    return rowsOf(tallTree(code), 0, treeReach, N - treeReach);
}

Canvas tallTreeIcon(int code) {
    // The whole tree squeezed into a cell, for the palette.
    const Canvas tall = tallTree(code);
    Canvas c;
    constexpr int margin = 3;
    for (int y = 0; y < N; ++y)
        for (int x = margin; x < N - margin; ++x)
            c.set(x, y, tall.get((x - margin) * N / (N - 2 * margin), y * (N + treeReach) / N));
    return c;
}

std::optional<Canvas> markerTile(int code) {
    Canvas c;
    switch (code) {
        case 50:  // a doorway into nothing
            c.rect(4, 2, 24, 28, {60, 50, 44});
            c.rect(7, 5, 18, 25, {6, 4, 10});
            c.speckle(50, 0.04f, {80, 40, 120}, 7, 5, 18, 25);
            return c;
        case 996:  // the world's rim
            c.fill({120, 20, 20, 200});
            // Stripes shift N to the right on their way down, so they start a whole cell to the
            // left; starting at 0 would leave the lower left half bare. The one from k = -24
            // enters the left edge at row 24.
            for (int k = -N; k < N; k += 8) c.line(k, 0, k + N, N, {250, 220, 60, 230}, 3);
            return c;
        case 997:
        case 998:
        case 999: {
            // Erasers of the three placement groups on the group's colour (ground green,
            // collider orange, cliff brown), with one, two or three dots.
            const Rgb group[] = {{70, 150, 70}, {220, 130, 40}, {130, 90, 60}};
            // Code 999 gives 0, green with one dot, and 997 gives 2, brown with three.
            const int g = 999 - code;
            c.fill(group[g]);
            c.frame(0, 0, N, N, shade(group[g], 0.6f));
            const Canvas eraser = eraserIcon();
            for (int y = 0; y < N; ++y)
                for (int x = 0; x < N; ++x) c.px(x, y, eraser.get(x, y));
            for (int k = 0; k <= g; ++k) c.disc(6 + k * 7, 5, 2.5f, {250, 250, 250});
            return c;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace art::draw
