// A level that cannot be saved is not hosted: guests would build in it for nothing. That is a
// level whose slot another running game has open, or whose slot file could not be read; each
// shows its notice instead of the level, and "Play together" (or --host) says why it cannot.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/together/HostSession.h"
#include "support/TestHost.h"

namespace {

using testing_support::TestHost;

TEST(HostingRefused, ALevelThatCannotBeSavedIsNotHosted) {
    struct Case {
        const char* what;
        bool heldElsewhere;  // otherwise the slot file is a folder, which cannot be read
        const char* why;
    };
    for (const Case c : {Case{"the slot is open in another game", true, "its slot is open in another game"},
                         Case{"the slot file cannot be read", false, "its slot file could not be read"}}) {
        SCOPED_TRACE(c.what);
        TestHost other;
        if (c.heldElsewhere) {
            other.load(1);
            other.frame();
        } else {
            std::filesystem::create_directory(other.path("SaveFileSlot0_json.txt"));
        }
        TestHost host({.dataDir = other.dataDir()});
        host.load(1);
        host.wait(1.2);
        auto* session = host.scene().findComponent<game::together::HostSession>();
        ASSERT_TRUE(session);
        game::together::HostSettings s;
        s.port = 0;
        EXPECT_FALSE(session->startHosting(s));
        EXPECT_FALSE(session->hosting());
        const std::string reason = std::string("cannot host: this level cannot be saved here (") + c.why + ")";
        EXPECT_TRUE(host.log().contains(reason));
        const auto* info = host.scene().find("HostingInfoText")->getComponent<engine::ui::Text>();
        EXPECT_EQ(info->text, "C" + reason.substr(1));
    }
}

}  // namespace
