// Grounds that blend: each ground's variants, its place in the overlap order, and the painter
// that draws a cell where grounds meet. A higher ground reaches into a lower one's cell with
// a soft, irregular border (floors with a straighter, darker edge), ground reaching into water
// ends in a line of foam, into lava in a dark crust with a glowing rim. Things of the layer
// above cast short soft shadows to the lower right, and tall trees and walls reach into the
// cell above.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "art/ArtParts.h"
#include "art/TileArt.h"
#include "engine/render/SpriteAtlas.h"

namespace art {

namespace {

namespace nb = engine::neighbour;

enum class Kind { Natural, Floor, Water, Lava, Rock };

struct Style {
    Kind kind = Kind::Natural;
    float depth = 7;   // how far the border reaches into a lower ground's cell, in pixels
    float wiggle = 3;  // how far it strays from that, either way
    float soft = 1.4f;
};

Style styleOf(int code) {
    switch (code) {
        case 8:
        case 14:
        case 16:
        case 73:
            return {Kind::Floor, 3, 0.6f, 0.6f};
        case 13:
            return {Kind::Water, 6, 2.5f, 1.2f};
        case 74:
            return {Kind::Lava, 6, 2.5f, 1.2f};
        case 15:
            return {Kind::Rock, 0, 0, 1};
        default:
            return {};
    }
}

// The overlap order, lowest first: lava, water, dirt, the grasses (plain to flowery), sand,
// then the floors. Every code of a ground is in it.
constexpr int overlapOrder[] = {74, 13, 72, 11, 64, 65, 12, 10, 14, 73, 8, 16};

struct Rgba {
    float r, g, b, a;
};
Rgba unpack(std::uint32_t p) {
    return {static_cast<float>(p & 255), static_cast<float>((p >> 8) & 255), static_cast<float>((p >> 16) & 255),
            static_cast<float>(p >> 24)};
}
std::uint32_t pack(Rgba c) {
    auto ch = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    return engine::packRgba(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}
Rgba lerp(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Rgba scaled(Rgba c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The border's stray along a side, zero at both ends so neighbouring cells' borders meet.
float wiggleAt(int preset, float t) {
    static constexpr float coeff[4][3] = {
        {0.6f, 0.45f, 0.3f}, {-0.45f, 0.6f, -0.3f}, {0.7f, -0.35f, 0.4f}, {-0.6f, -0.45f, 0.25f}};
    const float u = 3.14159265f * t / N;
    return coeff[preset][0] * std::sin(u) + coeff[preset][1] * std::sin(2 * u) + coeff[preset][2] * std::sin(3 * u);
}

struct Key {
    engine::SpriteId base = engine::noSprite;
    std::array<engine::GroundSpill, 8> spills{};
    int spillCount = 0;
    std::uint8_t wiggles = 0, openSides = 0;
    engine::SpriteId casts[5] = {};
    bool operator==(const Key& o) const {
        return base == o.base && spillCount == o.spillCount && wiggles == o.wiggles && openSides == o.openSides &&
               std::equal(spills.begin(), spills.begin() + spillCount, o.spills.begin()) &&
               std::equal(std::begin(casts), std::end(casts), std::begin(o.casts));
    }
};
struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::size_t h = std::hash<int>()(k.base);
        auto mixIn = [&](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        for (int i = 0; i < k.spillCount; ++i) {
            mixIn(std::hash<const void*>()(k.spills[static_cast<std::size_t>(i)].ground));
            mixIn(k.spills[static_cast<std::size_t>(i)].mask);
        }
        mixIn(k.wiggles), mixIn(k.openSides);
        for (engine::SpriteId s : k.casts) mixIn(static_cast<std::size_t>(s + 1));
        return h;
    }
};

class Painter final : public engine::GroundPainter {
public:
    std::span<const engine::SpriteId> pictures(const engine::GroundCell& cell) const override;
    // Lets go of the least recently asked blended pictures that nothing holds, until at most
    // `keep` are kept (fewer cannot be kept while held). Their ids are drawn over by the next
    // pictures made.
    void trim(std::size_t keep) const;
    // Between frames: trims to the cap when more pictures were made beyond it or some were
    // let go by their holders since the last time. True while more than the cap are held.
    bool trimBetweenFrames() const;
    std::size_t blended() const {
        std::lock_guard lock(mutex_);
        return blended_;
    }
    void setCap(std::size_t cap) {
        std::lock_guard lock(mutex_);
        cap_ = cap;
        trimmedAt_ = 0;
        releasesAt_ = 0;
    }

    // Filled once, before any picture is asked for.
    std::map<const engine::GroundLook*, int> codes;     // ground -> its tile code
    std::map<engine::SpriteId, engine::SpriteId> tops;  // a tall thing's picture -> its top

private:
    engine::Image blend(const engine::GroundCell& cell, engine::SpriteId base) const;
    void trimLocked(std::size_t keep) const;
    struct Made {
        std::vector<engine::SpriteId> ids;
        bool blended = false;  // drawn for this key (else the ground's own pictures)
        std::uint64_t lastAsked = 0;
    };
    mutable std::mutex mutex_;
    mutable std::unordered_map<Key, Made, KeyHash> made_;
    mutable std::vector<engine::SpriteId> free_;  // ids of pictures let go, to draw over
    mutable std::size_t blended_ = 0;             // blended pictures kept in made_
    mutable std::uint64_t asked_ = 0;
    // blended_ and the atlas's releases after the last trim between frames, and whether it
    // left more than the cap.
    mutable std::size_t trimmedAt_ = 0;
    mutable std::uint64_t releasesAt_ = 0;
    mutable bool over_ = false;
    mutable std::size_t named_ = 0;
    std::size_t cap_ = blendedGroundPictureCap;
};

// How much of pixel (x, y) a spill with neighbour mask `m` covers, and how far inside its
// border the pixel lies (negative outside), for the spilling ground's style.
struct Cover {
    float alpha = 0;
    float inside = -99;
};
Cover coverOf(std::uint8_t m, std::uint8_t wiggles, const Style& st, int x, int y, std::uint32_t seed) {
    const float px = x + 0.5f, py = y + 0.5f;
    // Rough at the scale of a pixel too, for natural grounds.
    const float rough = st.kind == Kind::Natural ? (noise01(seed, x, y) - 0.5f) * 1.4f : 0;
    float inside = -99;
    struct Side {
        std::uint8_t bit;
        int index;
        float dist, along;
    };
    const Side sides[4] = {{nb::N, 0, py, px}, {nb::E, 1, N - px, py}, {nb::S, 2, N - py, px}, {nb::W, 3, px, py}};
    for (const Side& s : sides) {
        if (!(m & s.bit)) continue;
        const float d = st.depth + st.wiggle * wiggleAt((wiggles >> (2 * s.index)) & 3, s.along) + rough;
        inside = std::max(inside, d - s.dist);
    }
    struct Corner {
        std::uint8_t bit;
        float cx, cy;
    };
    const Corner corners[4] = {{nb::NE, N, 0}, {nb::SE, N, N}, {nb::SW, 0, N}, {nb::NW, 0, 0}};
    for (const Corner& c : corners) {
        if (!(m & c.bit)) continue;
        const float r = std::hypot(px - c.cx, py - c.cy);
        inside = std::max(inside, st.depth + rough - r);
    }
    Cover out;
    out.inside = inside;
    out.alpha = std::clamp(inside / (2 * st.soft) + 0.5f, 0.0f, 1.0f);
    return out;
}

engine::Image Painter::blend(const engine::GroundCell& cell, engine::SpriteId base) const {
    const engine::SpriteAtlas& atlas = engine::SpriteAtlas::shared();
    engine::Image out = atlas.image(base);
    if (out.width != N || out.height != N) return out;
    const int ownCode = codes.count(cell.ground) ? codes.at(cell.ground) : 0;
    const Style own = styleOf(ownCode);
    // The rough edge's noise comes from what the cell is (its ground, its variant, its
    // wiggles), never from sprite ids, which depend on the order pictures were first asked
    // for: the same cell looks the same in every run, and in every frame of an animation.
    std::uint32_t variant = 0;
    for (std::size_t v = 0; v < cell.ground->variants.size(); ++v)
        if (!cell.ground->variants[v].empty() && !cell.base.empty() &&
            cell.ground->variants[v].front() == cell.base.front())
            variant = static_cast<std::uint32_t>(v);
    const std::uint32_t seed =
        static_cast<std::uint32_t>(ownCode) * 7919u + variant * 131u + cell.wiggles * 2654435761u;

    for (int i = 0; i < cell.spillCount; ++i) {
        const engine::GroundSpill& sp = cell.spills[static_cast<std::size_t>(i)];
        if (!sp.ground || sp.ground->variants.empty()) continue;
        const Style st = styleOf(codes.count(sp.ground) ? codes.at(sp.ground) : 0);
        const auto& variant =
            sp.ground->variants[(cell.wiggles + static_cast<std::size_t>(i)) % sp.ground->variants.size()];
        if (variant.empty()) continue;
        const engine::Image& over = atlas.image(variant.front());
        if (over.width != N || over.height != N) continue;
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const Cover cv = coverOf(sp.mask, cell.wiggles, st, x, y, seed + static_cast<std::uint32_t>(i) * 77);
                if (cv.inside < -4) continue;
                Rgba below = unpack(out.at(x, y));
                Rgba top = unpack(over.at(x, y));
                // Just inside the border: a floor's darker edge, wet ground at a shore,
                // scorched ground at lava.
                if (cv.inside > -0.5f && cv.inside < 1.5f) {
                    if (st.kind == Kind::Floor) top = scaled(top, 0.68f);
                    if (own.kind == Kind::Water) top = scaled(top, 0.8f);
                    if (own.kind == Kind::Lava) top = scaled(top, 0.62f);
                }
                // Just outside it, on the lower ground: foam on water, crust and glow on lava, a
                // soft shadow of the higher ground's lip elsewhere.
                // Measured from where the soft border has faded out.
                const float out1 = -cv.inside - st.soft * 0.5f;
                if (out1 > -1 && out1 < 5) {
                    if (own.kind == Kind::Water) {
                        const float f = std::max(0.0f, 1 - std::abs(out1 - 1.0f) / 1.8f) * 0.85f;
                        below = lerp(below, {222, 238, 248, 255}, f);
                    } else if (own.kind == Kind::Lava) {
                        if (out1 < 2.2f)
                            below = lerp(below, {34, 18, 16, 255}, 0.85f);
                        else
                            below = lerp(below, {255, 150, 50, 255},
                                         std::max(0.0f, 0.7f * (1 - std::abs(out1 - 3) / 1.0f)));
                    } else if (out1 > 0 && out1 < 2) {
                        below = scaled(below, 0.86f + 0.07f * out1);
                    }
                }
                out.at(x, y) = pack(lerp(below, top, cv.alpha));
            }
    }

    if (own.kind == Kind::Rock && cell.openSides) {
        // A cliff face's lit top where the rock above ends, its shaded foot where it meets
        // the ground below.
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                float f = 1;
                if (cell.openSides & nb::N) {
                    if (y == 0)
                        f *= 1.55f;
                    else if (y < 4)
                        f *= 1.0f + 0.3f * (4 - y) / 3;
                    if (y == 4) f *= 0.82f;
                }
                if (cell.openSides & nb::S) {
                    if (y > 20) f *= 1 - 0.5f * (y - 20) / 11.0f;
                }
                if ((cell.openSides & nb::W) && x < 2) f *= 1.15f;
                if ((cell.openSides & nb::E) && x > N - 3) f *= 0.8f;
                out.at(x, y) = pack(scaled(unpack(out.at(x, y)), f));
            }
    }

    // Shadows: each caster's solid pixels moved down and to the right, softened.
    struct Caster {
        engine::SpriteId sprite;
        int fromX, fromY;  // where our (0, 0) lies in the caster's picture
    };
    const Caster casters[4] = {
        {cell.castHere, 0, 0}, {cell.castWest, N, 0}, {cell.castNorth, 0, N}, {cell.castNorthWest, N, N}};
    std::array<float, N * N> shadow{};
    bool anyShadow = false;
    for (const Caster& c : casters) {
        if (c.sprite == engine::noSprite) continue;
        const engine::Image& img = atlas.image(c.sprite);
        if (img.width != N || img.height != N) continue;
        anyShadow = true;
        constexpr int dx = 4, dy = 6;
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                float sum = 0;
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i) {
                        const int sx = x + c.fromX - dx + i, sy = y + c.fromY - dy + j;
                        if (sx < 0 || sy < 0 || sx >= N || sy >= N) continue;
                        sum += (img.at(sx, sy) >> 24) > 160 ? 1.0f : 0.0f;
                    }
                float& s = shadow[static_cast<std::size_t>(y * N + x)];
                s = std::max(s, sum / 9);
            }
    }
    if (anyShadow)
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const float s = shadow[static_cast<std::size_t>(y * N + x)];
                if (s > 0) out.at(x, y) = pack(scaled(unpack(out.at(x, y)), 1 - 0.42f * s));
            }

    // The top of a tall thing in the cell below.
    if (auto top = tops.find(cell.tallBelow); top != tops.end()) {
        const engine::Image& img = atlas.image(top->second);
        if (img.width == N && img.height == N)
            for (int y = 0; y < N; ++y)
                for (int x = 0; x < N; ++x) {
                    const Rgba t = unpack(img.at(x, y));
                    if (t.a <= 0) continue;
                    out.at(x, y) = pack(lerp(unpack(out.at(x, y)), {t.r, t.g, t.b, 255}, t.a / 255.0f));
                }
    }
    return out;
}

