/*
 * Builds a voxel world from a seed in two stages. The constructor lays out the whole world once: a
 * table of ground heights, then tunnels, pockets, strata and veins drawn from one random stream,
 * then a table of stratum waves. Generate then fills one chunk at a time by collecting the column
 * heights and the features that reach the chunk, writing ground densities, carving tunnels into
 * them and painting textures. It only reads the shared layout and keeps its working data in a
 * local ChunkArea, so a chunk's content depends on its coordinate and the settings, not on the
 * order in which chunks are generated. Densities are positive in air and negative in the ground.
 */
#include "engine/terrain/DefaultTerrainGenerator.h"

#include <algorithm>
#include <cmath>

namespace loam::terrain {
namespace {

// SplitMix64: a small, well-mixed, platform-independent generator for the world's layout.
struct SplitMix {
    uint64_t state;
    // The state advances by a fixed odd step and the output is a scramble of it, so the n-th value
    // depends only on the starting state and n. Unsigned overflow wraps, which the arithmetic
    // relies on.
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1: the largest
    // is 16777215 / 16777216.
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
};

// Gives a lattice point the same value on every call without storing it. The casts to unsigned
// make negative coordinates and the overflowing products wrap in a defined way.
uint32_t Hash2(int x, int z, uint32_t seed) {
    uint32_t h = seed ^ (static_cast<uint32_t>(x) * 0x27D4EB2Du) ^ (static_cast<uint32_t>(z) * 0x165667B1u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Eases from 0 to 1 with zero slope at both ends; input outside that range is clamped first. For t
// = 0.25 it gives 0.0625 * 2.5 = 0.156.
float SmoothStep01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float SegmentDistanceSq(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    // The position of the nearest point along a-b, as a fraction of its length. The lower bound on
    // the divisor covers a segment whose ends coincide, as clamping at the world margin can
    // produce: t is then 0 and the distance is taken to a.
    float t = Vector3::Dot(p - a, ab) / std::max(1e-6f, ab.sqrMagnitude());
    t = std::clamp(t, 0.0f, 1.0f);
    return (p - (a + ab * t)).sqrMagnitude();
}

// Converts signed metres to density units, rounded to the nearest. The clamp comes before the cast
// because converting a float outside the int16_t range is undefined.
int16_t ClampGround(float metres) {
    float q = std::nearbyint(metres * kDensityUnitsPerMetre);
    return static_cast<int16_t>(
        std::clamp(q, -static_cast<float>(kGroundClamp), static_cast<float>(kGroundClamp)));
}

}  // namespace

DefaultTerrainGenerator::DefaultTerrainGenerator(DefaultTerrainSettings settings) : settings_(settings) {
    const float worldX = settings_.worldChunks.x * kChunkWorldSize;
    const float worldY = settings_.worldChunks.y * kChunkWorldSize;
    const float worldZ = settings_.worldChunks.z * kChunkWorldSize;
    home_ = settings_.homeCentre;
    // One negative coordinate replaces both, so {-1, 40} also means the world's centre. This must
    // precede the height table, since ComputeHeight measures its distance from home_.
    if (home_.x < 0 || home_.y < 0) home_ = {worldX * 0.5f, worldZ * 0.5f};

    columnsX_ = settings_.worldChunks.x * kChunkSize;
    columnsZ_ = settings_.worldChunks.z * kChunkSize;
    heights_.resize(static_cast<size_t>(columnsX_) * columnsZ_);
    // Filled row by row along x, index z * columnsX_ + x. It must be complete before any feature
    // is placed, because SurfaceHeight reads it for positions that fall on a voxel column.
    for (int z = 0; z < columnsZ_; ++z)
        for (int x = 0; x < columnsX_; ++x)
            heights_[static_cast<size_t>(z) * columnsX_ + x] = ComputeHeight(x * kVoxelSize, z * kVoxelSize);

    // All features share this one stream, so adding, removing or reordering a draw changes
    // everything placed after it for the same seed.
    SplitMix rng{settings_.seed * 0x9E3779B97F4A7C15ULL + 17};
    const float margin = 12;
    const float floorY = 6;
    for (int t = 0; t < settings_.tunnelCount; ++t) {
        float radius = rng.Range(1.6f, 2.4f);
        Vector3 p;
        // The first tunnel replaces this yaw with its entrance angle, but the draw still advances
        // the stream.
        float yaw = rng.Range(0, 2 * Mathf::PI);
        float pitch;
        // 10 to 15 pieces: a Unit() of 0.5 gives 10 + 3 = 13.
        int segments = 10 + static_cast<int>(rng.Unit() * 6);
        if (t == 0) {
            // The entrance: starts above ground outside the home area and leads down.
            float angle = rng.Range(0, 2 * Mathf::PI);
            // With the default settings this is 18 + 14 + 10 = 42 m from the home centre, past the
            // blend zone, unless the margin clamp below pulls the point back.
            float dist = settings_.homeRadius + settings_.homeBlend + 10;
            p.x = std::clamp(home_.x + std::cos(angle) * dist, margin, worldX - margin);
            p.z = std::clamp(home_.y + std::sin(angle) * dist, margin, worldZ - margin);
            p.y = SurfaceHeight(p.x, p.z) + 1.0f;
            // The yaw equals the direction from home to the entrance, so the tunnel sets off away
            // from the home area.
            yaw = angle;
            pitch = -0.45f;
        } else {
            p.x = rng.Range(margin, worldX - margin);
            p.z = rng.Range(margin, worldZ - margin);
            p.y = SurfaceHeight(p.x, p.z) - rng.Range(8, 26);
            pitch = rng.Range(-0.15f, 0.15f);
        }
        for (int s = 0; s < segments; ++s) {
            const float len = 6;
            Vector3 dir{std::cos(pitch) * std::cos(yaw), std::sin(pitch), std::cos(pitch) * std::sin(yaw)};
            Vector3 q = p + dir * len;
            q.x = std::clamp(q.x, margin, worldX - margin);
            q.z = std::clamp(q.z, margin, worldZ - margin);
            // The highest centre line that leaves 3 m of ground above the tunnel at this end: with
            // the surface at 64 and a radius of 2 it is 59, and the air reaches up to 61.
            float top = SurfaceHeight(q.x, q.z) - radius - 3;
            // The first three pieces of the entrance tunnel are exempt, otherwise they would be
            // pushed underground and never open to the surface. The inner max keeps the upper
            // bound from falling below the lower one, which std::clamp does not allow; where the
            // ground is too low for both limits, the floor wins.
            if (t != 0 || s >= 3) q.y = std::clamp(q.y, floorY + radius, std::max(floorY + radius, top));
            Capsule c{p, q, radius, Vector3::Min(p, q) - Vector3{radius, radius, radius},
                      Vector3::Max(p, q) + Vector3{radius, radius, radius}};
            tunnels_.push_back(c);
            p = q;
            yaw += rng.Range(-0.55f, 0.55f);
            // The entrance keeps its steep pitch for three pieces, each dropping about 6 *
            // sin(0.45) = 2.6 m, and then levels out to -0.25. The steep case makes no draw, so
            // the first tunnel uses fewer random numbers per piece there.
            pitch = (t == 0 && s < 2) ? -0.45f : std::clamp(pitch + rng.Range(-0.2f, 0.2f), -0.25f, 0.25f);
        }
    }
    (void)worldY;

    // Each pocket takes four draws in a fixed order: x, z, depth and radius. The centre is held at
    // floorY or above, so over low ground a pocket can lie shallower than minDepth.
    auto addPockets = [&](int count, uint8_t texture, float minDepth, float maxDepth) {
        for (int i = 0; i < count; ++i) {
            Pocket k;
            k.centre.x = rng.Range(margin, worldX - margin);
            k.centre.z = rng.Range(margin, worldZ - margin);
            k.centre.y =
                std::max(floorY, SurfaceHeight(k.centre.x, k.centre.z) - rng.Range(minDepth, maxDepth));
            k.radius = rng.Range(1.5f, 3.0f);
            k.texture = texture;
            pockets_.push_back(k);
        }
    };
    // The order matters twice: it fixes the draws, and pockets are painted in list order, so where
    // they overlap metal (3) replaces coal (2) and gold (1) replaces both.
    addPockets(settings_.coalPockets, 2, 4, 20);
    addPockets(settings_.metalPockets, 3, 10, 30);
    addPockets(settings_.goldPockets, 1, 16, 40);

    // Drawn after the tunnels and pockets, so that a seed keeps the layout it had before strata.
    const float seamA = rng.Range(2.5f, 3.5f), seamB = rng.Range(6.5f, 8.5f),
                metalTop = rng.Range(12.0f, 14.0f);
    // The drawn ranges cannot overlap: the first seam ends by 4.2 m, the second lies between 6.5
    // and 9.5 m and the metal band starts at 12 m or deeper. A depth therefore matches at most one
    // stratum. Braces evaluate their elements left to right, which keeps the draws in a defined
    // order.
    strata_ = {{seamA, seamA + rng.Range(0.4f, 0.7f), 2},
               {seamB, seamB + rng.Range(0.6f, 1.0f), 2},
               {metalTop, metalTop + rng.Range(2.0f, 3.0f), 3}};
    for (int v = 0; v < settings_.veins; ++v) {
        Vector3 p{rng.Range(margin, worldX - margin), 0, rng.Range(margin, worldZ - margin)};
        p.y = std::max(floorY, SurfaceHeight(p.x, p.z) - rng.Range(6, 34));
        const float radius = rng.Range(0.35f, 0.6f);
        const uint8_t texture = v % 3 == 0 ? 1 : 3;  // gold in one vein of three, metal in the others
        float yaw = rng.Range(0, 2 * Mathf::PI), pitch = rng.Range(-0.3f, 0.3f);
        // Five connected pieces of up to 4 m, each starting where the last one ended. Clamping at
        // the margin or the floor can shorten a piece.
        for (int s = 0; s < 5; ++s) {
            Vector3 q = p + Vector3{std::cos(pitch) * std::cos(yaw), std::sin(pitch),
                                    std::cos(pitch) * std::sin(yaw)} *
                                4.0f;
            q.x = std::clamp(q.x, margin, worldX - margin);
            q.z = std::clamp(q.z, margin, worldZ - margin);
            q.y = std::max(floorY, q.y);
            const Vector3 grow{radius, radius, radius};
            veins_.push_back({p, q, radius, texture, Vector3::Min(p, q) - grow, Vector3::Max(p, q) + grow});
            p = q;
            yaw += rng.Range(-0.8f, 0.8f);
            pitch = std::clamp(pitch + rng.Range(-0.3f, 0.3f), -0.5f, 0.5f);
        }
    }
    StoreWaves();
}

// Samples StratumWave at the same voxel positions that PaintStrata uses when it cannot read the
// table, so both routes give the same wave.
void DefaultTerrainGenerator::StoreWaves() {
    waves_.resize(static_cast<size_t>(columnsX_) * columnsZ_);
    for (int z = 0; z < columnsZ_; ++z)
        for (int x = 0; x < columnsX_; ++x)
            waves_[static_cast<size_t>(z) * columnsX_ + x] = StratumWave(x * kVoxelSize, z * kVoxelSize);
}

// The two noises add up to at most 0.7 + 0.25 = 0.95 m either way. StrataReach widens its depth
// range by 1 m on the strength of this, so larger weights here need a larger margin there.
float DefaultTerrainGenerator::StratumWave(float x, float z) const {
    return ValueNoise(x / 9.0f, z / 9.0f, 0x77u) * 0.7f + ValueNoise(x / 3.5f, z / 3.5f, 0x99u) * 0.25f;
}

uint8_t DefaultTerrainGenerator::StratumAt(float x, float z, float depth) const {
    // The topsoil limit is compared with the true depth and only the bands with the waved one, so
    // the soil cover keeps an even thickness. For a band from 3.0 to 3.5 m and a wave of 0.5, a
    // depth of 2.6 becomes 3.1 and lies in the band. PaintStrata applies the same rule and has to
    // be changed along with this.
    if (depth < settings_.topsoilDepth) return 0;
    const float waved = depth + StratumWave(x, z);
    for (const Stratum& s : strata_)
        if (waved >= s.top && waved < s.bottom) return s.texture;
    return 0;
}

float DefaultTerrainGenerator::ValueNoise(float x, float z, uint32_t salt) const {
    // floor, not a plain cast, keeps the lattice even across zero: -0.3 belongs to cell -1 at
    // fraction 0.7, where a cast would give cell 0.
    int xi = static_cast<int>(std::floor(x)), zi = static_cast<int>(std::floor(z));
    float fx = SmoothStep01(x - xi), fz = SmoothStep01(z - zi);
    // Both halves of the 64-bit seed take part, and the salt gives each caller a noise field of
    // its own.
    uint32_t seed =
        static_cast<uint32_t>(settings_.seed) ^ static_cast<uint32_t>(settings_.seed >> 32) ^ salt;
    // Maps the top 24 bits of the hash to [-1, 1). The result is a blend of four such values, so
    // it stays within that range too.
    auto v = [&](int a, int b) { return (Hash2(a, b, seed) >> 8) * (1.0f / 16777216.0f) * 2 - 1; };
    float a = v(xi, zi) + (v(xi + 1, zi) - v(xi, zi)) * fx;
    float b = v(xi, zi + 1) + (v(xi + 1, zi + 1) - v(xi, zi + 1)) * fx;
    return a + (b - a) * fz;
}

float DefaultTerrainGenerator::ComputeHeight(float x, float z) const {
    float w = settings_.hillWavelength;
    // The weights sum to 1, so the ground stays within hillAmplitude of groundHeight: 59 to 69 m
    // with the defaults.
    float hills = ValueNoise(x / w, z / w, 0x51u) * 0.65f +
                  ValueNoise(x / (w * 0.4f), z / (w * 0.4f), 0xA3u) * 0.28f +
                  ValueNoise(x / (w * 0.15f), z / (w * 0.15f), 0x3Cu) * 0.07f;
    float dist = std::sqrt((x - home_.x) * (x - home_.x) + (z - home_.y) * (z - home_.y));
    // 0 inside the home radius, 1 once the blend distance is passed. With the defaults a point 25
    // m out gives (25 - 18) / 14 = 0.5, so half the hill height. The lower bound on the divisor
    // turns a blend of zero into a steep step instead of a division by zero.
    float blend = SmoothStep01((dist - settings_.homeRadius) / std::max(0.01f, settings_.homeBlend));
    return settings_.groundHeight + hills * settings_.hillAmplitude * blend;
}

float DefaultTerrainGenerator::SurfaceHeight(float x, float z) const {
    int xi = static_cast<int>(std::nearbyint(x / kVoxelSize)),
        zi = static_cast<int>(std::nearbyint(z / kVoxelSize));
    // Only a point within 0.1 mm of a voxel column inside the world takes the stored height; the
    // tolerance absorbs float rounding. Other points are computed afresh rather than interpolated
    // between columns.
    if (xi >= 0 && zi >= 0 && xi < columnsX_ && zi < columnsZ_ && std::fabs(xi * kVoxelSize - x) < 1e-4f &&
        std::fabs(zi * kVoxelSize - z) < 1e-4f)
        return heights_[static_cast<size_t>(zi) * columnsX_ + xi];
    return ComputeHeight(x, z);
}

// The voxels of one chunk and what of the world's layout reaches into them.
struct DefaultTerrainGenerator::ChunkArea {
    int origin[3];                           // world voxel of the chunk's voxel (0, 0, 0)
    Vector3 lo, hi;                          // metres: the first and the last voxel's positions
    float heights[kChunkSize * kChunkSize];  // ground height per column, index x + kChunkSize z
    float lowestGround = 1e30f, highestGround = -1e30f;
    // These point into the generator's own vectors, which do not change after construction.
    // FindFeatures stops adding at 64 per kind, so that size and its checks must change together.
    const Capsule* tunnels[64];
    int tunnelCount = 0;
    const Pocket* pockets[64];
    int pocketCount = 0;
    const Vein* veins[64];
    int veinCount = 0;

    // Box against box with touching counted as overlap; grow widens the feature's box on every
    // side.
    bool Overlaps(Vector3 a, Vector3 b, float grow) const {
        return a.x - grow <= hi.x && b.x + grow >= lo.x && a.y - grow <= hi.y && b.y + grow >= lo.y &&
               a.z - grow <= hi.z && b.z + grow >= lo.z;
    }
    // Local voxel range of one axis that the interval [from, to] metres touches (rounded out).
    void LocalRange(int axis, float from, float to, int& first, int& last) const {
        // Clamped to the chunk, so an interval that misses it yields first > last and the callers'
        // loops do not run. With origin 0, an interval from 3.2 to 7.6 voxels gives 3 to 8.
        first = std::max(0, static_cast<int>(std::floor(from / kVoxelSize)) - origin[axis]);
        last = std::min(kChunkSize - 1, static_cast<int>(std::ceil(to / kVoxelSize)) - origin[axis]);
    }
    Vector3 VoxelPosition(int x, int y, int z) const {
        return {(origin[0] + x) * kVoxelSize, (origin[1] + y) * kVoxelSize, (origin[2] + z) * kVoxelSize};
    }
};

namespace {
// The distance from a surface at which densities reach their limit. Farther away the value no
// longer changes, which is what permits the uniform shortcuts in Generate and the bounded reach of
// CarveTunnel.
constexpr float kClampMetres = static_cast<float>(kGroundClamp) / kDensityUnitsPerMetre;
}  // namespace

void DefaultTerrainGenerator::ReadColumns(ChunkArea& area) const {
    const int x0 = area.origin[0], z0 = area.origin[2];
    // The table is used only when the chunk's whole footprint lies inside the world; otherwise
    // each height is computed, so chunks beyond the edge still get ground.
    const bool insideWorld =
        x0 >= 0 && z0 >= 0 && x0 + kChunkSize <= columnsX_ && z0 + kChunkSize <= columnsZ_;
    for (int z = 0; z < kChunkSize; ++z)
        for (int x = 0; x < kChunkSize; ++x) {
            const float height = insideWorld ? heights_[static_cast<size_t>(z0 + z) * columnsX_ + (x0 + x)]
                                             : ComputeHeight((x0 + x) * kVoxelSize, (z0 + z) * kVoxelSize);
            area.heights[z * kChunkSize + x] = height;
            area.lowestGround = std::min(area.lowestGround, height);
            area.highestGround = std::max(area.highestGround, height);
        }
}

void DefaultTerrainGenerator::FindFeatures(ChunkArea& area) const {
    // Tunnels are tested with a wider box because they alter densities up to kClampMetres beyond
    // their walls, whereas pockets and veins paint only within their radius. List order is kept,
    // and it decides which texture ends up on top.
    for (const Capsule& c : tunnels_)
        if (area.tunnelCount < 64 && area.Overlaps(c.lo, c.hi, kClampMetres))
            area.tunnels[area.tunnelCount++] = &c;
    for (const Pocket& k : pockets_) {
        const Vector3 r{k.radius, k.radius, k.radius};
        if (area.pocketCount < 64 && area.Overlaps(k.centre - r, k.centre + r, 0))
            area.pockets[area.pocketCount++] = &k;
    }
    for (const Vein& v : veins_)
        if (area.veinCount < 64 && area.Overlaps(v.lo, v.hi, 0)) area.veins[area.veinCount++] = &v;
}

// The density is the height above the column's ground, measured straight up rather than to the
// nearest slope. Each voxel is overwritten, so this has to run before any tunnel is carved.
void DefaultTerrainGenerator::FillGround(const ChunkArea& area, int16_t* densities) {
    for (int z = 0; z < kChunkSize; ++z)
        for (int y = 0; y < kChunkSize; ++y) {
            const float voxelY = (area.origin[1] + y) * kVoxelSize;
            int16_t* row = densities + VoxelIndex(0, y, z);
            const float* columnHeights = area.heights + z * kChunkSize;
            for (int x = 0; x < kChunkSize; ++x)
                row[x] = ClampGround(voxelY - columnHeights[x]);
        }
}

void DefaultTerrainGenerator::CarveTunnel(const ChunkArea& area, const Capsule& tunnel, int16_t* densities) {
    const float reach = tunnel.radius + kClampMetres;
    int first[3], last[3];
    // The tunnel's bounds already include its radius, so only the fade distance is added.
    area.LocalRange(0, tunnel.lo.x - kClampMetres, tunnel.hi.x + kClampMetres, first[0], last[0]);
    area.LocalRange(1, tunnel.lo.y - kClampMetres, tunnel.hi.y + kClampMetres, first[1], last[1]);
    area.LocalRange(2, tunnel.lo.z - kClampMetres, tunnel.hi.z + kClampMetres, first[2], last[2]);
    for (int z = first[2]; z <= last[2]; ++z)
        for (int y = first[1]; y <= last[1]; ++y)
            for (int x = first[0]; x <= last[0]; ++x) {
                const float distanceSq = SegmentDistanceSq(area.VoxelPosition(x, y, z), tunnel.a, tunnel.b);
                // From here outwards the value would be at the lower clamp, which can never exceed
                // what is stored, so the square root is skipped as well.
                if (distanceSq >= reach * reach) continue;
                const int16_t open = ClampGround(tunnel.radius - std::sqrt(distanceSq));
                int16_t& voxel = densities[VoxelIndex(x, y, z)];
                // Keeping the larger value joins the tunnel's air to what is already open, so
                // crossing tunnels merge in any order. With radius 2, a voxel 1.5 m from the axis
                // gets the density of 0.5 m of air even if it was 3 m deep in the ground.
                if (open > voxel) voxel = open;
            }
}

void DefaultTerrainGenerator::PaintPocket(const ChunkArea& area, const Pocket& pocket, uint8_t* textures) {
    int first[3], last[3];
    const Vector3 c = pocket.centre;
    const float r = pocket.radius;
    area.LocalRange(0, c.x - r, c.x + r, first[0], last[0]);
    area.LocalRange(1, c.y - r, c.y + r, first[1], last[1]);
    area.LocalRange(2, c.z - r, c.z + r, first[2], last[2]);
    for (int z = first[2]; z <= last[2]; ++z)
        for (int y = first[1]; y <= last[1]; ++y)
            for (int x = first[0]; x <= last[0]; ++x)
                if ((area.VoxelPosition(x, y, z) - c).sqrMagnitude() <= r * r)
                    textures[VoxelIndex(x, y, z)] = pocket.texture;
}

// A cautious test that may say yes for a chunk without a painted voxel but does not miss one. With
// ground from 60 to 64 m and voxels from 40 to 55.5 m, the range is 3.5 to 25 m, so a seam ending
// at 3.2 m is ruled out.
bool DefaultTerrainGenerator::StrataReach(const ChunkArea& area) const {
    // Depths below the surface that the chunk's voxels span, widened by the waves' reach.
    const float shallowest = area.lowestGround - area.hi.y - 1, deepest = area.highestGround - area.lo.y + 1;
    for (const Stratum& s : strata_)
        if (s.bottom > shallowest && s.top < deepest) return true;
    return false;
}

void DefaultTerrainGenerator::PaintStrata(const ChunkArea& area, uint8_t* textures) const {
    float surface[kChunkSize];  // per x of the current z: ground height plus the wave
    for (int z = 0; z < kChunkSize; ++z) {
        const float wz = (area.origin[2] + z) * kVoxelSize;
        const float* columnHeights = area.heights + z * kChunkSize;
        const int columnZ = area.origin[2] + z;
        // Both the row's z and its full x extent must lie inside the world before waves_ can be
        // indexed.
        const bool stored = columnZ >= 0 && columnZ < columnsZ_ && area.origin[0] >= 0 &&
                            area.origin[0] + kChunkSize <= columnsX_;
        float lowest = 1e30f, highest = -1e30f;
        for (int x = 0; x < kChunkSize; ++x) {
            const float wave = stored ? waves_[static_cast<size_t>(columnZ) * columnsX_ + area.origin[0] + x]
                                      : StratumWave((area.origin[0] + x) * kVoxelSize, wz);
            surface[x] = columnHeights[x] + wave;
            lowest = std::min(lowest, surface[x]);
            highest = std::max(highest, surface[x]);
        }
        for (int y = 0; y < kChunkSize; ++y) {
            const float voxelY = (area.origin[1] + y) * kVoxelSize;
            // Rows that no stratum reaches (most: the bands are thin) are left as they are.
            bool reached = false;
            // Compares the range of waved depths along the row with each band, which spares the
            // per-voxel work below.
            for (const Stratum& s : strata_)
                reached = reached || (highest - voxelY >= s.top && lowest - voxelY < s.bottom);
            if (!reached) continue;
            uint8_t* row = textures + VoxelIndex(0, y, z);
            for (int x = 0; x < kChunkSize; ++x) {
                // Uses the unwaved depth, as StratumAt does. With a positive topsoil depth it also
                // skips voxels above the ground, whose depth is negative.
                if (columnHeights[x] - voxelY < settings_.topsoilDepth) continue;
                const float waved = surface[x] - voxelY;
                for (const Stratum& s : strata_)
                    if (waved >= s.top && waved < s.bottom) {
                        row[x] = s.texture;
                        break;
                    }
            }
        }
    }
}

void DefaultTerrainGenerator::PaintVein(const ChunkArea& area, const Vein& vein, uint8_t* textures) {
    int first[3], last[3];
    // The bounds already include the vein's radius, so nothing is added here.
    area.LocalRange(0, vein.lo.x, vein.hi.x, first[0], last[0]);
    area.LocalRange(1, vein.lo.y, vein.hi.y, first[1], last[1]);
    area.LocalRange(2, vein.lo.z, vein.hi.z, first[2], last[2]);
    for (int z = first[2]; z <= last[2]; ++z)
        for (int y = first[1]; y <= last[1]; ++y)
            for (int x = first[0]; x <= last[0]; ++x)
                if (SegmentDistanceSq(area.VoxelPosition(x, y, z), vein.a, vein.b) <=
                    vein.radius * vein.radius)
                    textures[VoxelIndex(x, y, z)] = vein.texture;
}

void DefaultTerrainGenerator::Generate(ChunkCoord coord, VoxelChunk& chunk) const {
    ChunkArea area;
    area.origin[0] = coord.x * kChunkSize, area.origin[1] = coord.y * kChunkSize,
    area.origin[2] = coord.z * kChunkSize;
    area.lo = {area.origin[0] * kVoxelSize, area.origin[1] * kVoxelSize, area.origin[2] * kVoxelSize};
    // The position of the last voxel, one voxel short of the next chunk's first.
    area.hi = area.lo + Vector3{1, 1, 1} * ((kChunkSize - 1) * kVoxelSize);
    ReadColumns(area);
    FindFeatures(area);

    // Sets the base texture that the painters rely on: they write only the voxels they cover and
    // leave the rest at 0.
    chunk.SetUniformTexture(0);
    if (area.lo.y - area.highestGround > kClampMetres) {  // above all ground: air (tunnels only add air)
        chunk.SetUniformDensity(static_cast<int16_t>(kGroundClamp));
        return;
    }
    // Even the highest voxel is so far below the lowest ground that each density would sit at the
    // lower clamp. Only a tunnel can change that, so without one the chunk is set uniformly.
    const bool deep = area.hi.y < area.lowestGround - kClampMetres;
    if (deep && area.tunnelCount == 0) {
        chunk.SetUniformDensity(static_cast<int16_t>(-kGroundClamp));
    } else {
        int16_t* densities = chunk.MutableDensity();
        FillGround(area, densities);
        for (int i = 0; i < area.tunnelCount; ++i)
            CarveTunnel(area, *area.tunnels[i], densities);
        chunk.Compact();
    }
    // Textures: strata, then veins, then pockets over them.
    const bool strata = StrataReach(area);
    // Texture storage is requested only when something may be painted; otherwise the chunk keeps
    // the uniform texture set above.
    if (area.pocketCount > 0 || area.veinCount > 0 || strata) {
        uint8_t* textures = chunk.MutableTexture();
        if (strata) PaintStrata(area, textures);
        for (int i = 0; i < area.veinCount; ++i)
            PaintVein(area, *area.veins[i], textures);
        for (int i = 0; i < area.pocketCount; ++i)
            PaintPocket(area, *area.pockets[i], textures);
        chunk.Compact();
    }
    chunk.RecountEmpty();
}

}  // namespace loam::terrain
