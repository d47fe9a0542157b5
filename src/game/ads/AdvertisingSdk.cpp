/*
 * Picks the process's advertising SDK: the installed one or, failing that, a local one built on
 * first use.
 */
#include "game/ads/AdvertisingSdk.h"

#include "game/ads/LocalAdvertising.h"

namespace game {

namespace {

LocalAdvertising& localSdk() {
    static LocalAdvertising local;
    return local;
}

engine::Advertising* installed = nullptr;

}  // namespace

engine::Advertising& advertisingSdk() { return installed ? *installed : localSdk(); }

engine::Advertising* installAdvertisingSdk(engine::Advertising* sdk) {
    engine::Advertising* previous = installed;
    // The local SDK is stored as null, so replacing it later returns null.
    installed = sdk == &localSdk() ? nullptr : sdk;
    return previous;
}

}  // namespace game
