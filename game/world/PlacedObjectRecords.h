#pragma once
// The save records of the placed-object registries: lampsData.json (LampsData),
// permanentObjData.json and pouredObjData.json (AllItemsData, whose `itemType` is an ItemType or
// an OreType value). Every object is a LampData: its id, world position {x, y, z} and world
// rotation {x, y, z, w}.
//
// Files are read record by record (PlacedObjectsFile), so one bad record does not cost the
// others; the top level is read through SaveFile, whose rules apply to a file that cannot be
// parsed or is not of this shape.
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/storage/JsonRecord.h"

namespace loam::game {

struct LampData {
    std::string id;
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
};

// One registered object read back, with the type it was listed under (lamps: 0).
struct PlacedRecord {
    int type = 0;
    LampData data;
};

// The top level of the files, entries kept as JSON until each is checked.
struct RawLampsData {
    std::vector<Json> lamps;
};
LOAM_RECORD(RawLampsData, lamps)

struct RawAllItemsData {
    std::vector<Json> itemTypes;
};
LOAM_RECORD(RawAllItemsData, itemTypes)

Json ToJson(const LampData& lamp);

}  // namespace loam::game
