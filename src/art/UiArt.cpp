// The avatar and the UI pieces. All are white or near white where colour goes, so the game's
// tints (player colours, button looks) come through true.
#include <algorithm>
#include <cmath>

#include "art/ArtParts.h"

namespace art::draw {

Canvas avatar() {
    Canvas c;
    // Its shadow is a picture of its own (avatarShadow), cast on the world beneath.
    c.disc(16, 16, 12, {200, 200, 208});                                     // outline
    c.disc(16, 16, 11, {250, 250, 252});                                     // body
    c.disc(13, 12, 5, {255, 255, 255});                                      // sheen
    c.disc(12, 15, 1.8f, {30, 30, 40}), c.disc(20, 15, 1.8f, {30, 30, 40});  // eyes
    c.line(13, 21, 19, 21, {120, 110, 120});                                 // a small smile
    return c;
}

Canvas avatarShadow() {
    Canvas c;
    for (int y = 0; y < Canvas::cell; ++y)
        for (int x = 0; x < Canvas::cell; ++x) {
            const float d = std::hypot((x + 0.5f - 16) / 13, (y + 0.5f - 16) / 7);
            if (d < 1) c.set(x, y, {10, 10, 20, static_cast<int>(110 * std::min(1.0f, (1 - d) * 2.5f))});
        }
    return c;
}

Canvas avatarWading() {
    // The body down to the water line; below it the water hides the rest.
    Canvas c = avatar();
    constexpr int waterLine = 19;
    for (int y = waterLine; y < Canvas::cell; ++y)
        for (int x = 0; x < Canvas::cell; ++x) c.set(x, y, {0, 0, 0, 0});
    for (int x = 0; x < Canvas::cell; ++x)
        if (c.get(x, waterLine - 1).a > 0) c.set(x, waterLine - 1, {214, 222, 236});
    return c;
}

Canvas ripple(int frame, int frameCount) {
    // Two rings on the water round the avatar's waist, growing and fading as they go.
    Canvas c;
    for (int k = 0; k < 2; ++k) {
        const float t = std::fmod(static_cast<float>(frame) / frameCount + k * 0.5f, 1.0f);
        const float rx = 10 + t * 5, ry = 3.5f + t * 2;
        const int alpha = static_cast<int>(235 * (1 - t * 0.8f));
        for (int y = 0; y < Canvas::cell; ++y)
            for (int x = 0; x < Canvas::cell; ++x) {
                const float d = std::hypot((x + 0.5f - 16) / rx, (y + 0.5f - 19) / ry);
                if (std::abs(d - 1) < 0.16f) c.px(x, y, {236, 246, 255, alpha});
            }
    }
    return c;
}

Canvas avatarLeaning(int side) {
    // Sliding: the body leans over towards `side` (-1 left, 1 right, 0 straight down the slope,
    // leaning back), its top carried further than its foot.
    const Canvas upright = avatar();
    Canvas c;
    for (int y = 0; y < Canvas::cell; ++y)
        for (int x = 0; x < Canvas::cell; ++x) {
            const float lift = (Canvas::cell - y) / static_cast<float>(Canvas::cell);
            const int sx = x - static_cast<int>(std::lround(side * lift * 5));
            const int sy = side == 0 ? 16 + static_cast<int>(std::lround((y - 16) * 1.12f)) : y;
            c.set(x, y, upright.get(sx, sy));
        }
    return c;
}

Canvas facingMarker() {
    Canvas c;
    // Four corner marks, white inside a dark rim so they read on grass, sand and water alike.
    constexpr int n = Canvas::cell, margin = 2, arm = 9, width = 3;
    const Rgb rim{30, 30, 40, 200}, mark{255, 255, 255, 235};
    for (int grow : {1, 0}) {
        const Rgb col = grow ? rim : mark;
        for (bool right : {false, true})
            for (bool top : {false, true}) {
                const int x = right ? n - margin - arm : margin, y = top ? n - margin - arm : margin;
                const int xw = right ? n - margin - width : margin, yw = top ? n - margin - width : margin;
                c.rect(x - grow, yw - grow, arm + 2 * grow, width + 2 * grow, col);  // the arm along x
                c.rect(xw - grow, y - grow, width + 2 * grow, arm + 2 * grow, col);  // the arm along y
            }
    }
    return c;
}

Canvas roundedPanel() {
    constexpr int n = 64, r = 14;
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float cx = std::clamp(x + 0.5f, static_cast<float>(r), static_cast<float>(n - r));
            const float cy = std::clamp(y + 0.5f, static_cast<float>(r), static_cast<float>(n - r));
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            const float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f);  // soft edge
            if (cover > 0) c.set(x, y, {255, 255, 255, static_cast<int>(cover * 255)});
        }
    return c;
}