std::span<const engine::SpriteId> Painter::pictures(const engine::GroundCell& cell) const {
    if (cell.base.empty()) return {};
    Key key;
    key.base = cell.base.front();
    key.spills = cell.spills;
    key.spillCount = cell.spillCount;
    key.wiggles = cell.wiggles;
    key.openSides = cell.openSides;
    // A tall thing below counts only where it has a top.
    const engine::SpriteId tall = tops.count(cell.tallBelow) ? cell.tallBelow : engine::noSprite;
    const engine::SpriteId casts[5] = {cell.castHere, cell.castWest, cell.castNorth, cell.castNorthWest, tall};
    std::copy(std::begin(casts), std::end(casts), key.casts);
    std::lock_guard lock(mutex_);
    auto found = made_.find(key);
    if (found != made_.end()) {
        found->second.lastAsked = ++asked_;
        return found->second.ids;
    }
    Made made;
    made.lastAsked = ++asked_;
    if (key.spillCount == 0 && key.openSides == 0 &&
        std::all_of(std::begin(casts), std::end(casts), [](auto s) { return s == engine::noSprite; })) {
        made.ids.assign(cell.base.begin(), cell.base.end());
    } else {
        engine::GroundCell c = cell;
        c.tallBelow = tall;
        engine::SpriteAtlas& atlas = engine::SpriteAtlas::shared();
        made.blended = true;
        for (engine::SpriteId frame : cell.base) {
            // A picture depends only on its key, so drawing it over a let-go one's id, or
            // again after it was let go itself, gives the same pixels.
            engine::Image picture = blend(c, frame);
            if (!free_.empty() && atlas.replace(free_.back(), picture)) {
                made.ids.push_back(free_.back());
                free_.pop_back();
            } else {
                made.ids.push_back(atlas.add(std::move(picture), "ground/blend" + std::to_string(named_++)));
            }
        }
        blended_ += made.ids.size();
    }
    return made_.emplace(key, std::move(made)).first->second.ids;
}

