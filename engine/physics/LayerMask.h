#pragma once
// The 32 physics layers and masks of them. A GameObject's `layer` (0..31) names its layer; a
// LayerMask is a set of layers (bit i = layer i) that a query sees.
//
// Layer table (fixed indices; the game may name the unnamed ones with SetLayerName):
//    0 "Default"        1 "TransparentFX"   2 "Ignore Raycast"   3 "terrain"
//    4 "Water"          5 "UI"              6 "Player"           7 "Interactable"
//    8 "Treasure"       9 "SoilPiece"      10 "Vehicle"          11..31 unnamed
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace loam {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFX = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kTerrain = 3;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;
    static constexpr int kPlayer = 6;
    static constexpr int kInteractable = 7;
    static constexpr int kTreasure = 8;
    static constexpr int kSoilPiece = 9;
    static constexpr int kVehicle = 10;

    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : value(bits) {}

    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    // The mask of one layer index; an index outside 0..31 gives the empty mask.
    static constexpr LayerMask FromLayer(int layer) {
        return layer >= 0 && layer < kLayerCount ? LayerMask(1u << layer) : LayerMask();
    }

    // The index of the layer with this name (exact, case-sensitive), or -1.
    static int NameToLayer(std::string_view name);
    // The name of layer `layer`, or "" for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    // The mask of the named layers; unknown names are skipped with a warning.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // Names layer `layer` (11..31; the fixed names of 0..10 cannot change). Returns false and logs
    // an error for a fixed or out-of-range layer or a name already in use.
    static bool SetLayerName(int layer, std::string name);

    constexpr bool Contains(int layer) const { return (FromLayer(layer).value & value) != 0; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value); }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace loam
