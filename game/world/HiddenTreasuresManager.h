#pragma once
// Which treasures have been collected, for good: "hidden_treasures_new.json" in the persistent
// data directory (HiddenTreasuresData), rewritten whole after every collection. The treasures are
// the TreasureIdentifiers on the manager's object and its active descendants (plus any the scene
// lists in `treasures`); at scene start every collected one is hidden, so it is never placed again.
//
// A damaged file is kept as "hidden_treasures_new.json.corrupt" and the last good copy is used
// (SaveFile); entries without an id are skipped with a warning; when an id is listed twice the later
// entry wins. The pick-up sound plays on `pickUpSound` when it is set. Main thread.
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/storage/JsonRecord.h"
#include "game/utils/Singleton.h"
#include "game/utils/StrictJson.h"
#include "game/world/TreasureIdentifier.h"

namespace loam::game {

class HiddenTreasuresManager : public Singleton<HiddenTreasuresManager> {
    LOAM_COMPONENT(HiddenTreasuresManager)
public:
    // One line of the file: an id and whether it is collected (the game only stores true).
    struct TreasureEntry {
        std::string uniqueID;
        bool isCollected = false;
        bool operator==(const TreasureEntry&) const = default;
    };
    struct HiddenTreasuresData {
        std::vector<TreasureEntry> treasures;
    };

    // The collected map: id → collected, in the order the ids came in.
    class CollectedMap {
    public:
        void Set(const std::string& id, bool collected);
        // True when the map holds the id with the value true.
        bool IsCollected(const std::string& id) const;
        bool Contains(const std::string& id) const { return index_.count(id) != 0; }
        void Clear();
        size_t size() const { return entries_.size(); }
        const std::vector<TreasureEntry>& entries() const { return entries_; }

    private:
        std::vector<TreasureEntry> entries_;
        std::unordered_map<std::string, size_t> index_;
    };

    std::filesystem::path saveFilePath;  // set at scene start
    CollectedMap collectedTreasures;
    std::vector<Ref<TreasureIdentifier>> treasures;  // set in the scene (may be empty); grows at start
    Ref<AudioSource> pickUpSound;                    // set in the scene
    std::shared_ptr<AudioClip> pickUpClip;           // set in the scene

    // Records the treasure as collected for good and saves; nothing for no treasure.
    void OnTreasureCollected(TreasureIdentifier* treasure);
    bool IsCollected(const std::string& id) const { return collectedTreasures.IsCollected(id); }

    void LoadTreasures();
    void SaveTreasures();
    void TurnOffCollectedTreasures();

    // After every collection (the id).
    // Class-wide; subscribers unsubscribe when they are destroyed.
    static inline Event<const std::string&> treasureCollected;

protected:
    void OnStart() override;
};

// The file's JSON (in the header, so that a loader of the record alone needs no world library).
inline void to_json(Json& j, const HiddenTreasuresManager::TreasureEntry& v) {
    j = Json::object();
    j["uniqueID"] = v.uniqueID;
    j["isCollected"] = v.isCollected;
}

// Strict about types: anything but a string id and a boolean makes the file count as damaged.
inline void from_json(const Json& j, HiddenTreasuresManager::TreasureEntry& v) {
    v.uniqueID = StrictJson::String(j, "a hidden-treasure entry", "uniqueID");
    v.isCollected = StrictJson::Bool(j, "a hidden-treasure entry", "isCollected");
}

inline void to_json(Json& j, const HiddenTreasuresManager::HiddenTreasuresData& v) {
    j = Json::object();
    j["treasures"] = v.treasures;
}

inline void from_json(const Json& j, HiddenTreasuresManager::HiddenTreasuresData& v) {
    v.treasures = StrictJson::Array(j, "HiddenTreasuresData", "treasures")
                      .get<std::vector<HiddenTreasuresManager::TreasureEntry>>();
}

}  // namespace loam::game
