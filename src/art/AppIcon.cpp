/*
 * Composes a small square picture from the tile drawings, rounds its corners and exports it as a
 * bitmap or as SVG. Both exports read one canvas, which is drawn on first use and then kept. A
 * bitmap is first blown up by a whole factor and, where that misses the wanted size, averaged
 * down; the SVG is written straight from the runs of equal pixels.
 */
#include "art/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "art/ArtParts.h"

namespace art {

namespace {

// Tile codes of the pieces (the catalogue's numbers; art does not depend on the game).
constexpr int grass = 11, floweryGrass = 12, water = 13, roundTree = 38, ripePumpkin = 333;

// A code without a picture becomes a blank canvas, which is fully transparent, so blitting it
// changes nothing.
Canvas tile(std::optional<Canvas> picture) { return picture ? *picture : Canvas(); }

Canvas garden() {
    constexpr int n = Canvas::cell;
    // The layout counts on the base size being two cells a side: four ground tiles cover it
    // exactly.
    Canvas c(appIconBaseSize, appIconBaseSize);
    c.blit(tile(draw::groundTile(floweryGrass)), 0, 0);
    c.blit(tile(draw::groundTile(grass)), n, 0);
    c.blit(tile(draw::groundTile(water)), 0, n);
    c.blit(tile(draw::groundTile(grass)), n, n);
    // Pieces blend over what is already there, so the ground comes first and the avatar last. The
    // tree's top four rows and the pumpkin's last two columns fall outside and are dropped.
    c.blit(tile(draw::objectTile(roundTree)), n, -4);
    c.blit(tile(draw::cropTile(ripePumpkin)), n + 2, n - 1);
    c.blit(draw::avatar(), n / 2 - 4, n / 2 + 2);
    return c;
}

// Cuts the square to a rounded one and rims it, so it sits well on light and dark panels.
Canvas rounded(const Canvas& square) {
    const int n = square.width();
    constexpr float radius = 12;
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // (cx, cy) is the point nearest the pixel's centre in the square inset by the radius,
            // so one distance test serves sides and corners alike. Pixel (0, 0) is hypot(11.5,
            // 11.5), about 16.3, away and is cut; (0, 32) is 11.5 away and becomes rim.
            const float cx = std::clamp(x + 0.5f, radius, n - radius);
            const float cy = std::clamp(y + 0.5f, radius, n - radius);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d > radius) continue;
            Rgb p = square.get(x, y);
            p.a = 255;
            if (d > radius - 1.5f) p = mix(p, {24, 48, 28}, 0.75f);  // the rim
            c.set(x, y, p);
        }
    return c;
}

std::uint32_t packed(Rgb p) { return engine::packRgba(p.r, p.g, p.b, p.a); }

const Canvas& base() {
    static const Canvas icon = rounded(garden());
    return icon;
}

// Each output pixel the average of the source pixels it covers, weighted by alpha.
engine::Image averagedDown(const engine::Image& src, int size) {
    engine::Image out(size, size);
    const double scale = static_cast<double>(src.width) / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0, a = 0, area = 0;
            const double x0 = x * scale, x1 = (x + 1) * scale, y0 = y * scale, y1 = (y + 1) * scale;
            for (int sy = static_cast<int>(y0); sy < std::min<double>(src.height, std::ceil(y1)); ++sy)
                for (int sx = static_cast<int>(x0); sx < std::min<double>(src.width, std::ceil(x1)); ++sx) {
                    // The overlap of this source pixel with the output pixel's box, as a fraction
                    // of a pixel. Going from 128 to 100 the scale is 1.28, so output column 0
                    // takes all of source column 0 and 0.28 of column 1.
                    const double w = (std::min<double>(x1, sx + 1) - std::max<double>(x0, sx)) *
                                     (std::min<double>(y1, sy + 1) - std::max<double>(y0, sy));
                    const std::uint32_t p = src.at(sx, sy);
                    const double pa = (p >> 24 & 255) * w;
                    // Colours are weighted by alpha as well as area, so transparent pixels do not
                    // tint the edges.
                    r += (p & 255) * pa, g += (p >> 8 & 255) * pa, b += (p >> 16 & 255) * pa;
                    a += pa, area += w;
                }
            // Nothing visible is covered: the pixel keeps its initial value, and the division by
            // `a` below is avoided.
            if (a <= 0) continue;
            auto channel = [&](double v) { return static_cast<int>(std::lround(v / a)); };
            out.at(x, y) =
                engine::packRgba(channel(r), channel(g), channel(b), static_cast<int>(std::lround(a / area)));
        }
    return out;
}

engine::Image enlarged(const engine::Image& src, int factor) {
    engine::Image out(src.width * factor, src.height * factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.at(x, y) = src.at(x / factor, y / factor);
    return out;
}

}  // namespace

engine::Image appIcon(int size) {
    size = std::max(1, size);
    const engine::Image picture = base().image();
    // Rounds up: 64 gives 1, 65 to 128 give 2. Sizes below 64 also give 1, so the picture is then
    // only averaged down.
    const int factor = (size + appIconBaseSize - 1) / appIconBaseSize;  // the nearest larger multiple
    const engine::Image big = factor > 1 ? enlarged(picture, factor) : picture;
    return big.width == size ? big : averagedDown(big, size);
}

std::string appIconSvg() {
    const Canvas& c = base();
    const int n = c.width();
    // One path per colour, made of the runs of that colour along each row.
    std::map<std::uint32_t, std::string> runsByColour;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n;) {
            const std::uint32_t colour = packed(c.get(x, y));
            int run = 1;
            while (x + run < n && packed(c.get(x + run, y)) == colour) ++run;
            // Each run is a closed rectangle one pixel high: four pixels from (3, 5) give "M3
            // 5h4v1h-4z". Runs with zero alpha are left out.
            if (colour >> 24)
                runsByColour[colour] += "M" + std::to_string(x) + " " + std::to_string(y) + "h" + std::to_string(run) +
                                        "v1h-" + std::to_string(run) + "z";
            x += run;
        }
    const std::string side = std::to_string(n);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      side + "\" height=\"" + side + "\" viewBox=\"0 0 " + side + " " + side +
                      "\" shape-rendering=\"crispEdges\">\n";
    char fill[64];
    for (const auto& [colour, path] : runsByColour) {
        const int a = static_cast<int>(colour >> 24);
        // Red sits in the lowest byte of a packed colour and alpha in the highest, so the bytes
        // are picked out in that order for #rrggbb.
        std::snprintf(fill, sizeof fill, "#%02x%02x%02x", colour & 255, colour >> 8 & 255, colour >> 16 & 255);
        svg += std::string("<path fill=\"") + fill + "\"";
        if (a < 255) {
            std::snprintf(fill, sizeof fill, " fill-opacity=\"%.3f\"", a / 255.0);
            svg += fill;
        }
        svg += " d=\"" + path + "\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace art
