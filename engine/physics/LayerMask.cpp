/*
 * Keeps one table of layer names, filled with the fixed ones on first use, and answers lookups in
 * both directions by searching or indexing it. Masks are built from names through the same lookup,
 * and names added at run time are cleared when the engine that was running is torn down.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace loam {

namespace {

constexpr int kFixedLayers = 11;
constexpr std::array<const char*, kFixedLayers> kFixedNames = {
    "Default", "TransparentFX", "Ignore Raycast", "terrain",   "Water",  "UI",
    "Player",  "Interactable",  "Treasure",       "SoilPiece", "Vehicle"};

// The names given at run time live as long as the engine: the next engine (the next test) starts
// with the fixed table again.
std::array<std::string, LayerMask::kLayerCount>& Names() {
    // Built once, on the first call; layers 11 to 31 start as empty strings, which is what marks
    // them unnamed.
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        for (int i = 0; i < kFixedLayers; ++i)
            n[static_cast<size_t>(i)] = kFixedNames[static_cast<size_t>(i)];
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= kLayerCount) return empty;
    // The reference points into the table, so a later rename of the layer shows through it.
    return Names()[static_cast<size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("LayerMask: no layer is named '{0}'", n);
            continue;
        }
        // Repeated names set the same bit again, harmlessly. "Water" (4) and "Player" (6) give 16
        // + 64 = 80.
        mask.value |= 1u << layer;
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < kFixedLayers || layer >= kLayerCount) {
        Log::Error("LayerMask: layer {0} cannot be renamed (name layers {1}..{2})", layer, kFixedLayers,
                   kLayerCount - 1);
        return false;
    }
    const int existing = NameToLayer(name);
    // Giving a layer the name it already has is allowed. An empty name finds no layer, so it
    // passes too and makes the layer unnamed again.
    if (existing >= 0 && existing != layer) {
        Log::Error("LayerMask: the name '{0}' is already layer {1}", name, existing);
        return false;
    }
    auto& names = Names();
    // Must be read before the new name is stored. It limits the teardown hook to the step from
    // unnamed to named; renaming a named layer adds no second hook, since the hook clears by index
    // whatever the name is by then.
    const bool first = names[static_cast<size_t>(layer)].empty();
    names[static_cast<size_t>(layer)] = std::move(name);
    if (first) {
        // Run-time names belong to the running engine.
        if (Engine* e = Engine::CurrentOrNull())
            e->OnTeardown([layer] { Names()[static_cast<size_t>(layer)].clear(); });
    }
    return true;
}

}  // namespace loam
