#pragma once
// GLSL ES 3.00 sources of the renderer's programs.
#include <string>

namespace loam::internal::shaders {

extern const char* const kMeshVertex;   // lit, unlit and terrain meshes; blend shapes
extern const std::string kLitFragment;  // lit and unlit (u_unlit)
extern const std::string kTerrainFragment;
extern const char* const kShadowFragment;  // depth from the sun, with kOutlineVertex
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const std::string kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace loam::internal::shaders
