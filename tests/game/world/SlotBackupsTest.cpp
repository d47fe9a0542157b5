// The kept originals of a slot: each different original takes the next free name, a name
// left free (a backup removed or moved back by hand) is filled before any is dropped, and past
// three the oldest goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/platform/Files.h"
#include "game/world/SlotBackups.h"
#include "support/TestHost.h"

namespace {

struct Backups : ::testing::Test {
    std::string dir = testing_support::makeTempDir();
    engine::Files data{dir};
    void TearDown() override { std::filesystem::remove_all(dir); }
    // What each backup name holds, oldest first (nullopt: no file).
    std::vector<std::optional<std::string>> kept() const {
        std::vector<std::optional<std::string>> out;
        for (const std::string& name : game::slotBackupNames("SaveFileSlot0_json.txt")) {
            const engine::ReadResult r = engine::Files::readBytes(data.path(name));
            out.push_back(r.missing ? std::nullopt : std::optional<std::string>(r.text));
        }
        return out;
    }
    void put(const std::string& name, const std::string& text) const {
        ASSERT_TRUE(engine::Files::writeWhole(data.path(name), text));
    }
};

TEST_F(Backups, AFreeNameIsFilledBeforeAnyOriginalIsDropped) {
    using K = std::vector<std::optional<std::string>>;
    const struct {
        const char* what;
        K before;
        const char* keptAs;
        K after;
    } cases[] = {
        {"none yet", {std::nullopt, std::nullopt, std::nullopt}, ".bak", {"new", std::nullopt, std::nullopt}},
        {"a gap in the middle", {"a", std::nullopt, "c"}, ".bak.2", {"a", "c", "new"}},
        {"only the newest", {std::nullopt, std::nullopt, "c"}, ".bak.1", {"c", "new", std::nullopt}},
        {"only the oldest moved away", {std::nullopt, "b", "c"}, ".bak.2", {"b", "c", "new"}},
        {"all three in use", {"a", "b", "c"}, ".bak.2", {"b", "c", "new"}},
        {"the same bytes kept already", {"a", "new", std::nullopt}, ".bak.1", {"a", "new", std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> names = game::slotBackupNames("SaveFileSlot0_json.txt");
        for (int i = 0; i < 3; ++i) {
            std::filesystem::remove(data.path(names[i]));
            if (c.before[i]) put(names[i], *c.before[i]);
        }
        EXPECT_EQ(game::keepSlotOriginal(data, "SaveFileSlot0_json.txt", "new"),
                  std::string("SaveFileSlot0_json.txt") + c.keptAs);
        EXPECT_EQ(kept(), c.after);
    }
}

}  // namespace