void Painter::trimLocked(std::size_t keep) const {
    if (blended_ <= keep) return;
    const engine::SpriteAtlas& atlas = engine::SpriteAtlas::shared();
    std::vector<std::pair<std::uint64_t, const Key*>> idle;
    for (const auto& [key, made] : made_)
        if (made.blended && !atlas.anyHeld(made.ids)) idle.push_back({made.lastAsked, &key});
    std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [asked, key] : idle) {
        if (blended_ <= keep) break;
        auto it = made_.find(*key);
        free_.insert(free_.end(), it->second.ids.begin(), it->second.ids.end());
        blended_ -= it->second.ids.size();
        made_.erase(it);
    }
}

void Painter::trim(std::size_t keep) const {
    std::lock_guard lock(mutex_);
    trimLocked(keep);
}

bool Painter::trimBetweenFrames() const {
    std::lock_guard lock(mutex_);
    if (blended_ <= cap_) return over_ = false;
    // Nothing new and nothing let go since the last trim: what is beyond the cap is held.
    const std::uint64_t releases = engine::SpriteAtlas::shared().releases();
    if (blended_ == trimmedAt_ && releases == releasesAt_) return over_;
    // Down to seven eighths of the cap, so the next trim waits for a good number of new ones.
    trimLocked(cap_ - cap_ / 8);
    trimmedAt_ = blended_;
    releasesAt_ = releases;
    return over_ = blended_ > cap_;
}

