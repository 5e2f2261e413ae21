#pragma once
// Soil kind -> terrain texture layer passed to the terrain-digging facility. The terrain's layers
// carry the soil kinds: 0 ordinary soil, 1 gold, 2 coal, 3 metal. The two tables agree for every
// real soil kind and differ for `None` and values outside 0..5.
#include <optional>

#include "game/configs/OreType.h"

namespace loam::game {

struct OreTextureTables {
    // A loose soil piece pouring back onto the terrain: the layer of its soil, or nothing for
    // `None` (and unknown values), where the piece keeps the index it was configured with.
    static constexpr std::optional<int> SoilPieceTextureIndex(OreType ore) {
        switch (ore) {
            case OreType::Dirt:
            case OreType::Sand:
                return 0;
            case OreType::Coal:
                return 2;
            case OreType::Metal:
                return 3;
            case OreType::Gold:
                return 1;
            case OreType::None:
                break;
        }
        return std::nullopt;
    }
    static constexpr int SoilPieceTextureIndex(OreType ore, int configuredIndex) {
        return SoilPieceTextureIndex(ore).value_or(configuredIndex);
    }

    // The bucket digging into an ore area: the layer to modify with; 0 for `None` and unknown values.
    static constexpr int BucketTextureIndex(OreType ore) { return SoilPieceTextureIndex(ore).value_or(0); }
};

}  // namespace loam::game
