// The nineteen crops: one shared plant drawn by growth stage (a seed mound, a sprout, a young
// plant, a budding plant, a ripe plant showing its fruit) and the harvested product, each in
// the crop's own shape and colour so a field of mixed crops reads at a glance.
#include <cmath>

#include "art/ArtParts.h"

namespace art::draw {

namespace {

enum class Habit { Root, Bush, Grain, Flower, Vine, Spiky };

struct CropLook {
    int base;
    Habit habit;
    Rgb fruit;
    Rgb fruitDark;
};

const CropLook crops[] = {
    {280, Habit::Root, {236, 226, 236}, {170, 70, 150}},    // turnip
    {292, Habit::Bush, {222, 48, 40}, {150, 24, 20}},       // tomato
    {298, Habit::Bush, {96, 40, 120}, {56, 20, 76}},        // eggplant
    {304, Habit::Spiky, {232, 180, 50}, {160, 110, 30}},    // pineapple
    {310, Habit::Grain, {226, 196, 96}, {170, 136, 56}},    // wheat
    {316, Habit::Root, {150, 30, 70}, {90, 16, 40}},        // beet
    {322, Habit::Root, {190, 150, 96}, {130, 96, 56}},      // potato
    {328, Habit::Vine, {236, 130, 30}, {170, 80, 16}},      // pumpkin
    {334, Habit::Grain, {250, 210, 60}, {200, 150, 30}},    // corn
    {340, Habit::Flower, {200, 20, 96}, {120, 10, 50}},     // rose
    {346, Habit::Flower, {250, 120, 170}, {190, 60, 110}},  // tulip
    {352, Habit::Vine, {60, 150, 60}, {30, 90, 34}},        // watermelon
    {358, Habit::Vine, {200, 226, 140}, {140, 170, 90}},    // honeydewMelon
    {364, Habit::Grain, {240, 236, 210}, {190, 180, 140}},  // rice
    {370, Habit::Bush, {120, 60, 160}, {70, 30, 100}},      // grapes
    {376, Habit::Root, {150, 100, 60}, {100, 64, 36}},      // cassava
    {382, Habit::Bush, {110, 62, 30}, {60, 34, 18}},        // coffee
    {388, Habit::Bush, {70, 110, 40}, {40, 66, 24}},        // avocado
    {394, Habit::Flower, {250, 210, 30}, {120, 70, 20}},    // sunflower
};

const Rgb soil{110, 74, 46}, soilDark{80, 52, 32};
const Rgb stem{70, 140, 50}, leafC{84, 164, 60}, leafDarkC{50, 110, 40};

void mound(Canvas& c) {
    c.ellipse(16, 26, 12, 4, soilDark);
    c.ellipse(16, 25, 11, 3, soil);
}

void leafPair(Canvas& c, float x, float y, float len) {
    c.line(x, y, x - len, y - len * 0.6f, leafC, 2);
    c.line(x, y, x + len, y - len * 0.6f, leafDarkC, 2);
}

void fruit(Canvas& c, const CropLook& k, float x, float y, float r) {
    c.disc(x, y, r, k.fruitDark);
    c.disc(x - r * 0.15f, y - r * 0.15f, r * 0.8f, k.fruit);
    c.px(static_cast<int>(x - r * 0.4f), static_cast<int>(y - r * 0.4f), shade(k.fruit, 1.4f));
}

// Stage 2..4: the growing plant in the crop's habit.
void plant(Canvas& c, const CropLook& k, int stage) {
    const float h = 6.0f + stage * 4.5f;  // height above the mound
    const float top = 24 - h;
    switch (k.habit) {
        case Habit::Grain:
            for (int s = -1; s <= 1; ++s) {
                c.line(16 + s * 5, 24, 16 + s * 6, top + std::abs(s) * 2, stem, 1);
                if (stage >= 3)
                    c.rect(15 + s * 6, static_cast<int>(top + std::abs(s) * 2), 3, stage == 4 ? 7 : 4,
                           stage == 4 ? k.fruit : leafC);
            }
            break;
        case Habit::Flower:
            c.line(16, 24, 16, top, stem, 2);
            leafPair(c, 16, 20, 4 + stage);
            if (stage == 3) c.disc(16, top, 2.5f, leafDarkC);
            if (stage == 4) {
                for (int p = 0; p < 6; ++p)
                    c.disc(16 + std::cos(p * 1.05f) * 3.5f, top + std::sin(p * 1.05f) * 3.5f, 2.5f, k.fruit);
                c.disc(16, top, 2, k.fruitDark);
            }
            break;
        case Habit::Vine:
            for (int v = 0; v < stage; ++v) {
                const float a = v * 2.1f;
                c.line(16, 24, 16 + std::cos(a) * (6 + stage * 2), 22 + std::sin(a) * 5, stem, 1);
                c.disc(16 + std::cos(a) * (6 + stage * 2), 22 + std::sin(a) * 5, 2.5f, leafC);
            }
            if (stage == 3) fruit(c, k, 21, 22, 2.5f);
            if (stage == 4) fruit(c, k, 19, 19, 6);
            break;
        case Habit::Spiky:
            for (int s = -2; s <= 2; ++s) c.line(16, 24, 16 + s * 3, top + std::abs(s) * 2, leafDarkC, 2);
            if (stage >= 3) fruit(c, k, 16, 17, stage == 4 ? 5.5f : 3);
            if (stage == 4) c.line(16, 12, 16, 6, leafC, 2);
            break;
        case Habit::Root:
            for (int s = -1; s <= 1; ++s) c.line(16, 23, 16 + s * (2 + stage), top + 2, s ? leafC : leafDarkC, 2);
            if (stage == 4) {
                c.disc(16, 23, 4.5f, k.fruitDark);  // the root's shoulder peeking out
                c.disc(15.5f, 22.5f, 3.5f, k.fruit);
            }
            break;
        case Habit::Bush:
            c.line(16, 24, 16, top + 2, stem, 2);
            c.disc(16, top + 5, 3.0f + stage * 1.5f, leafDarkC);
            c.disc(15, top + 4, 2.0f + stage * 1.4f, leafC);
            if (stage == 3) c.disc(12, top + 6, 1.5f, {250, 250, 240});  // blossom
            if (stage == 4)
                for (int f = 0; f < 3; ++f) fruit(c, k, 11 + f * 5, top + 6 + (f % 2) * 3, 2.6f);
            break;
    }
}

// A little painted stake by every growing crop, in the colours of its harvest, so young
// plants that all start as a sprout can still be told apart.
void stake(Canvas& c, const CropLook& k) {
    c.rect(26, 17, 2, 12, {120, 84, 48});
    c.rect(21, 11, 11, 8, k.fruitDark);
    c.rect(22, 12, 9, 6, k.fruit);
}

Canvas cropStage(const CropLook& k, int stage) {
    Canvas c;
    mound(c);
    stake(c, k);
    if (stage == 0) {
        for (int s = 0; s < 4; ++s) c.px(10 + s * 4, 25 - (s % 2), {230, 210, 150});
    } else if (stage == 1) {
        c.line(16, 25, 16, 19, stem, 1);
        leafPair(c, 16, 19, 3);
    } else {
        plant(c, k, stage);
    }
    c.dropShadow(1, 1, 60);
    return c;
}

// The harvest: the crop's fruit large in a little woven basket.
Canvas product(const CropLook& k) {
    Canvas c;
    c.rect(5, 20, 22, 9, {170, 120, 60});
    for (int x = 6; x < 27; x += 3) c.rect(x, 20, 1, 9, {130, 88, 44});
    c.rect(5, 19, 22, 2, {196, 146, 80});
    switch (k.habit) {
        case Habit::Grain:
            for (int s = 0; s < 5; ++s) c.rect(8 + s * 3, 5, 3, 15, s % 2 ? k.fruit : k.fruitDark);
            break;
        case Habit::Flower:
            for (int f = 0; f < 3; ++f) {
                const float x = 10 + f * 6, y = 10 + (f % 2) * 3;
                for (int p = 0; p < 5; ++p)
                    c.disc(x + std::cos(p * 1.26f) * 3, y + std::sin(p * 1.26f) * 3, 2.2f, k.fruit);
                c.disc(x, y, 1.5f, k.fruitDark);
            }
            break;
        default:
            fruit(c, k, 11, 15, 5);
            fruit(c, k, 21, 15, 5);
            fruit(c, k, 16, 10, 5);
            if (k.habit == Habit::Spiky) c.line(16, 5, 16, 1, leafC, 2);
            if (k.habit == Habit::Root) c.line(16, 6, 14, 1, leafC, 2);
            break;
    }
    c.dropShadow(1, 1, 70);
    return c;
}

}  // namespace

std::optional<Canvas> cropTile(int code) {
    for (const CropLook& k : crops) {
        const int offset = code - k.base;
        if (offset < 0 || offset > 5) continue;
        return offset == 0 ? product(k) : cropStage(k, offset - 1);
    }
    return std::nullopt;
}

}  // namespace art::draw
