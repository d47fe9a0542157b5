// An advertising SDK for tests: it keeps every request in order and answers at once the way a
// well-behaved SDK would (a bad game identifier fails initialisation, loading needs an
// initialised SDK, a show of a loaded unit starts and completes). Single answers can be turned
// into failures to drive the game's failure paths.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Advertising.h"

namespace game {

class RecordingAdvertising : public engine::Advertising {
public:
    struct Request {
        enum class Kind { Initialise, Load, Show };
        Kind kind;
        std::string argument;  // the game identifier, or the ad unit
        bool testMode = false;
        engine::AdListener* listener = nullptr;
    };

    void initialise(const std::string& gameId, bool testMode, engine::AdListener* listener) override;
    void load(const std::string& adUnit, engine::AdListener* listener) override;
    void show(const std::string& adUnit, engine::AdListener* listener) override;
    void forget(const engine::AdListener* listener) override;

    const std::vector<Request>& requests() const { return requests_; }
    int count(Request::Kind kind) const;
    int showCount() const { return count(Request::Kind::Show); }
    void clear() { requests_.clear(); }

    // The next load or show fails with this error instead.
    std::optional<engine::AdLoadError> failNextLoad;
    std::optional<engine::AdShowError> failNextShow;
    // False: shows start but never complete (an advertisement still on screen).
    bool completeShows = true;

    bool initialised() const { return initialised_; }

private:
    std::vector<Request> requests_;
    std::vector<std::string> loaded_;
    std::vector<const engine::AdListener*> forgotten_;
    bool initialised_ = false;
    bool live(const engine::AdListener* l) const;
};

}  // namespace game
