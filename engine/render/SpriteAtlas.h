#pragma once
// Pictures packed into one texture and found by name (a configuration's sprite reference is the
// picture's file name without extension). Each picture gets a 2-pixel border copied from its
// edges, so filtering never bleeds a neighbour in.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace loam {

class SpriteAtlas {
public:
    struct Source {
        std::string name;
        Bitmap image;
    };
    // Packs the pictures; returns nothing if they cannot fit in maxSide × maxSide.
    static std::unique_ptr<SpriteAtlas> Pack(std::vector<Source> sources, int maxSide = 4096);
    // Every *.png in `folder`, named by file stem; unreadable files are skipped with a message
    // in `errors`. borders.json in the folder ({"name": pixels, ...}) gives nine-slice borders.
    static std::unique_ptr<SpriteAtlas> LoadFolder(const std::filesystem::path& folder,
                                                   std::vector<std::string>* errors = nullptr);
    // The game's icons (assets/icons), loaded once.
    static SpriteAtlas& Icons();

    // The sprite, or nothing for an unknown name.
    const Sprite* Find(const std::string& name) const;
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    size_t size() const { return sprites_.size(); }
    std::vector<std::string> names() const;

private:
    std::shared_ptr<Texture> texture_;
    std::map<std::string, Sprite> sprites_;
};

}  // namespace loam
