#pragma once
// A model of one folder on a disk, replaying recorded file operations as the disk would keep
// them: what a kill of the process leaves (every completed call), and what a power cut may
// leave (only what was synced: file data after the file's fsync, names after the folder's).
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/FaultInjection.h"

namespace loam::test {

class PowerCutModel {
public:
    enum class Cut {
        Kill,            // every completed call is on the disk
        LoseUnsynced,    // names and data as of their last sync
        RenamesNotData,  // names as the calls left them, data as of its last sync
    };
    static constexpr Cut kCuts[] = {Cut::Kill, Cut::LoseUnsynced, Cut::RenamesNotData};
    static const char* Name(Cut c) {
        return c == Cut::Kill ? "kill" : c == Cut::LoseUnsynced ? "power cut" : "power cut, renames kept";
    }

    // Starts from the regular files of `folder`, all on the disk.
    explicit PowerCutModel(const std::filesystem::path& folder) {
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            if (!e.is_regular_file()) continue;
            auto node = std::make_shared<Node>();
            node->data = node->synced = Read(e.path());
            names_[e.path().filename().string()] = node;
        }
        syncedNames_ = names_;
    }

    void Apply(const RecordedOp& op) {
        const std::string name = op.path.filename().string();
        switch (op.op) {
            case FileOp::Open: {
                auto& node = names_[name];
                if (!node) node = std::make_shared<Node>();
                if (op.truncate) node->data.clear();
                break;
            }
            case FileOp::Write:
                if (auto it = names_.find(name); it != names_.end()) it->second->data += op.bytes;
                break;
            case FileOp::Fsync:
                if (op.folder)
                    syncedNames_ = names_;
                else if (auto it = names_.find(name); it != names_.end())
                    it->second->synced = it->second->data;
                break;
            case FileOp::Rename:
                if (auto it = names_.find(name); it != names_.end()) {
                    auto node = it->second;
                    names_.erase(it);
                    names_[op.target.filename().string()] = node;
                }
                break;
            case FileOp::Link:
                if (auto it = names_.find(name); it != names_.end())
                    names_[op.target.filename().string()] = it->second;
                break;
            case FileOp::Unlink:
                names_.erase(name);
                break;
            default:
                break;
        }
    }

    // Writes the disk as `cut` leaves it into the empty folder `out`.
    void Materialise(Cut cut, const std::filesystem::path& out) const {
        const auto& names = cut == Cut::LoseUnsynced ? syncedNames_ : names_;
        for (const auto& [name, node] : names) {
            std::ofstream f(out / name, std::ios::binary | std::ios::trunc);
            f << (cut == Cut::Kill ? node->data : node->synced);
        }
    }

private:
    struct Node {
        std::string data;    // what the file holds for the running system
        std::string synced;  // what is sure to be on the disk
    };
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    std::map<std::string, std::shared_ptr<Node>> names_, syncedNames_;
};

}  // namespace loam::test
