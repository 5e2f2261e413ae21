/*
 * Logs which window is absent and shows the caller's notice to the player; the window's name goes
 * only to the log.
 */
#include "game/world/WindowStandIn.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/utils/PlayerNotices.h"

namespace loam::game {

void WindowStandIn(const Component& object, const char* window, const std::string& notice) {
    Log::Info("{0}: no {1} window in the scene; shown as a notification", object.gameObject().name, window);
    PlayerNotices::Show(notice, 0);
}

}  // namespace loam::game
