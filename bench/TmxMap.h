// A level's six layers as a Tiled map, so that Tiled's own renderer (tmxrasterizer) can draw
// the same picture as --render-level: one tileset image holding every cell picture the level
// shows (each tile's and layer's tint drawn in), and one layer of tile numbers per level layer,
// bottom first, over a black background.
#pragma once

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/CellPicture.h"
#include "engine/render/PngFile.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/tiles/CellLayer.h"
#include "game/world/LevelLayers.h"
#include "game/world/WorldBounds.h"

namespace bench {

constexpr int tmxTilePixels = 32;

// Writes `name`.tmx and `name`-tiles.png into `dir`; the path of the map, or empty when a file
// could not be written.
inline std::string writeTmx(const game::LevelLayers& layers, const std::string& dir, const std::string& name) {
    engine::SpriteAtlas& atlas = engine::SpriteAtlas::shared();
    constexpr int side = game::worldSide, T = tmxTilePixels;
    // A tile of the tileset is a picture with its tints: (sprite, tint of tile and layer).
    using Key = std::pair<engine::SpriteId, std::vector<float>>;
    std::map<Key, int> gids;
    std::vector<Key> order;
    std::vector<std::vector<int>> data(layers.size(), std::vector<int>(side * side, 0));
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const engine::CellLayer* layer = layers[l];
        if (!layer) continue;
        for (int y = game::worldMax, row = 0; y >= game::worldMin; --y, ++row)
            for (int x = game::worldMin, col = 0; x <= game::worldMax; ++x, ++col) {
                const engine::CellCoord cell{x, y, 0};
                const engine::TileAsset* t = layer->get(cell);
                if (!t) continue;
                const engine::SpriteId s = engine::cellPicture(*t, *layer, cell);
                if (!atlas.valid(s)) continue;
                const engine::Color a = t->tint, b = layer->tint;
                Key key{s, {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}};
                auto [it, added] = gids.emplace(key, static_cast<int>(order.size()) + 1);
                if (added) order.push_back(key);
                data[l][row * side + col] = it->second;
            }
    }
    const int columns = 32, rows = (static_cast<int>(order.size()) + columns - 1) / columns;
    engine::Image tiles(columns * T, std::max(rows, 1) * T, 0);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const engine::Image& img = atlas.image(order[i].first);
        const std::vector<float>& tint = order[i].second;
        const int ox = static_cast<int>(i % columns) * T, oy = static_cast<int>(i / columns) * T;
        for (int dy = 0; dy < T; ++dy)
            for (int dx = 0; dx < T; ++dx) {
                const std::uint32_t p = img.at(dx * img.width / T, dy * img.height / T);
                auto ch = [&](int shift, float f) {
                    return std::min(255, static_cast<int>(static_cast<float>((p >> shift) & 255) * f + 0.5f));
                };
                tiles.at(ox + dx, oy + dy) =
                    engine::packRgba(ch(0, tint[0]), ch(8, tint[1]), ch(16, tint[2]), ch(24, tint[3]));
            }
    }
    const std::string png = name + "-tiles.png", tmx = dir + "/" + name + ".tmx";
    if (!engine::writePng(dir + "/" + png, tiles)) return {};
    std::ofstream out(tmx);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << side
        << "\" height=\"" << side << "\" tilewidth=\"" << T << "\" tileheight=\"" << T
        << "\" infinite=\"0\" backgroundcolor=\"#000000\" nextlayerid=\"" << layers.size() + 1
        << "\" nextobjectid=\"1\">\n"
        << " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"" << T << "\" tileheight=\"" << T << "\" tilecount=\""
        << order.size() << "\" columns=\"" << columns << "\">\n"
        << "  <image source=\"" << png << "\" width=\"" << tiles.width << "\" height=\"" << tiles.height << "\"/>\n"
        << " </tileset>\n";
    for (std::size_t l = 0; l < layers.size(); ++l) {
        out << " <layer id=\"" << l + 1 << "\" name=\"layer" << l << "\" width=\"" << side << "\" height=\"" << side
            << "\">\n  <data encoding=\"csv\">\n";
        for (int i = 0; i < side * side; ++i)
            out << data[l][i] << (i + 1 < side * side ? (i % side == side - 1 ? ",\n" : ",") : "\n");
        out << "  </data>\n </layer>\n";
    }
    out << "</map>\n";
    return out ? tmx : std::string();
}

}  // namespace bench