Canvas circle() {
    constexpr int n = 64;
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f);
            const float cover = std::clamp(n / 2.0f - d, 0.0f, 1.0f);
            if (cover > 0) c.set(x, y, {255, 255, 255, static_cast<int>(cover * 255)});
        }
    return c;
}

Canvas eraserIcon() {
    Canvas c;
    // A tilted rubber: pink body, white sleeve.
    for (int k = 0; k < 10; ++k) {
        c.line(6 + k, 18 - k, 16 + k, 28 - k, k < 5 ? Rgb{240, 130, 150} : Rgb{240, 240, 245}, 1);
        c.line(7 + k, 18 - k, 17 + k, 28 - k, k < 5 ? Rgb{240, 130, 150} : Rgb{240, 240, 245}, 1);
    }
    c.line(6, 18, 16, 8, {120, 60, 80});
    c.line(16, 28, 26, 18, {120, 60, 80});
    c.line(5, 29, 27, 29, {200, 200, 210});
    return c;
}

Canvas eraserIcon(int group) {
    Canvas c;
    if (group == 1) {
        // What it rubs out: ground and water.
        c.rect(2, 15, 28, 8, {96, 164, 72});
        c.rect(2, 23, 28, 7, {62, 122, 204});
        c.line(6, 26, 12, 26, {170, 210, 245});
        c.line(18, 27, 24, 27, {170, 210, 245});
    } else {
        // What it rubs out: walls, things and cliffs (a grey brick wall).
        c.rect(2, 15, 28, 15, {150, 150, 158});
        for (int y : {19, 24, 29}) c.line(2, y, 29, y, {95, 95, 104});
        for (int row = 0; row < 3; ++row)
            for (int x = (row % 2) ? 6 : 12; x < 30; x += 12) c.line(x, 15 + row * 5, x, 18 + row * 5, {95, 95, 104});
    }
    c.blit(eraserIcon(), 0, -4);
    return c;
}

Canvas dropdownArrow() {
    Canvas c;
    // A chevron pointing down, white for the text colour to tint.
    c.line(7, 12, 16, 21, {255, 255, 255}, 4);
    c.line(16, 21, 25, 12, {255, 255, 255}, 4);
    return c;
}

Canvas progressRing(int step, int steps) {
    constexpr int n = 128;
    // The band, and a thin dark rim on both of its sides so it shows on sand and snow-white
    // floors as well as on grass and water.
    constexpr float outer = 61, inner = 45, rim = 3;
    Canvas c(n, n);
    const float filled = static_cast<float>(step) / static_cast<float>(steps);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
            const float d = std::hypot(dx, dy);
            const float cover = std::clamp(std::min(outer - d, d - inner) + 0.5f, 0.0f, 1.0f);
            if (cover <= 0) continue;
            const bool edge = d > outer - rim || d < inner + rim;
            // Clockwise from the top: the share of the turn this pixel lies at.
            const float turn = std::fmod(std::atan2(dx, -dy) / (2 * 3.14159265f) + 1.0f, 1.0f);
            const bool done = turn < filled;
            Rgb px = edge ? Rgb{20, 22, 28, 200} : done ? Rgb{255, 250, 235, 255} : Rgb{40, 40, 50, 110};
            px.a = static_cast<int>(cover * static_cast<float>(px.a));
            c.set(x, y, px);
        }
    return c;
}

}  // namespace art::draw
