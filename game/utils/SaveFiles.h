#pragma once
// Every save file of the game, in one place. Each holds one record as pretty-printed JSON in the
// persistent data directory, written whole and read whole; a missing file means nothing was
// saved yet. The path is the directory joined with the name by the platform's path join, except
// for the two slot layouts: their names begin with "/" and are appended to the directory's text
// by plain concatenation.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Application.h"

namespace loam::game {

struct SaveFiles {
    static constexpr const char* Orders = "orders.json";                         // ChosenOrderListWrapper
    static constexpr const char* LastUsedIndexes = "lastUsedIndexes.json";       // LastUsedIndexesWrapper
    static constexpr const char* Inventory = "inventory.json";                   // InventoryData of the bag
    static constexpr const char* ChestInHouse = "ChestInHouse.json";             // InventoryData of the chest
    static constexpr const char* HiddenTreasures = "hidden_treasures_new.json";  // HiddenTreasuresData
    static constexpr const char* Lamps = "lampsData.json";                       // LampsData
    static constexpr const char* PermanentObjects = "permanentObjData.json";     // AllItemsData (placeables)
    static constexpr const char* PouredSoil = "pouredObjData.json";            // AllItemsData (soil markers)
    static constexpr const char* InventorySlots = "/itemInventorySlots.json";  // ItemSlotsData, bag window
    static constexpr const char* MainChestSlots = "/itemMainChestSlots.json";  // ItemSlotsData, chest window

    static constexpr std::array<std::string_view, 10> All{
        Orders, LastUsedIndexes,  Inventory,  ChestInHouse,   HiddenTreasures,
        Lamps,  PermanentObjects, PouredSoil, InventorySlots, MainChestSlots};

    // `dataDir` joined with `fileName` (the platform's path join).
    static std::filesystem::path PathIn(const std::filesystem::path& dataDir, std::string_view fileName) {
        return dataDir / fileName;
    }
    // `dataDir`'s text with `fileName` appended as it is (the slot layouts).
    static std::string ConcatenatedPathIn(const std::filesystem::path& dataDir, std::string_view fileName) {
        return dataDir.string() + std::string(fileName);
    }

    // The same in the persistent data directory.
    static std::filesystem::path PathOf(std::string_view fileName) {
        return PathIn(Application::PersistentDataPath(), fileName);
    }
    static std::string InventorySlotsPath() {
        return ConcatenatedPathIn(Application::PersistentDataPath(), InventorySlots);
    }
    static std::string MainChestSlotsPath() {
        return ConcatenatedPathIn(Application::PersistentDataPath(), MainChestSlots);
    }
};

}  // namespace loam::game
