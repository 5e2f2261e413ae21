/*
 * Plays one session from start to finish, returning early with the exit code if starting fails.
 */
#include "app/GameRunner.h"

#include "app/GameSession.h"

namespace loam::app {

int RunGame(const LaunchOptions& options) {
    GameSession session;
    if (int code = session.Start(options)) return code;
    return session.Run();
}

}  // namespace loam::app
