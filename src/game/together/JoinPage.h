// The main menu's "Join a game" page: it lists the games hosted on the local network (found
// by discovery while the page is open: a probe a second for half a minute, then on the player's
// "Search again"), takes an address for a game not listed and the join code, and joins. While
// it joins it says so; a join that fails says why on the page (one nobody answers gives up
// after GuestSession::answerSeconds of the run's clock), and "Back" gives up a join under way.
// Joined, the game's level opens.
//
// It also shows, when a game ended because the host left, "The host has left" with the way to
// keep the level as the player last saw it in a slot of their choice (the level it replaces is
// kept as a backup, as an import does).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "net/Discovery.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
class Dropdown;
class InputField;
class Text;
}  // namespace engine::ui

namespace game::together {

class JoinPage : public engine::Component {
public:
    // The scene a joined game plays in.
    static constexpr int guestSceneIndex = 15;
    static constexpr double probeEverySeconds = 1;
    static constexpr int probesPerSearch = 30;

    engine::SceneObject* page = nullptr;
    std::vector<engine::ui::Button*> gameButtons;  // DiscoveredGame0, DiscoveredGame1...
    engine::ui::InputField* addressField = nullptr;
    engine::ui::InputField* codeField = nullptr;
    engine::ui::Text* statusLabel = nullptr;
    engine::ui::Button* joinButton = nullptr;
    // The host-left notice.
    engine::SceneObject* hostLeftPanel = nullptr;
    engine::ui::Text* hostLeftLabel = nullptr;
    engine::ui::Dropdown* keepCopySlot = nullptr;
    // Told the slot a kept copy went into, so the menu lists that slot as it now is.
    std::function<void(int slot)> onLevelKept;

    void JoinGameButton();     // opens the page
    void JoinButton();         // joins the game in the fields
    void SearchAgainButton();  // probes for another half minute
    void BackButton();         // closes the page, giving up a join under way
    void DiscoveredGame(int index);
    void KeepCopyButton();
    void CloseHostLeftButton();

    void start() override;
    void update() override;

    const std::vector<net::DiscoveredGame>& games() const;

private:
    void showGames();
    void say(const std::string& text);
    void startSearch();

    std::unique_ptr<net::DiscoverySeeker> seeker_;
    std::vector<net::DiscoveredGame> shown_;
    int probesLeft_ = 0;
    double nextProbe_ = 0;
    bool joining_ = false;
};

}  // namespace game::together