struct Looks {
    Painter painter;
    std::map<int, std::unique_ptr<engine::GroundLook>> byCode;
};

Looks& looks() {
    static Looks* l = [] {
        auto* all = new Looks;
        int rank = 0;
        for (int code : overlapOrder) {
            auto look = std::make_unique<engine::GroundLook>();
            look->rank = rank++;
            look->painter = &all->painter;
            if (code == 74) {
                // Lava's variants are runs of frames, veins across the sides as Noise.h picks.
                look->matchedEdges = true;
                for (int v = 0; v < 16; ++v) look->variants.push_back(lavaVariantFrames(v));
            } else {
                for (int v = 0; v < 4; ++v) look->variants.push_back({groundVariantSprite(code, v)});
            }
            all->painter.codes[look.get()] = code;
            all->byCode[code] = std::move(look);
        }
        // The cliff face stands alone on its layer: only its top and foot change its picture.
        auto cliff = std::make_unique<engine::GroundLook>();
        cliff->painter = &all->painter;
        cliff->matchedEdges = true;
        cliff->runEndsShow = true;
        for (int v = 0; v < 16; ++v) cliff->variants.push_back({groundVariantSprite(15, v)});
        all->painter.codes[cliff.get()] = 15;
        engine::SpriteAtlas::shared().addTrim([painter = &all->painter] { return painter->trimBetweenFrames(); });
        all->byCode[15] = std::move(cliff);
        for (int code : {30, 38}) all->painter.tops[tileSprite(code)] = tallTopSprite(code);
        for (int type : {0, 1}) {
            const std::array<engine::SpriteId, 256> pictures = ruleTileSprites(type);
            for (int m = 0; m < 256; ++m)
                if (const engine::SpriteId top = ruleTileTopSprite(type, static_cast<std::uint8_t>(m));
                    top != engine::noSprite)
                    all->painter.tops[pictures[static_cast<std::size_t>(m)]] = top;
        }
        return all;
    }();
    return *l;
}

}  // namespace

const engine::GroundLook* groundLook(int code) {
    static std::mutex m;
    std::lock_guard lock(m);
    Looks& l = looks();
    auto it = l.byCode.find(code);
    return it == l.byCode.end() ? nullptr : it->second.get();
}

std::size_t blendedGroundPictures() { return looks().painter.blended(); }

void trimBlendedGroundPictures(std::size_t keep) { looks().painter.trim(keep); }

void setBlendedGroundPictureCap(std::size_t cap) { looks().painter.setCap(cap); }

std::vector<int> groundOverlapOrder() { return {std::begin(overlapOrder), std::end(overlapOrder)}; }

}  // namespace art
