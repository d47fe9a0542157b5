/*
 * Maps the advertising result codes to constant upper-case names and checks the form of a game
 * identifier. The functions share no state; the names are string literals, so a caller may keep
 * the pointer and must not free it.
 */
#include "engine/platform/Advertising.h"

namespace engine {

const char* adErrorName(AdInitError e) {
    switch (e) {
        case AdInitError::BadGameId:
            return "BAD_GAME_ID";
        case AdInitError::ServiceUnavailable:
            return "SERVICE_UNAVAILABLE";
        case AdInitError::Internal:
            return "INTERNAL";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. With no
    // default case, a compiler can warn when a new enumerator is left out.
    return "INTERNAL";
}

const char* adErrorName(AdLoadError e) {
    switch (e) {
        case AdLoadError::NotInitialised:
            return "NOT_INITIALISED";
        case AdLoadError::UnknownAdUnit:
            return "UNKNOWN_AD_UNIT";
        case AdLoadError::NoFill:
            return "NO_FILL";
        case AdLoadError::Internal:
            return "INTERNAL";
    }
    return "INTERNAL";
}

const char* adErrorName(AdShowError e) {
    switch (e) {
        case AdShowError::NotInitialised:
            return "NOT_INITIALISED";
        case AdShowError::NotLoaded:
            return "NOT_LOADED";
        case AdShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case AdShowError::UnknownAdUnit:
            return "UNKNOWN_AD_UNIT";
        case AdShowError::NoScreen:
            return "NO_SCREEN";
        case AdShowError::Internal:
            return "INTERNAL";
    }
    return "INTERNAL";
}

const char* adCompletionName(AdCompletion c) {
    switch (c) {
        case AdCompletion::Completed:
            return "COMPLETED";
        case AdCompletion::Skipped:
            return "SKIPPED";
        case AdCompletion::Unknown:
            return "UNKNOWN";
    }
    return "UNKNOWN";
}

bool isValidAdsGameId(std::string_view gameId) {
    // The length test also turns away an empty identifier, which the loop below would let through.
    if (gameId.size() != 7) return false;
    for (char c : gameId)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace engine
