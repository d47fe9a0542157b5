/*
 * Finds games on the network, starts a join to one of them and, once a host has left, offers to
 * keep its level. The buttons only set things going; update() does the waiting, pumping the guest
 * session until it plays or ends and collecting answers to the probes. The session lives in the
 * runtime's run objects, not in this page, so it carries over into the guest scene and is found
 * again when the menu returns. Whichever path finishes with it must end it there.
 */
#include "game/together/JoinPage.h"

#include <cstdlib>

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/menu/PrefsColorScript.h"
#include "game/together/GuestSession.h"
#include "game/together/OtherPlayers.h"
#include "game/together/TogetherRules.h"
#include "game/world/LevelSharing.h"
#include "game/world/LevelTextReader.h"
#include "net/HostAddress.h"
#include "net/JoinProof.h"

namespace game::together {

using engine::Log;

namespace {

std::string setting(const engine::Runtime& rt, const char* key, const std::string& fallback = "") {
    auto it = rt.settings.find(key);
    return it == rt.settings.end() ? fallback : it->second;
}

// Where probes go: the network's broadcast address, or the one a test names.
std::string discoveryAddress(const engine::Runtime& rt) {
    // The setting wins over the environment variable, and that over the default. An empty value at
    // either step counts as not given.
    std::string a = setting(rt, "discoveryAddress");
    if (a.empty())
        if (const char* env = std::getenv("TILEGARDEN_DISCOVERY_ADDRESS")) a = env;
    return a.empty() ? net::defaultDiscoveryAddress : a;
}

// Picks only the name and description out of a level's text, cleaned, for KeepCopyButton() to pass
// on when it installs the level.
class NameAndDescription : public LevelTextSink {
public:
    std::string name, description;
    void onName(std::string_view n) override { name = cleanLevelText(n); }
    void onDescription(std::string_view d) override { description = cleanLevelText(d); }
};

}  // namespace

const std::vector<net::DiscoveredGame>& JoinPage::games() const { return shown_; }

void JoinPage::start() {
    // A session still here with its host gone means the guest scene has just closed, so the panel
    // offers that level.
    if (GuestSession* s = runtime().runObjects.find<GuestSession>(); s && s->hostLeft() && hostLeftPanel) {
        if (hostLeftLabel) hostLeftLabel->text = "The host has left";
        hostLeftPanel->setActive(true);
    }
    // --join in a window: the page opens and joins at once.
    const std::string address = setting(runtime(), "joinAddress");
    // An existing session takes precedence, so returning to the menu with one at hand does not
    // start another join.
    if (!address.empty() && !runtime().runObjects.find<GuestSession>()) {
        JoinGameButton();
        if (addressField) addressField->setText(address);
        if (codeField) codeField->setText(setting(runtime(), "joinCode"));
        // Erased before joining, so that the page does not join by itself again the next time the
        // menu starts.
        runtime().settings.erase("joinAddress");
        JoinButton();
    }
}

void JoinPage::JoinGameButton() {
    if (page) page->setActive(true);
    say("");
    startSearch();
}

// The seeker is opened once and reused. If opening fails it stays null and the next search tries
// again. A next probe time of 0 is already past, so the first probe goes out on the next update
// with the page open.
void JoinPage::startSearch() {
    if (!seeker_) {
        std::string error;
        seeker_ = net::DiscoverySeeker::open(discoveryAddress(runtime()), net::defaultDiscoveryPort, error);
        if (!seeker_) Log::warning("no games can be looked for on the network: " + error);
    }
    probesLeft_ = probesPerSearch;
    nextProbe_ = 0;
}

void JoinPage::SearchAgainButton() { startSearch(); }

void JoinPage::BackButton() {
    if (joining_) {
        joining_ = false;
        Log::info("stopped joining");
        runtime().runObjects.end<GuestSession>();  // says goodbye to the host, if it answered
    }
    say("");
    if (page) page->setActive(false);
}

void JoinPage::DiscoveredGame(int index) {
    // The index is that of a button, and the list can have shrunk since it was pressed, so one
    // past the end is ignored.
    if (index < 0 || index >= static_cast<int>(shown_.size()) || !addressField) return;
    addressField->setText(shown_[index].host.text());
}

void JoinPage::say(const std::string& text) {
    if (statusLabel) statusLabel->text = text;
}

// Checks the address and the code before any session exists, so a typing mistake costs nothing and
// leaves joining_ false. A port missing from the address becomes the default one.
void JoinPage::JoinButton() {
    if (joining_) return;
    const std::string code = codeField ? codeField->text() : "";
    const std::optional<net::HostAndPort> where =
        net::parseHostAndPort(addressField ? addressField->text() : "", net::defaultGamePort);
    if (!where) return say("Type the host's address (host or host:port), or choose a game above");
    if (!net::isJoinCode(code)) return say("The join code has 6 digits");
    JoinTarget target;
    target.host = where->host;
    target.port = where->port;
    target.code = code;
    target.playerName = cleanPlayerName(setting(runtime(), "playerName", "Guest"));
    const engine::Prefs& prefs = runtime().prefs;
    // The red part stands for all three, which are read together. Without it the target keeps its
    // default colour.
    if (prefs.has("p1PrefsColorR"))
        target.colour = OtherPlayers::rgbOf(PrefsColorScript::ColorFromStored(
            prefs.get("p1PrefsColorR"), prefs.get("p1PrefsColorG"), prefs.get("p1PrefsColorB")));
    std::string error;
    std::unique_ptr<GuestSession> session = GuestSession::join(target, error);
    if (!session) return say("Could not join: " + error);
    // Handing the session over lets it survive the change of scene; joining_ then makes update()
    // pump it.
    runtime().runObjects.keep(std::move(session));
    joining_ = true;
    say("Joining " + where->host + ":" + std::to_string(where->port) + "...");
}

void JoinPage::update() {
    // The run's clock: a window's real time, a test's virtual one; the join gives up on it.
    const double now = time().realtime();
    if (joining_) {
        GuestSession* s = runtime().runObjects.find<GuestSession>();
        if (!s) {
            // The session was ended elsewhere, so there is nothing left to wait for.
            joining_ = false;
        } else {
            s->pump(now);
            if (s->playing()) {
                // The session is left running for the guest scene. Returning at once matters,
                // since this page belongs to the scene being replaced.
                joining_ = false;
                runtime().scenes.load(guestSceneIndex);
                return;
            }
            if (s->ended()) {
                joining_ = false;
                // Copied out first, because ending the session below destroys what the reason came
                // from.
                const std::string why = s->endReason();
                Log::warning("could not join: " + why);
                say("Could not join: " + why);
                runtime().runObjects.end<GuestSession>();
            }
        }
    }
    if (!seeker_ || !page || !page->activeInHierarchy()) return;
    // Probes are spread over time, as a single one may be lost. Collecting goes on after the last,
    // for late answers.
    if (probesLeft_ > 0 && now >= nextProbe_) {
        seeker_->probe();
        --probesLeft_;
        nextProbe_ = now + probeEverySeconds;
    }
    seeker_->collect(now);
    // Buttons are redrawn only on a change, and shown_ is changed along with them, so a button's
    // index matches the game it displays.
    if (!(seeker_->games() == shown_)) {
        shown_ = seeker_->games();
        showGames();
    }
}

void JoinPage::showGames() {
    // Button i stands for game i. Spare buttons are hidden, and games beyond the last button are
    // not shown.
    for (std::size_t i = 0; i < gameButtons.size(); ++i) {
        engine::ui::Button* b = gameButtons[i];
        if (i >= shown_.size()) {
            b->object().setActive(false);
            continue;
        }
        const net::DiscoveredGame& g = shown_[i];
        if (auto* label = b->object().findChild("Label"))
            if (auto* text = label->getComponent<engine::ui::Text>())
                text->text = (g.levelName.empty() ? std::string("A level") : cleanLevelText(g.levelName)) + " - " +
                             g.host.ipText() + " - " + std::to_string(g.players) + "/" + std::to_string(g.maxPlayers) +
                             " players";
        b->object().setActive(true);
    }
}

void JoinPage::KeepCopyButton() {
    GuestSession* s = runtime().runObjects.find<GuestSession>();
    if (!s || s->lastSeenLevel.empty()) return;
    const int slot = keepCopySlot ? keepCopySlot->value() : 0;
    NameAndDescription head;
    readLevelText(s->lastSeenLevel, head);
    std::string kept, why;
    // On failure the session is kept, and with it the level text, so the player can choose another
    // slot and try again.
    if (installLevel(runtime().files, s->lastSeenLevel, head.name, head.description, slot, kept, why) != levelShared) {
        Log::warning("the level was not kept: " + why);
        if (hostLeftLabel) hostLeftLabel->text = "The host has left\nNot kept: " + why;
        return;
    }
    Log::info("kept the host's level in slot " + std::to_string(slot) +
              (kept.empty() ? "" : ", the level it replaced as " + kept));
    // Slots count from 0 in code and from 1 on screen: slot 0 reads as "save slot 1".
    if (hostLeftLabel)
        hostLeftLabel->text = "The host has left\nKept in save slot " + std::to_string(slot + 1) +
                              (kept.empty() ? "" : " (its old level is backed up)");
    // Ended only now, since the level text read above belongs to the session. The callback comes
    // last, when nothing here is needed any more.
    runtime().runObjects.end<GuestSession>();
    if (onLevelKept) onLevelKept(slot);
}

void JoinPage::CloseHostLeftButton() {
    if (hostLeftPanel) hostLeftPanel->setActive(false);
    // This lets go of the host's level for good: without the session KeepCopyButton() has nothing
    // to keep.
    runtime().runObjects.end<GuestSession>();
}

}  // namespace game::together
