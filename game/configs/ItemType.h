/*
 * Ties each item to a fixed integer and a text name, and derives the JSON conversion from the two.
 * The enum sets the integers, the EnumTraits table adds the names, and the macro at the end turns
 * both into to_json and from_json. Writing stores the integer while reading takes either form, so
 * numbers and names are both part of the data format. A value added to the table also becomes one
 * for which ConfigRules demands a catalogue entry.
 */
#pragma once
// Every collectable, craftable and placeable item. Two values have fixed meanings in code:
// `None` (50, not the last value) marks an empty window slot and "no tool" for the tools in hand;
// `KalitkaKey` is the gate key, which never enters the bag. Every other item's role comes from its
// catalogue entry (TreasuresConfig). The item `Metal` (51) is not the soil kind OreType::Metal.
#include <array>
#include <string_view>

#include "game/configs/EnumTraits.h"

namespace loam::game {

// The integers are what gets written to JSON, so renumbering changes the meaning of existing data:
// a stored 9 reads back as GoldenBar.
enum class ItemType : int {
    Coal = 0,
    Cuprum = 1,
    Gold = 2,
    Silver = 3,
    Stone = 4,
    ChestTreasure = 5,
    Anvil = 6,
    Busket = 7,
    GoatSkull = 8,
    GoldenBar = 9,
    SilverBar = 10,
    Grail = 11,
    Necklace = 12,
    Plate = 13,
    Vase = 14,
    Skull = 15,
    SmallRibcage = 16,
    LargeRibcage = 17,
    Spine = 18,
    Hand = 19,
    ArmBone = 20,
    LegBone = 21,
    SmallBone = 22,
    Bones = 23,
    OldBasket = 24,
    BambooBasket = 25,
    EgyptVase = 26,
    LongVase = 27,
    OldPlate = 28,
    Pouch = 29,
    OldBag = 30,
    StrangeVase = 31,
    BambooVase = 32,
    Heater = 33,
    Saltpeter = 34,
    Glass = 35,
    Wire = 36,
    WoodPiece = 37,
    Dynamite = 38,
    TNTBarrel = 39,
    Diode = 40,
    Lamp = 41,
    MetalBar = 42,
    Nails = 43,
    Chip = 44,
    BundleOfWires = 45,
    Chest = 46,
    Marker = 47,
    Teleport = 48,
    ChristmasGarland = 49,
    // Not zero, so a value-initialised ItemType is Coal; records that should start empty have to
    // name None. Real items follow it, so it cannot serve as an end marker either.
    None = 50,
    Metal = 51,
    KalitkaKey = 52,
};

template <>
struct EnumTraits<ItemType> {
    static constexpr std::string_view typeName = "ItemType";
    // The size has to match the rows. With too few, the rest are zero-filled as Coal with an empty
    // name, which breaks the ascending order and fails the assertion below; too many do not
    // compile. An enumerator missing from both size and table does compile, but reading it from
    // JSON throws.
    static constexpr std::array<EnumEntry<ItemType>, 53> entries{{
        {ItemType::Coal, "Coal"},
        {ItemType::Cuprum, "Cuprum"},
        {ItemType::Gold, "Gold"},
        {ItemType::Silver, "Silver"},
        {ItemType::Stone, "Stone"},
        {ItemType::ChestTreasure, "ChestTreasure"},
        {ItemType::Anvil, "Anvil"},
        {ItemType::Busket, "Busket"},
        {ItemType::GoatSkull, "GoatSkull"},
        {ItemType::GoldenBar, "GoldenBar"},
        {ItemType::SilverBar, "SilverBar"},
        {ItemType::Grail, "Grail"},
        {ItemType::Necklace, "Necklace"},
        {ItemType::Plate, "Plate"},
        {ItemType::Vase, "Vase"},
        {ItemType::Skull, "Skull"},
        {ItemType::SmallRibcage, "SmallRibcage"},
        {ItemType::LargeRibcage, "LargeRibcage"},
        {ItemType::Spine, "Spine"},
        {ItemType::Hand, "Hand"},
        {ItemType::ArmBone, "ArmBone"},
        {ItemType::LegBone, "LegBone"},
        {ItemType::SmallBone, "SmallBone"},
        {ItemType::Bones, "Bones"},
        {ItemType::OldBasket, "OldBasket"},
        {ItemType::BambooBasket, "BambooBasket"},
        {ItemType::EgyptVase, "EgyptVase"},
        {ItemType::LongVase, "LongVase"},
        {ItemType::OldPlate, "OldPlate"},
        {ItemType::Pouch, "Pouch"},
        {ItemType::OldBag, "OldBag"},
        {ItemType::StrangeVase, "StrangeVase"},
        {ItemType::BambooVase, "BambooVase"},
        {ItemType::Heater, "Heater"},
        {ItemType::Saltpeter, "Saltpeter"},
        {ItemType::Glass, "Glass"},
        {ItemType::Wire, "Wire"},
        {ItemType::WoodPiece, "WoodPiece"},
        {ItemType::Dynamite, "Dynamite"},
        {ItemType::TNTBarrel, "TNTBarrel"},
        {ItemType::Diode, "Diode"},
        {ItemType::Lamp, "Lamp"},
        {ItemType::MetalBar, "MetalBar"},
        {ItemType::Nails, "Nails"},
        {ItemType::Chip, "Chip"},
        {ItemType::BundleOfWires, "BundleOfWires"},
        {ItemType::Chest, "Chest"},
        {ItemType::Marker, "Marker"},
        {ItemType::Teleport, "Teleport"},
        {ItemType::ChristmasGarland, "ChristmasGarland"},
        {ItemType::None, "None"},
        {ItemType::Metal, "Metal"},
        {ItemType::KalitkaKey, "KalitkaKey"},
    }};
};
// Strictly ascending also means that no value is listed twice. Names are not compared.
static_assert(EnumEntriesAscending<ItemType>());

// Stands after the table because from_json needs the specialisation, and in this namespace so that
// the JSON library finds the functions by argument-dependent lookup.
LOAM_ENUM_JSON(ItemType)

}  // namespace loam::game
