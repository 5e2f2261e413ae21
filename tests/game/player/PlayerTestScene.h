#pragma once
// Helpers of the player tests: a small item catalogue with weights above 1, treasures built in
// code, and a recorder of the banner messages.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/configs/TreasuresConfig.h"
#include "game/utils/PlayerNotices.h"
#include "game/world/TreasureScript.h"

namespace loam::game::testing {

// The whole file as text ("" when it does not exist).
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// True when a captured log line contains `part`.
inline bool LogMentions(std::string_view part) {
    for (const auto& line : Log::Captured())
        if (line.text.find(part) != std::string::npos) return true;
    return false;
}

// Gold and Coal weigh 1, Grail 2, Anvil 5, Vase 3; nothing else is listed.
inline std::shared_ptr<const TreasuresConfig> SmallCatalogue() {
    auto config = std::make_shared<TreasuresConfig>();
    const std::pair<ItemType, int> weights[] = {{ItemType::Gold, 1},  {ItemType::Coal, 1},
                                                {ItemType::Grail, 2}, {ItemType::Anvil, 5},
                                                {ItemType::Vase, 3},  {ItemType::KalitkaKey, 1}};
    for (auto [type, weight] : weights) {
        TreasureData entry;
        entry.itemType = type;
        entry.weight = weight;
        entry.cost = 10 * weight;
        entry.treasureIcon = "icon";
        config->items.push_back(entry);
    }
    return config;
}

// A treasure object of that type, spawned on the running scene (or built before Begin).
inline TreasureScript* MakeTreasure(Scene& scene, ItemType type,
                                    std::shared_ptr<const TreasuresConfig> catalogue = SmallCatalogue()) {
    GameObject* object = scene.Spawn([&](GameObject& go) {
        go.name = "Treasure";
        auto* treasure = go.AddComponent<TreasureScript>();
        treasure->treasureType = type;
        treasure->treasuresConfig = catalogue;
    });
    return object->GetComponent<TreasureScript>();
}

// A subscription to an event for as long as it lives.
template <typename E>
class ScopedSubscription {
public:
    template <typename F>
    ScopedSubscription(E& event, F handler) : event_(event), id_(event.Subscribe(std::move(handler))) {}
    ~ScopedSubscription() { event_.Unsubscribe(id_); }
    ScopedSubscription(const ScopedSubscription&) = delete;

private:
    E& event_;
    SubscriptionId id_;
};
template <typename E, typename F>
ScopedSubscription(E&, F) -> ScopedSubscription<E>;

// Every banner message raised while it lives.
struct BannerRecorder {
    struct Message {
        std::string text;
        float time;
        bool keyBanner;
        bool keyWasFound;
    };
    BannerRecorder() {
        PlayerNotices::banner().Subscribe(
            [this](const std::string& text, float time) {
                messages.push_back({text, time, false, false});
            },
            this);
        PlayerNotices::keyBanner().Subscribe(
            [this](bool found, const std::string& text, float time) {
                messages.push_back({text, time, true, found});
            },
            this);
    }
    ~BannerRecorder() {
        PlayerNotices::banner().UnsubscribeAll(this);
        PlayerNotices::keyBanner().UnsubscribeAll(this);
    }
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& m : messages)
            if (m.text == text) ++n;
        return n;
    }
    std::vector<Message> messages;
};

}  // namespace loam::game::testing
