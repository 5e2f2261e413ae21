#pragma once
// What an interaction does while the window it opens is not in the scene: a log line and a short
// notification with what the window would show. The windows subscribe to the interaction objects'
// request events; an object whose event has no subscriber uses this stand-in.
#include <string>

#include "engine/core/Component.h"
#include "game/utils/PriceText.h"

namespace loam::game {

void WindowStandIn(const Component& object, const char* window, const std::string& notice);

}  // namespace loam::game
