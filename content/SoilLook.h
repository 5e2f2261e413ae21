#pragma once
// The look and sound of loose soil, shared by the soil pieces, the bucket's heap and the dust:
// one material per OreType value (0 None ... 5 Gold), the dust emitters, the pouring and digging
// sounds. Made once per scene by BuildSoilLook; materials are shared by every piece.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace loam::content {

struct SoilLook {
    std::vector<std::shared_ptr<Material>> materials;  // per OreType value
    Ref<ParticleSystem> pourDust;                      // a piece pouring back or caught
    Ref<ParticleSystem> digDust;                       // soil entering the bucket
    Ref<ParticleSystem> tipDust;                       // soil leaving the bucket
    Ref<AudioSource> sounds;                           // one-shots of the soil road
    Ref<AudioSource> digLoop;                          // soil scraping into the bucket
    std::shared_ptr<AudioClip> sandPouring, stonesPouring, processor, tip;
};

// The materials per soil kind (no scene needed).
std::vector<std::shared_ptr<Material>> SoilMaterials();
// Materials, emitters and sound sources in `scene` (objects "SoilDust*", "SoilSounds").
SoilLook BuildSoilLook(Scene& scene);

}  // namespace loam::content
