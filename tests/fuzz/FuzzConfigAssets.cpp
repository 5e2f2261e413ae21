// Fuzz target: the configuration assets (ConfigAssets::Parse of each record). The first byte
// picks the asset, the rest is its text. An asset either parses or throws ConfigAssetError;
// anything else escaping is a fault.
#include "game/configs/ConfigAssets.h"
#include "game/configs/CraftRecipesConfig.h"
#include "game/configs/OrdersConfig.h"
#include "game/configs/PaidToolsConfig.h"
#include "game/configs/ParametersUpgradeConfig.h"
#include "game/configs/ReputationLVLsConfig.h"
#include "game/configs/TreasuresConfig.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace loam::game;

namespace {

template <class T>
void ParseOne(std::string_view text) {
    try {
        const T asset = ConfigAssets::Parse<T>(text, "fuzz.json");
        // A parsed asset is what the game then holds: it must write back out as JSON.
        (void)loam::Json(asset).dump();
    } catch (const ConfigAssetError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    loam::fuzz::QuietLog();
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 6) {
        case 0:
            ParseOne<TreasuresConfig>(text);
            break;
        case 1:
            ParseOne<CraftRecipesConfig>(text);
            break;
        case 2:
            ParseOne<PaidToolsConfig>(text);
            break;
        case 3:
            ParseOne<ParametersUpgradeConfig>(text);
            break;
        case 4:
            ParseOne<OrdersConfig>(text);
            break;
        default:
            ParseOne<ReputationLVLsConfig>(text);
            break;
    }
    return 0;
}
