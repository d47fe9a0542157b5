// The name tag of a held more-tiles picture, in the real level scenes: it stands next to the
// picture it names, stays on the screen, and never covers the page number, wherever on the
// page the picture is pressed and wherever it is dragged.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectLayout.h"
#include "support/TestHost.h"

namespace {

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The gap between two rectangles that do not overlap (0 when they touch or overlap).
float gapBetween(const engine::Rect& a, const engine::Rect& b) {
    const float dx = std::max({0.0f, b.x - (a.x + a.w), a.x - (b.x + b.w)});
    const float dy = std::max({0.0f, b.y - (a.y + a.h), a.y - (b.y + b.h)});
    return std::max(dx, dy);
}

struct Panel {
    int scene;
    std::string prefix;  // "" for the single player, "P1" or "P2"
};
void PrintTo(const Panel& p, std::ostream* os) { *os << "scene " << p.scene << " " << p.prefix; }

class NameTag : public ::testing::TestWithParam<Panel> {
protected:
    void SetUp() override {
        host.load(GetParam().scene);
        host.wait(1.5);
        host.click(prefix() + "MoreTilesPanelToggle");
        ASSERT_TRUE(shown(prefix() + "MoreTilesPanel"));
    }
    const std::string& prefix() { return GetParam().prefix; }
    bool shown(const std::string& name) {
        engine::SceneObject* o = host.scene().find(name);
        return o && o->activeInHierarchy();
    }
    engine::Rect rectOf(const std::string& name) {
        auto r = host.screenRectOf(name);
        EXPECT_TRUE(r) << name;
        return r.value_or(engine::Rect{});
    }
    // The held picture's tag: shown, on the screen and clear of the page number.
    void expectTagInItsPlace(const engine::Rect& picture) {
        ASSERT_TRUE(shown(prefix() + "MoreTilesTileName"));
        const engine::Rect tag = rectOf(prefix() + "MoreTilesTileName");
        EXPECT_FALSE(overlaps(tag, rectOf(prefix() + "MoreTilesPageNumber0")));
        EXPECT_GE(tag.x, 0);
        EXPECT_GE(tag.y, 0);
        EXPECT_LE(tag.x + tag.w, 540.5f);
        EXPECT_LE(tag.y + tag.h, 960.5f);
        EXPECT_FALSE(overlaps(tag, picture)) << "the finger's picture stays in view";
        EXPECT_LE(gapBetween(tag, picture), 8.0f) << "beside the picture it names";
    }
    // The first page's pictures, by their object names.
    std::vector<std::string> picturesOfFirstPage() {
        std::vector<std::string> names;
        engine::SceneObject* page = host.scene().find(prefix() + "MoreTilesPage0");
        for (engine::SceneObject* o : host.scene().objectsInOrder()) {
            const std::string& n = o->name();
            const std::string entry = prefix() + "MoreTilesEntry";
            if (n.rfind(entry, 0) == 0 && o->parent() == page)
                names.push_back(prefix() + "MoreTiles" + n.substr(entry.size()));
        }
        return names;
    }

    testing_support::TestHost host;
};

TEST_P(NameTag, AnyPicturePressedOnThePageIsNamedBesideItClearOfThePageNumber) {
    const std::vector<std::string> pictures = picturesOfFirstPage();
    ASSERT_GE(pictures.size(), 12u);
    for (const std::string& name : pictures) {
        SCOPED_TRACE(name);
        const engine::Rect picture = rectOf(name);
        host.mouseDown(picture.center());
        host.frame();
        expectTagInItsPlace(picture);
        host.mouseUp(picture.center());
        host.frame();
        EXPECT_FALSE(shown(prefix() + "MoreTilesTileName"));
    }
}

// A picture of the page's last row dragged down across the page number onto a palette slot:
// at every step the tag follows it and leaves the page number in view.
TEST_P(NameTag, ADraggedPictureIsFollowedByItsNameAcrossThePageNumber) {
    const std::vector<std::string> pictures = picturesOfFirstPage();
    ASSERT_FALSE(pictures.empty());
    std::string lowest = pictures.front();
    for (const std::string& name : pictures)
        if (rectOf(name).y < rectOf(lowest).y) lowest = name;
    const engine::Vec2 from = rectOf(lowest).center(), to = rectOf(prefix() + "PaletteSlot2").center();
    host.mouseDown(from);
    host.frame();
    for (int step = 1; step <= 12; ++step) {
        SCOPED_TRACE(step);
        host.mouseMove(from + (to - from) * (static_cast<float>(step) / 12));
        host.frame();
        expectTagInItsPlace(rectOf(lowest));
    }
    host.mouseUp(to);
    host.frame();
    EXPECT_FALSE(shown(prefix() + "MoreTilesTileName"));
}

INSTANTIATE_TEST_SUITE_P(EveryPanel, NameTag, ::testing::Values(Panel{1, ""}, Panel{2, "P1"}, Panel{2, "P2"}),
                         [](const ::testing::TestParamInfo<Panel>& info) {
                             return info.param.prefix.empty() ? std::string("SinglePlayer") : info.param.prefix;
                         });

}  // namespace
