#pragma once
// The registry of a two-level placed-object file (permanentObjData.json, pouredObjData.json):
// every live object's transform by type, then by id, and the file it mirrors. Add and remove
// rewrite the file at once; the entries that could not be restored at load (see
// PlacedObjectsFile) are written back with every save.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/configs/EnumTraits.h"
#include "game/world/PlacedObjectsFile.h"

namespace loam::game {

template <NamedEnum E>
class TypedPlacedRegistry {
public:
    std::map<E, std::map<std::string, Ref<Transform>>> objects;
    std::vector<Json> carried;
    std::filesystem::path savePath;

    void Add(E type, Transform* transform, const std::string& id) {
        objects[type][id] = transform;
        Save();
    }

    // Logs "Permanent Obj Delete {0} {1}"; saves only when the id was registered under the type.
    void Remove(E type, const std::string& id) {
        Log::Info("Permanent Obj Delete {0} {1}", EnumNameOrNumber(type), id);
        auto inner = objects.find(type);
        if (inner == objects.end() || !inner->second.erase(id)) return;
        if (inner->second.empty()) objects.erase(inner);
        Save();
    }

    bool Save() const {
        std::vector<std::pair<int, std::vector<LampData>>> groups;
        for (const auto& [type, byId] : objects) {
            std::vector<LampData> lamps;
            for (const auto& [id, t] : byId)
                if (t) lamps.push_back({id, t->position(), t->rotation()});
            if (!lamps.empty()) groups.emplace_back(static_cast<int>(type), std::move(lamps));
        }
        return PlacedObjectsFile::SaveItemTypes(savePath, groups, carried);
    }

    // The records of the file whose type `known` accepts; the others are carried.
    std::vector<PlacedRecord> Load(const PlacedObjectsFile::TypeCheck& known) {
        auto loaded = PlacedObjectsFile::LoadItemTypes(
            savePath, known, [](int t) { return EnumNameOrNumber(static_cast<E>(t)); });
        carried = std::move(loaded.carried);
        return std::move(loaded.records);
    }
};

}  // namespace loam::game
