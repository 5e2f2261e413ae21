// The game's entry on Android: SDL's activity loads libloam.so and calls SDL_main (SDL_main.h
// renames main). Files: the saves in the app's internal storage (no permission needed, private
// to the app, removed with it), the assets copied next to them at the first start of a version.
#include <SDL.h>
#include <SDL_main.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "AssetCopy.h"
#include "app/GameRunner.h"
#include "engine/storage/Resources.h"

#ifndef LOAM_ANDROID_VERSION
#define LOAM_ANDROID_VERSION "0.1"
#endif

int main(int, char**) {
    const char* internal = SDL_AndroidGetInternalStoragePath();
    if (!internal) {
        SDL_Log("loam: no internal storage: %s", SDL_GetError());
        return 1;
    }
    const std::filesystem::path root(internal);
    std::string error;
    if (!loam::android::CopyAssets(root / "assets", LOAM_ANDROID_VERSION, error)) {
        SDL_Log("loam: %s", error.c_str());
        return 1;
    }
    loam::Resources::SetAssetsRoot(root / "assets");

    loam::app::LaunchOptions options;
    options.headless = false;
    options.dataDir = (root / "save").string();
    SDL_DisplayMode mode;
    if (SDL_Init(SDL_INIT_VIDEO) == 0 && SDL_GetCurrentDisplayMode(0, &mode) == 0) {
        // Landscape: the longer side across.
        options.width = std::max(mode.w, mode.h);
        options.height = std::min(mode.w, mode.h);
    }
    return loam::app::RunGame(options);
}
