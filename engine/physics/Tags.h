#pragma once
// The tags the engine and the game agree on. A GameObject's `tag` is a free string
// (GameObject::CompareTag); these are the ones with a meaning.
namespace loam::Tags {

inline constexpr const char* kUntagged = "Untagged";
inline constexpr const char* kMainCamera = "MainCamera";  // Camera::main prefers it
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kTerrain = "Terrain";  // every terrain chunk collider
inline constexpr const char* kCustomOreArea = "CustomOreArea";

}  // namespace loam::Tags
