#include "app/GameRunner.h"

#include <cstdio>

#include "content/SceneRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/analytics/AnalyticsStartUp.h"
#include "game/configs/ConfigAssets.h"

namespace loam::app {

int RunGame(const LaunchOptions& options) {
    const content::SceneEntry* entry = content::FindScene(options.scene);
    if (!entry) {
        std::fprintf(stderr, "loam: there is no scene '%s'; scenes:", options.scene.c_str());
        for (const auto& s : content::Scenes())
            std::fprintf(stderr, " %s", s.name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    EngineConfig cfg;
    cfg.dataDir = options.dataDir;
    cfg.seed = options.seed;
    cfg.headless = true;  // the window arrives with the renderer
    cfg.screenWidth = options.width;
    cfg.screenHeight = options.height;
    Engine engine(cfg);
    // A missing or malformed configuration asset stops start-up here, with its one error line.
    if (!game::ConfigAssets::LoadAllAtStartUp()) return 1;
    // The analytics service and the social SDK are activated before the first scene.
    game::RunAnalyticsStartUp();
    entry->build(engine);
    engine.scene().Begin();

    const double dt = 1.0 / 60.0;
    int64_t frames = 0;
    const int64_t maxFrames = options.frames.value_or(options.seconds ? INT64_MAX : 600);
    while (frames < maxFrames && !Application::quitRequested()) {
        if (options.seconds && Time::time() + 1e-9 >= *options.seconds) break;
        engine.Frame(dt);
        ++frames;
    }
    Log::Info("Ran scene '{0}' headless for {1} frames ({2:.2f} s of game time), data in {3}", entry->name,
              frames, Time::time(), Application::PersistentDataPath().string());
    return 0;
}

}  // namespace loam::app
