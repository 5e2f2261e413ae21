/*
 * Writes a record under the key names that PlacedObjectsFile::ReadLampData looks up, so a rename
 * must be made in both.
 */
#include "game/world/PlacedObjectRecords.h"

namespace loam::game {

Json ToJson(const LampData& lamp) {
    Json j = Json::object();
    j["id"] = lamp.id;
    j["position"] = Json{{"x", lamp.position.x}, {"y", lamp.position.y}, {"z", lamp.position.z}};
    j["rotation"] =
        Json{{"x", lamp.rotation.x}, {"y", lamp.rotation.y}, {"z", lamp.rotation.z}, {"w", lamp.rotation.w}};
    return j;
}

}  // namespace loam::game
