#pragma once
// The few stb entry points the renderer uses, behind plain types, so that stb's headers are
// included by StbImpl.cpp and the font code only.
#include <cstdint>
#include <string>
#include <vector>

namespace loam::internal {

// RGBA8 pixels, top row first; empty on failure.
std::vector<uint8_t> LoadImageRgba(const std::string& path, int& width, int& height);
bool WritePngRgba(const std::string& path, int width, int height, const uint8_t* rgba);

}  // namespace loam::internal
