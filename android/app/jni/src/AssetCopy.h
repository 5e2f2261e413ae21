#pragma once
// The game reads its assets (configuration JSON, fonts, sounds, icons) as files. In an APK they
// are entries of the package, readable through SDL_RWFromFile; at the first start of each
// version of the app they are copied into the app's internal storage, listed by
// asset-index.txt (one relative path a line, written by the Gradle build).
#include <filesystem>
#include <string>

namespace loam::android {

// Copies every listed asset from the package to `destination`, unless `destination` already
// holds this `version`'s copy (a stamp file). False, with `error` set, when one cannot be copied;
// a half-done copy is redone at the next start.
bool CopyAssets(const std::filesystem::path& destination, const std::string& version, std::string& error);

}  // namespace loam::android
