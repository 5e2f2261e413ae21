#pragma once
// The player's body in the wheel loader's seat: the seat (the one place that switches between
// driving and walking) shows and hides the body with its camera; the body's controls follow it;
// getting out stands the body up beside the loader facing it, at rest, with the fall height
// reset; the on-foot look pad also turns the loader's chase camera.
#include "content/LoaderBuilder.h"
#include "content/PlayerBuilder.h"

namespace loam::content {

// Call after BuildLoaderAtHome(…, player.body, …), before the scene begins.
void SeatPlayer(const PlayerParts& player, const LoaderParts& loader);

}  // namespace loam::content
