#pragma once
// A configuration asset that is missing or malformed. Thrown only while assets load, which the
// game does once before the scene is built; what() is the one line that names the file and the
// problem, e.g.
//   Configuration asset /…/assets/Configs/OrdersConfig.json: orders[2].NeededOre: "Iron" is not an OreType
//   name
#include <stdexcept>
#include <string>

namespace loam::game {

class ConfigAssetError : public std::runtime_error {
public:
    ConfigAssetError(std::string file, std::string problem)
        : std::runtime_error("Configuration asset " + file + ": " + problem),
          file_(std::move(file)),
          problem_(std::move(problem)) {}

    const std::string& file() const { return file_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_;
    std::string problem_;
};

}  // namespace loam::game
