#include "game/utils/PlayerNotices.h"

#include "engine/core/Engine.h"

namespace loam::game {
namespace {

PlayerNotices::BannerEvent gBanner;
PlayerNotices::KeyBannerEvent gKeyBanner;
Engine* gResetRegisteredWith = nullptr;

// Drops every subscription when the engine of this run is torn down.
void ResetWithEngine() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || engine == gResetRegisteredWith) return;
    gResetRegisteredWith = engine;
    engine->OnTeardown([] {
        gBanner.Clear();
        gKeyBanner.Clear();
        gResetRegisteredWith = nullptr;
    });
}

}  // namespace

PlayerNotices::BannerEvent& PlayerNotices::banner() {
    ResetWithEngine();
    return gBanner;
}

PlayerNotices::KeyBannerEvent& PlayerNotices::keyBanner() {
    ResetWithEngine();
    return gKeyBanner;
}

}  // namespace loam::game
