/*
 * Turns tile codes, animation types, neighbour masks and interface pieces into sprite ids. A
 * request looks in its function's own static cache; on a miss a draw function makes a Canvas,
 * addPicture puts it in the shared atlas, and the id is kept for later requests. The map caches
 * are guarded by one mutex: the helpers ending in Locked need the caller to hold it, and a public
 * function that hands over to another does so before locking, because a thread must not lock a
 * std::mutex it already holds. Single pictures such as the avatar rely on function-local statics,
 * which C++ initialises once.
 */
#include "art/TileArt.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <string>

#include "art/ArtParts.h"
#include "engine/render/SpriteAtlas.h"

namespace art {

namespace {

// Pictures are drawn once per process, on first use, and then stay in the shared atlas.
std::mutex mutex;

// Callers build the name from the values that choose the picture, such as "rule1/5" or
// "tile30/top", so different pictures get different names. A new kind of picture needs a prefix of
// its own.
engine::SpriteId addPicture(const Canvas& c, const std::string& name) {
    return engine::SpriteAtlas::shared().add(c.image(), name);
}

// One pass through an animation lasts frames / fps seconds: lava takes 6 / 1.5 = 4 seconds, a
// flame 4 / 8 = half a second.
struct AnimLook {
    int frames;
    float fps;
};
// By AniTileType: lava, water highlight, four flames, three fireplaces, portal.
constexpr AnimLook animLooks[10] = {{6, 1.5f}, {4, 3}, {4, 8}, {4, 8}, {4, 8}, {4, 8}, {4, 6}, {4, 6}, {4, 6}, {8, 8}};

// The type indexes animLooks unchecked, so it must be 0 to 9; animatedTile checks that for outside
// callers. Types 2 to 5 become flames 0 to 3, while the fireplaces count down, type 6 drawing
// number 3 and type 8 number 1.
Canvas animFrame(int type, int frame) {
    const int n = animLooks[type].frames;
    switch (type) {
        case 0:
            return draw::lava(15, frame, n);  // veins crossing every side, for the palette
        case 1:
            return draw::waterHighlight(frame, n);
        case 2:
        case 3:
        case 4:
        case 5:
            return draw::flame(type - 2, frame, n);
        case 6:
            return draw::fireplace(3, frame, n);
        case 7:
            return draw::fireplace(2, frame, n);
        case 8:
            return draw::fireplace(1, frame, n);
        default:
            return draw::portal(frame, n);
    }
}

// Call with the mutex held and a type from 0 to 9. The first call for a type draws its whole set
// of frames. The returned reference stays good when other types are added later, since std::map
// does not move its elements.
const Animation& animationLocked(int type) {
    static std::map<int, Animation> cache;
    auto it = cache.find(type);
    if (it != cache.end()) return it->second;
    Animation a;
    a.framesPerSecond = animLooks[type].fps;
    for (int f = 0; f < animLooks[type].frames; ++f)
        a.frames.push_back(addPicture(animFrame(type, f), "anim" + std::to_string(type) + "/" + std::to_string(f)));
    return cache.emplace(type, std::move(a)).first->second;
}

// Call with the mutex held and a type already passed through clampRuleType. The result is indexed
// directly by the raw neighbour mask, so looking up a cell's picture needs no reduction of the
// mask.
const std::array<engine::SpriteId, 256>& rulesLocked(int type) {
    static std::map<int, std::array<engine::SpriteId, 256>> cache;
    auto it = cache.find(type);
    if (it != cache.end()) return it->second;
    std::array<engine::SpriteId, 256> ids{};
    // Many masks share a picture (a corner only matters when both sides beside it join).
    std::map<std::uint8_t, engine::SpriteId> distinct;
    // The 256 masks come down to 47 different keys for the walls (types 0 and 1) and to 16 for the
    // fence (type 2), which uses the sides alone. Only a new key draws a picture.
    for (int m = 0; m < 256; ++m) {
        const std::uint8_t key = draw::effectiveMask(type, static_cast<std::uint8_t>(m));
        auto d = distinct.find(key);
        if (d == distinct.end())
            d = distinct
                    .emplace(key, addPicture(draw::ruleTile(type, key),
                                             "rule" + std::to_string(type) + "/" + std::to_string(key)))
                    .first;
        ids[static_cast<std::size_t>(m)] = d->second;
    }
    return cache.emplace(type, ids).first->second;
}

std::optional<Canvas> plainPicture(int code) {
    // The first drawer that knows the code wins, so a code added to an earlier one hides the same
    // code in a later one. An empty result means that none of the four has a picture.
    if (auto c = draw::groundTile(code)) return c;
    if (auto c = draw::objectTile(code)) return c;
    if (auto c = draw::cropTile(code)) return c;
    return draw::markerTile(code);
}

// Anything outside 0 to 2 becomes 0, the grey wall, and not the nearest valid type: 5 and -1 both
// give 0.
int clampRuleType(int t) { return t >= 0 && t <= 2 ? t : 0; }

}  // namespace

engine::SpriteId tileSprite(int code) {
    // Placeholders show the real tile they stand for.
    switch (code) {
        // These cases must return before the lock below, because ruleTileDefault and animatedTile
        // take the same mutex. The animation types used here are all in range, so their frames are
        // not empty and front() is valid.
        case 0:
            return ruleTileDefault(0);
        case 1:
            return ruleTileDefault(1);
        case 51:
            return ruleTileDefault(2);
        case 29:
            return animatedTile(1).frames.front();
        case 74:
            return animatedTile(0).frames.front();
        case 116:
            return animatedTile(2).frames.front();
        case 120:
            return animatedTile(6).frames.front();
        case 121:
            return animatedTile(7).frames.front();
        case 122:
            return animatedTile(8).frames.front();
        default:
            break;
    }
    std::lock_guard lock(mutex);
    static std::map<int, engine::SpriteId> cache;
    auto it = cache.find(code);
    if (it != cache.end()) return it->second;
    std::optional<Canvas> c = plainPicture(code);
    // A code without a picture is cached as noSprite too, so asking again does not run through the
    // drawers a second time.
    const engine::SpriteId id = c ? addPicture(*c, "tile" + std::to_string(code)) : engine::noSprite;
    cache.emplace(code, id);
    return id;
}

engine::SpriteId tileEndSprite(int code) {
    if (code != 21) return engine::noSprite;
    std::lock_guard lock(mutex);
    static const engine::SpriteId foot = addPicture(draw::waterfallFoot(), "tile21/foot");
    return foot;
}

engine::SpriteId groundVariantSprite(int code, int variant) {
    // Variant 0 is the plain tile and shares its sprite, except for code 15, whose variant 0 comes
    // from groundVariant like its others. The call stands before the lock because tileSprite locks
    // for itself.
    if (variant == 0 && code != 15) return tileSprite(code);
    std::lock_guard lock(mutex);
    static std::map<std::pair<int, int>, engine::SpriteId> cache;
    auto it = cache.find({code, variant});
    if (it != cache.end()) return it->second;
    std::optional<Canvas> c = draw::groundVariant(code, variant);
    const engine::SpriteId id =
        c ? addPicture(*c, "tile" + std::to_string(code) + "/v" + std::to_string(variant)) : engine::noSprite;
    cache.emplace(std::pair{code, variant}, id);
    return id;
}

std::vector<engine::SpriteId> lavaVariantFrames(int variant) {
    // Animation type 0 is already drawn as lava(15, ...), so this variant reuses those frames
    // instead of adding the same pictures twice. animatedTile locks for itself, hence the return
    // before the lock.
    if (variant == 15) return animatedTile(0).frames;
    std::lock_guard lock(mutex);
    static std::map<int, std::vector<engine::SpriteId>> cache;
    auto it = cache.find(variant);
    if (it != cache.end()) return it->second;
    std::vector<engine::SpriteId> frames;
    const int n = animLooks[0].frames;
    for (int f = 0; f < n; ++f)
        frames.push_back(
            addPicture(draw::lava(variant, f, n), "lava/v" + std::to_string(variant) + "/" + std::to_string(f)));
    return cache.emplace(variant, std::move(frames)).first->second;
}

engine::SpriteId tallTopSprite(int code) {
    std::lock_guard lock(mutex);
    static std::map<int, engine::SpriteId> cache;
    auto it = cache.find(code);
    if (it != cache.end()) return it->second;
    // Only the tall trees, codes 30 and 38, have a part reaching into the cell above; other codes
    // are remembered as noSprite.
    std::optional<Canvas> c = draw::tallTop(code);
    const engine::SpriteId id = c ? addPicture(*c, "tile" + std::to_string(code) + "/top") : engine::noSprite;
    cache.emplace(code, id);
    return id;
}

engine::SpriteId ruleTileTopSprite(int ruleTileType, std::uint8_t mask) {
    const int type = clampRuleType(ruleTileType);
    // Reducing the mask before the lookup lets masks that differ in an ignored corner share one
    // entry: NE without both N and E gives the same key as no NE. Fences, and walls joined from
    // the north, have no top and end as noSprite.
    const std::uint8_t key = draw::effectiveMask(type, mask);
    std::lock_guard lock(mutex);
    static std::map<std::pair<int, int>, engine::SpriteId> cache;
    auto it = cache.find({type, key});
    if (it != cache.end()) return it->second;
    std::optional<Canvas> c = draw::ruleTileTop(type, key);
    const engine::SpriteId id =
        c ? addPicture(*c, "rule" + std::to_string(type) + "/" + std::to_string(key) + "/top") : engine::noSprite;
    cache.emplace(std::pair{type, static_cast<int>(key)}, id);
    return id;
}

engine::SpriteId paletteSprite(int code) {
    struct Door {
        int code;
        bool leftHinge, metal, open;
    };
    // The codes and flags repeat the door cases of objectTile, which draws the same doors from
    // above for the map. Change both together, or the palette will show a different door from the
    // one placed.
    static constexpr Door doors[] = {{100, true, false, false}, {103, true, false, true},   {104, true, true, false},
                                     {107, true, true, true},   {130, false, false, false}, {133, false, false, true},
                                     {134, false, true, false}, {137, false, true, true}};
    const Door* door = nullptr;
    for (const Door& d : doors)
        if (d.code == code) door = &d;
    const bool tallTree = code == 30 || code == 38;
    // Codes without a special palette picture use the map's sprite. This has to come before the
    // lock, which tileSprite takes itself. Past this line the code is a door, a tall tree or the
    // fence, 51.
    if (!door && code != 51 && !tallTree) return tileSprite(code);
    std::lock_guard lock(mutex);
    static std::map<int, engine::SpriteId> cache;
    auto it = cache.find(code);
    if (it != cache.end()) return it->second;
    const Canvas c = door       ? draw::doorIcon(door->leftHinge, door->metal, door->open)
                     : tallTree ? draw::tallTreeIcon(code)
                                : draw::fenceIcon();
    const engine::SpriteId id = addPicture(c, "palette" + std::to_string(code));
    cache.emplace(code, id);
    return id;
}

Animation animatedTile(int aniTileType) {
    // An unknown type gives an Animation with no frames, so check for that before taking the first
    // one.
    if (aniTileType < 0 || aniTileType > 9) return {};
    std::lock_guard lock(mutex);
    // The copy is made before the lock is released, so the caller's Animation is independent of
    // the cache.
    return animationLocked(aniTileType);
}

std::array<engine::SpriteId, 256> ruleTileSprites(int ruleTileType) {
    std::lock_guard lock(mutex);
    return rulesLocked(clampRuleType(ruleTileType));
}

engine::SpriteId ruleTileDefault(int ruleTileType) {
    std::lock_guard lock(mutex);
    // Mask 0 is the piece standing alone, with no neighbour joined. Asking for this one id still
    // draws the type's whole set the first time.
    return rulesLocked(clampRuleType(ruleTileType))[0];
}

engine::SpriteId avatarSprite() {
    static const engine::SpriteId id = addPicture(draw::avatar(), "avatar");
    return id;
}
engine::SpriteId avatarShadowSprite() {
    static const engine::SpriteId id = addPicture(draw::avatarShadow(), "avatar/shadow");
    return id;
}
engine::SpriteId avatarWadingSprite() {
    static const engine::SpriteId id = addPicture(draw::avatarWading(), "avatar/wading");
    return id;
}
std::vector<engine::SpriteId> rippleFrames() {
    static const std::vector<engine::SpriteId> frames = [] {
        std::vector<engine::SpriteId> f;
        constexpr int n = 6;
        for (int i = 0; i < n; ++i) f.push_back(addPicture(draw::ripple(i, n), "avatar/ripple" + std::to_string(i)));
        return f;
    }();
    return frames;
}
engine::SpriteId avatarLeaningSprite(int side) {
    static const engine::SpriteId ids[3] = {addPicture(draw::avatarLeaning(-1), "avatar/leanLeft"),
                                            addPicture(draw::avatarLeaning(0), "avatar/leanBack"),
                                            addPicture(draw::avatarLeaning(1), "avatar/leanRight")};
    // Sides beyond -1 and 1 count as the nearest, and adding 1 turns the side into an index: -1
    // gives 0, 0 gives 1, and 3 gives 2.
    return ids[std::clamp(side, -1, 1) + 1];
}
engine::SpriteId uiRoundedPanel() {
    static const engine::SpriteId id = addPicture(draw::roundedPanel(), "ui/roundedPanel");
    return id;
}
engine::SpriteId uiCircle() {
    static const engine::SpriteId id = addPicture(draw::circle(), "ui/circle");
    return id;
}
engine::SpriteId uiEraserIcon(int group) {
    static const engine::SpriteId ground = addPicture(draw::eraserIcon(1), "ui/eraserGround");
    static const engine::SpriteId walls = addPicture(draw::eraserIcon(2), "ui/eraserWalls");
    // Group 1 gets the ground eraser and any other number the walls one. The first call makes
    // both.
    return group == 1 ? ground : walls;
}
engine::SpriteId uiDropdownArrow() {
    static const engine::SpriteId id = addPicture(draw::dropdownArrow(), "ui/dropdownArrow");
    return id;
}
engine::SpriteId uiProgressRing(int step) {
    // Each step is made the first time a press reaches it: a ring is only ever needed a step at
    // a time, and most runs never harvest.
    const std::lock_guard lock(mutex);
    // Steps run from 0 to progressRingSteps inclusive, hence the extra element. noSprite marks a
    // ring not made yet, so the array is filled with it explicitly instead of relying on what a
    // default id holds.
    static std::array<engine::SpriteId, progressRingSteps + 1> ids = [] {
        std::array<engine::SpriteId, progressRingSteps + 1> out{};
        out.fill(engine::noSprite);
        return out;
    }();
    const int k = std::clamp(step, 0, progressRingSteps);
    if (ids[k] == engine::noSprite)
        ids[k] = addPicture(draw::progressRing(k, progressRingSteps), "ui/progressRing" + std::to_string(k));
    return ids[k];
}
engine::SpriteId toolIcon(ToolIcon tool) {
    const std::lock_guard lock(mutex);
    static std::map<ToolIcon, engine::SpriteId> cache;
    auto it = cache.find(tool);
    if (it == cache.end())
        it = cache
                 .emplace(tool, addPicture(draw::toolIcon(static_cast<int>(tool)),
                                           "tool/" + std::to_string(static_cast<int>(tool))))
                 .first;
    return it->second;
}

namespace {
// Only the four sides change a mark's picture: sixteen pictures stand for every mask.
std::array<engine::SpriteId, 256> markSprites(bool erase) {
    using namespace engine::neighbour;
    std::array<engine::SpriteId, 256> bySides{};
    for (int m = 0; m < 16; ++m) {
        const std::uint8_t sides = (m & 1 ? N : 0) | (m & 2 ? E : 0) | (m & 4 ? S : 0) | (m & 8 ? W : 0);
        bySides[m] = addPicture(draw::builderMark(erase, sides),
                                std::string(erase ? "mark/erase/" : "mark/select/") + std::to_string(m));
    }
    std::array<engine::SpriteId, 256> ids{};
    for (int mask = 0; mask < 256; ++mask)
        ids[static_cast<std::size_t>(mask)] =
            bySides[(mask & N ? 1 : 0) | (mask & E ? 2 : 0) | (mask & S ? 4 : 0) | (mask & W ? 8 : 0)];
    return ids;
}
}  // namespace

const std::array<engine::SpriteId, 256>& selectionMarkSprites() {
    // Built in full on the first call. The reference points to a static, so callers may keep it
    // while the program runs; the erase marks work the same way with their own set.
    static const std::array<engine::SpriteId, 256> ids = markSprites(false);
    return ids;
}

const std::array<engine::SpriteId, 256>& eraseMarkSprites() {
    static const std::array<engine::SpriteId, 256> ids = markSprites(true);
    return ids;
}

engine::SpriteId facingMarkerSprite() {
    static const engine::SpriteId id = addPicture(draw::facingMarker(), "facingMarker");
    return id;
}

}  // namespace art
