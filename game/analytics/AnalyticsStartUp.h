#pragma once
// What the analytics module does before the first scene is loaded: activate the event-analytics
// service, then create the "[Analytics]" object. The game's start-up calls this once, after the
// Engine exists and before the scene builder runs; later calls in the same engine do nothing.
namespace loam::game {

void RunAnalyticsStartUp();

}  // namespace loam::game
