// Palette pictures of tiles that are hard to tell apart from above at palette size: doors and
// fences are shown from the front, as everyone draws them, while the map keeps its top-down
// pictures.
#include <cmath>

#include "art/ArtParts.h"

namespace art::draw {

namespace {

const Rgb stone{120, 118, 112}, stoneDark{78, 76, 72};
const Rgb wood{164, 110, 60}, woodDark{104, 66, 34}, woodLight{200, 146, 88};
const Rgb iron{150, 160, 176}, ironDark{84, 92, 108}, ironLight{206, 212, 222};
const Rgb brass{236, 200, 80}, passage{26, 22, 22};

// The stone doorway with a round arch, the space inside left for the leaf.
void doorway(Canvas& c) {
    c.rect(3, 6, N - 6, N - 6, stone);
    c.disc(N / 2.0f, 11, 13, stone);
    c.frame(3, 6, N - 6, N - 6, stoneDark);
    for (int y = 10; y < N; y += 6) c.rect(3, y, 3, 1, stoneDark), c.rect(N - 6, y + 3, 3, 1, stoneDark);
    c.rect(0, N - 2, N, 2, stoneDark);  // threshold
}

// Is (x, y) inside the arched opening?
bool inOpening(int x, int y) {
    const float cx = N / 2.0f - 0.5f, cy = 12;
    if (x < 7 || x > N - 8 || y >= N - 2) return false;
    if (y >= cy) return true;
    return std::hypot(x - cx, y - cy) <= 9.5f;
}

}  // namespace

Canvas doorIcon(bool leftHinge, bool metal, bool open) {
    Canvas c;
    doorway(c);
    const Rgb leaf = metal ? iron : wood, edge = metal ? ironDark : woodDark, light = metal ? ironLight : woodLight;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            if (!inOpening(x, y)) continue;
            if (open) {
                c.set(x, y, passage);
                continue;
            }
            // Planks or plates, each with a lit edge.
            const int col = (x - 7) % 5;
            c.set(x, y, metal ? ((y % 7 == 0) ? edge : leaf) : (col == 0 ? edge : col == 1 ? light : leaf));
        }
    const int hingeX = leftHinge ? 7 : N - 11;
    const int knobX = leftHinge ? N - 11 : 9;
    if (!open) {
        // Straps from the hinge side and a brass knob on the other: a door, and which way it opens.
        for (int y : {11, 23}) c.rect(leftHinge ? 7 : 13, y, 12, 2, metal ? ironDark : Rgb{60, 56, 52});
        c.rect(hingeX, 10, 4, 4, {50, 48, 46});
        c.rect(hingeX, 22, 4, 4, {50, 48, 46});
        c.disc(knobX + 1.5f, 19, 2, brass);
        c.px(knobX + 1, 18, {255, 240, 170});
    } else {
        // The leaf swung in, seen edge-on against its hinge side.
        const int x = leftHinge ? 7 : N - 12;
        c.rect(x, 8, 5, N - 10, leaf);
        c.frame(x, 8, 5, N - 10, edge);
        c.disc(leftHinge ? x + 3.5f : x + 1.5f, 19, 1.2f, brass);
    }
    c.dropShadow(1, 1, 70);
    return c;
}

Canvas fenceIcon() {
    Canvas c;
    auto post = [&](int x) {
        c.rect(x, 7, 5, N - 9, woodDark);
        c.rect(x + 1, 7, 3, N - 10, wood);
        c.rect(x + 1, 7, 1, N - 10, woodLight);
        // A pointed top.
        c.rect(x + 1, 5, 3, 2, wood);
        c.px(x + 2, 4, woodLight);
    };
    auto rail = [&](int y) {
        c.rect(0, y, N, 4, woodDark);
        c.rect(0, y, N, 3, wood);
        c.rect(0, y, N, 1, woodLight);
    };
    rail(11);
    rail(20);
    for (int x : {2, 14, 25}) post(x);
    c.rect(0, N - 2, N, 2, {70, 110, 50, 160});  // the grass it stands in
    c.dropShadow(1, 1, 80);
    return c;
}

}  // namespace art::draw
