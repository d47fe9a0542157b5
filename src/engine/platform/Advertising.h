// The advertising SDK as the game sees it: initialise with the game's identifier, load an ad
// unit, show it. Every answer comes back through a listener. On a phone this is the vendor's
// SDK; on the desktop and in headless runs it is the game's own local interstitial, and tests
// use a recording one. The SDK never touches the game's state: it only calls its listener.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Runtime;

enum class AdInitError { BadGameId, ServiceUnavailable, Internal };
enum class AdLoadError { NotInitialised, UnknownAdUnit, NoFill, Internal };
enum class AdShowError { NotInitialised, NotLoaded, AlreadyShowing, UnknownAdUnit, NoScreen, Internal };
enum class AdCompletion { Completed, Skipped, Unknown };

// The SDK's own names of its codes, as they appear in the game's log lines ("BAD_GAME_ID").
const char* adErrorName(AdInitError e);
const char* adErrorName(AdLoadError e);
const char* adErrorName(AdShowError e);
const char* adCompletionName(AdCompletion c);

// Receives the SDK's answers. One listener may serve initialisation, loading and showing.
// Callbacks may come inside the call that caused them or later, from the main loop.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void onAdsInitialised() {}
    virtual void onAdsInitialisationFailed(AdInitError /*error*/, const std::string& /*message*/) {}
    virtual void onAdLoaded(const std::string& /*adUnit*/) {}
    virtual void onAdLoadFailed(const std::string& /*adUnit*/, AdLoadError /*error*/, const std::string& /*message*/) {}
    virtual void onAdShowFailed(const std::string& /*adUnit*/, AdShowError /*error*/, const std::string& /*message*/) {}
    virtual void onAdShowStarted(const std::string& /*adUnit*/) {}
    virtual void onAdClicked(const std::string& /*adUnit*/) {}
    virtual void onAdShowCompleted(const std::string& /*adUnit*/, AdCompletion /*state*/) {}
};

class Advertising {
public:
    virtual ~Advertising() = default;

    virtual void initialise(const std::string& gameId, bool testMode, AdListener* listener) = 0;
    virtual void load(const std::string& adUnit, AdListener* listener) = 0;
    virtual void show(const std::string& adUnit, AdListener* listener) = 0;

    // A listener that is going away: the SDK must not call it again.
    virtual void forget(const AdListener* listener) = 0;

    // The running application the SDK shows its advertisements over (a phone's SDK is handed
    // its activity the same way). May be called again for every scene.
    virtual void attachApplication(Runtime& /*app*/) {}
};

// An identifier of the advertising service: exactly seven decimal digits.
bool isValidAdsGameId(std::string_view gameId);

}  // namespace engine
