#pragma once
// The ground the game starts from when the world content installs no generator of its own:
// rolling ground with a flat home area, a few cave tunnels (one of them open to the surface) and
// pockets of gold, coal and metal at depth. Everything follows from the seed.
#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/terrain/TerrainGenerator.h"

namespace loam::terrain {

struct DefaultTerrainSettings {
    uint64_t seed = 1;
    ChunkCoord worldChunks{12, 6, 12};  // extent of the world, in chunks
    float groundHeight = 64;            // metres above the terrain origin of the flat home area
    float hillAmplitude = 5;            // metres above and below groundHeight
    float hillWavelength = 56;          // metres, of the largest hills
    // Home area centre in metres (x, z) from the terrain origin; negative: the world's centre.
    Vector2 homeCentre{-1, -1};
    float homeRadius = 18;  // flat within this distance
    float homeBlend = 14;   // then rising to full hills over this distance
    int tunnelCount = 5;
    int coalPockets = 20;
    int metalPockets = 14;
    int goldPockets = 10;
    // Strata: below the topsoil the ground is banded by depth (metres below the local surface,
    // boundaries waved by noise): thin coal seams in the soil, then a band of metal-bearing rock.
    // Below the deepest band the ground is plain soil again.
    float topsoilDepth = 1.5f;  // soil from the surface down to here
    int veins = 12;             // thin winding veins of gold and metal, 6-34 m deep
};

class DefaultTerrainGenerator : public TerrainGenerator {
public:
    explicit DefaultTerrainGenerator(DefaultTerrainSettings settings = {});
    void Generate(ChunkCoord coord, VoxelChunk& chunk) const override;

    // Ground height (metres from the terrain origin) at a point, tunnels not counted.
    float SurfaceHeight(float x, float z) const;
    const DefaultTerrainSettings& Settings() const { return settings_; }

    struct Capsule {
        Vector3 a, b;
        float radius;
        Vector3 lo, hi;  // bounds, grown by the radius
    };
    struct Pocket {
        Vector3 centre;
        float radius;
        uint8_t texture;
    };
    // A layer of one texture between two depths below the surface.
    struct Stratum {
        float top, bottom;  // metres below the surface, top < bottom
        uint8_t texture;
    };
    // One straight piece of a vein: the voxels within `radius` of the segment take `texture`.
    struct Vein {
        Vector3 a, b;
        float radius;
        uint8_t texture;
        Vector3 lo, hi;  // bounds, grown by the radius
    };
    const std::vector<Capsule>& Tunnels() const { return tunnels_; }
    const std::vector<Pocket>& Pockets() const { return pockets_; }
    const std::vector<Stratum>& Strata() const { return strata_; }
    const std::vector<Vein>& Veins() const { return veins_; }
    // The layer texture of ground at `depth` metres below the surface at (x, z), strata only.
    uint8_t StratumAt(float x, float z, float depth) const;

private:
    struct ChunkArea;
    // Steps of Generate: the ground heights of the chunk's columns, the tunnels and pockets that
    // reach into it, the ground's densities, one tunnel's air, one pocket's ore.
    void ReadColumns(ChunkArea& area) const;
    void FindFeatures(ChunkArea& area) const;
    static void FillGround(const ChunkArea& area, int16_t* densities);
    static void CarveTunnel(const ChunkArea& area, const Capsule& tunnel, int16_t* densities);
    static void PaintPocket(const ChunkArea& area, const Pocket& pocket, uint8_t* textures);
    // Whether any stratum reaches into the chunk's depths, and the strata of its voxels.
    bool StrataReach(const ChunkArea& area) const;
    void PaintStrata(const ChunkArea& area, uint8_t* textures) const;
    static void PaintVein(const ChunkArea& area, const Vein& vein, uint8_t* textures);
    float StratumWave(float x, float z) const;  // metres the boundaries move at (x, z)
    void StoreWaves();                          // waves_ of every voxel column of the world

    float ComputeHeight(float x, float z) const;
    float ValueNoise(float x, float z, uint32_t salt) const;

    DefaultTerrainSettings settings_;
    Vector2 home_;
    int columnsX_ = 0, columnsZ_ = 0;
    std::vector<float> heights_;  // per voxel column of the world
    std::vector<float> waves_;    // StratumWave per voxel column of the world
    std::vector<Capsule> tunnels_;
    std::vector<Pocket> pockets_;
    std::vector<Stratum> strata_;
    std::vector<Vein> veins_;
};

}  // namespace loam::terrain
