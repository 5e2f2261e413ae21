/*
 * Unpacks the assets of the package into a folder of ordinary files, once for each version.
 * CopyAssets compares a stamp file in the destination with the wanted version and returns early on
 * a match. Otherwise it reads the index and passes each listed entry through memory from
 * ReadPackaged to WriteFile, stopping at the first failure.
 */
#include "AssetCopy.h"

#include <SDL.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace loam::android {
namespace {

bool ReadPackaged(const std::string& name, std::string& out) {
    SDL_RWops* rw = SDL_RWFromFile(name.c_str(), "rb");
    if (!rw) return false;
    out.clear();
    char buffer[64 * 1024];
    size_t n;
    while ((n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0)
        out.append(buffer, n);
    SDL_RWclose(rw);
    return true;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The flush pushes buffered bytes out before the result is judged; a failed open or write has
    // already marked the stream bad, so one test covers all three.
    return static_cast<bool>(out.flush());
}

}  // namespace

bool CopyAssets(const std::filesystem::path& destination, const std::string& version, std::string& error) {
    const std::filesystem::path stamp = destination / ".version";
    {
        std::ifstream in(stamp);
        std::string have;
        // getline drops the newline that the stamp is written with, so the bare version compares
        // equal.
        if (in && std::getline(in, have) && have == version) return true;
    }
    std::string index;
    if (!ReadPackaged("asset-index.txt", index)) {
        error = "the package has no asset-index.txt";
        return false;
    }
    std::error_code ec;
    // The old stamp goes before the first asset is touched and the new one is written last, so an
    // interrupted copy never leaves a stamp vouching for mixed files.
    std::filesystem::remove(stamp, ec);
    std::istringstream lines(index);
    std::string name, bytes;
    while (std::getline(lines, name)) {
        if (name.empty()) continue;
        // Only plain relative paths: the index is ours, but a path never leaves the folder.
        const std::filesystem::path rel(name);
        if (rel.is_absolute() || name.find("..") != std::string::npos) {
            error = "bad asset path " + name;
            return false;
        }
        if (!ReadPackaged("assets/" + name, bytes)) {
            error = "cannot read packaged asset " + name + ": " + SDL_GetError();
            return false;
        }
        if (!WriteFile(destination / rel, bytes)) {
            error = "cannot write asset " + (destination / rel).string();
            return false;
        }
    }
    if (!WriteFile(stamp, version + "\n")) {
        error = "cannot write " + stamp.string();
        return false;
    }
    return true;
}

}  // namespace loam::android
