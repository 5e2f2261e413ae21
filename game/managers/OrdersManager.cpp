/*
 * Runs the order slots from saved file to payout. At scene start both save files are read into two
 * vectors that run in parallel by slot: the open orders and the pool index each slot drew last.
 * Every later change, whether soil is credited or a reward collected, edits the slots and then
 * ends in RefreshOrdersList, the one place that draws orders, saves both files and tells
 * subscribers. The pool has to be resolved through pool() before anything reads ordersConfig
 * directly.
 */
#include "game/managers/OrdersManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/AtomicAction.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "game/analytics/MetricsAnalytics.h"
#include "game/configs/ConfigAssets.h"
#include "game/managers/CurrencyManager.h"
#include "game/managers/LastUsedIndexesWrapper.h"
#include "game/managers/ReputationManager.h"
#include "game/utils/PreferenceKeys.h"
#include "game/utils/SaveFiles.h"

namespace loam::game {

void OrdersManager::OnCreate() {
    Singleton::OnCreate();
    if (IsDuplicate()) return;
    ordersSavePath = SaveFiles::PathOf(SaveFiles::Orders);
    Log::Info("{0}", ordersSavePath.string());
    indexesSavePath = SaveFiles::PathOf(SaveFiles::LastUsedIndexes);
}

void OrdersManager::OnStart() {
    if (IsDuplicate()) return;
    // Both loads come before the refresh because the refresh rewrites both files: run first, it
    // would replace the saved orders with fresh draws.
    LoadOrders();
    LoadUsedOrderIndexes();
    RefreshOrdersList();
}

// Resolves the asset on first use and keeps it, so the references to its order list held by
// callers stay usable while ordersConfig is unchanged.
const OrdersConfig& OrdersManager::pool() {
    if (!ordersConfig) ordersConfig = ConfigAssets::Get<OrdersConfig>();
    return *ordersConfig;
}

void OrdersManager::LoadOrders() {
    ChosenOrderListWrapper wrapper;
    switch (SaveFile::Load(ordersSavePath, wrapper)) {
        case LoadStatus::Missing:
            Log::Warning("No saved orders found.");
            return;
        case LoadStatus::Corrupt:       // logged by SaveFile; the slots are drawn fresh
        case LoadStatus::NewerVersion:  // logged; the file is kept and never written this run
            return;
        case LoadStatus::Loaded:
        case LoadStatus::RecoveredFromBackup:
            chosenOrderDatas = std::move(wrapper.orders);
            Log::Info("Orders loaded successfully.");
            // The list is cut before its pool indexes are checked, so slots that are dropped
            // anyway cause no warning of their own.
            KeepMeaningfulSlots(chosenOrderDatas, "orders");
            DropOrdersMissingFromThePool();
            return;
    }
}

template <typename T>
void OrdersManager::KeepMeaningfulSlots(std::vector<T>& perSlot, const char* what) {
    // The larger of the two counts wins: 3 slots and a pool of 12 allow 12 saved slots, 3 slots
    // and a pool of 2 allow 3. A negative slot count is raised to 0 before the cast, since it
    // would otherwise become a huge unsigned limit.
    const size_t limit =
        std::max(static_cast<size_t>(std::max(0, neededNumberOfOrders)), pool().orders.size());
    if (perSlot.size() <= limit) return;
    Log::Warning(
        "Saved {0} hold {1} slots, more than the {2} the game can fill; the slots beyond are dropped", what,
        perSlot.size(), limit);
    perSlot.resize(limit);
}

void OrdersManager::DropOrdersMissingFromThePool() {
    const int poolSize = static_cast<int>(pool().orders.size());
    for (size_t slot = 0; slot < chosenOrderDatas.size(); ++slot) {
        auto& order = chosenOrderDatas[slot];
        if (!order) continue;
        // A kept index is later used to subscript the pool for the rewards, so it must lie in 0 to
        // poolSize - 1. With 12 orders, 11 stays and 12 frees the slot.
        if (order->indexAtOrdersConfingList >= 0 && order->indexAtOrdersConfingList < poolSize) continue;
        Log::Warning(
            "Saved order of slot {0} is order {1}, which the orders pool ({2} orders) does not have; "
            "the slot draws a new order",
            slot, order->indexAtOrdersConfingList, poolSize);
        order.reset();
    }
}

void OrdersManager::LoadUsedOrderIndexes() {
    LastUsedIndexesWrapper wrapper;
    switch (SaveFile::Load(indexesSavePath, wrapper)) {
        case LoadStatus::Missing:
            Log::Warning("No saved order indexes found.");
            return;
        case LoadStatus::Corrupt:
        case LoadStatus::NewerVersion:
            return;
        case LoadStatus::Loaded:
        case LoadStatus::RecoveredFromBackup:
            lastUsedOrdersIndexes = std::move(wrapper.indexes);
            Log::Info("Last used order indexes loaded.");
            // Only the length is limited here. The values need no check, because the refresh
            // ignores an index outside the pool when it counts uses.
            KeepMeaningfulSlots(lastUsedOrdersIndexes, "last used order indexes");
            return;
    }
}

// Reads ordersConfig without resolving it, so pool() must have run first, and usedCount must have
// one entry per pool order. RefreshOrdersList provides both.
std::vector<int> OrdersManager::Candidates(int reputationLevel, const std::vector<int>& usedCount) const {
    std::vector<int> candidates;
    const auto& orders = ordersConfig->orders;
    for (int index = 0; index < static_cast<int>(orders.size()); ++index) {
        if (orders[index].NeededReputationLVL > reputationLevel) continue;
        if (usedCount[static_cast<size_t>(index)] > 0) continue;
        candidates.push_back(index);
    }
    return candidates;
}

// Brings both vectors to a common length, counts which pool orders are taken, then fills free
// slots one by one. Open orders are left as they are, so repeated calls only draw where a slot is
// empty. It saves and raises the event even when nothing was drawn, because callers rely on it to
// store their own changes.
void OrdersManager::RefreshOrdersList() {
    const auto& orders = pool().orders;
    while (static_cast<int>(chosenOrderDatas.size()) < neededNumberOfOrders)
        chosenOrderDatas.emplace_back();
    while (static_cast<int>(lastUsedOrdersIndexes.size()) < neededNumberOfOrders)
        lastUsedOrdersIndexes.push_back(kNoOrderIndex);
    // Slots beyond the count of last-used entries (a longer saved orders file) get entries too, so
    // that every slot remembers its order.
    while (lastUsedOrdersIndexes.size() < chosenOrderDatas.size())
        lastUsedOrdersIndexes.push_back(kNoOrderIndex);

    ReputationManager* reputation = ReputationManager::Instance();
    const int level = reputation ? reputation->CurrentReputtionLVL() : 0;
    // How many slots last used each pool index (kept up to date as slots draw).
    std::vector<int> usedCount(orders.size(), 0);
    // Counts are kept instead of flags because a loaded file may name one index for two slots:
    // when one of them draws anew the count falls from 2 to 1 and the order stays blocked. The
    // range test also passes over kNoOrderIndex when the pool is smaller than that value.
    auto countUse = [&usedCount](int index, int delta) {
        if (index >= 0 && static_cast<size_t>(index) < usedCount.size())
            usedCount[static_cast<size_t>(index)] += delta;
    };
    for (int index : lastUsedOrdersIndexes)
        countUse(index, 1);
    for (size_t slot = 0; slot < chosenOrderDatas.size(); ++slot) {
        if (chosenOrderDatas[slot]) continue;
        // The slot's own last order is still counted at this point, so a slot cannot draw the same
        // order twice in a row. With four orders allowed by level and slots that last used 0, 1
        // and 2, a free slot 1 can only draw 3.
        const std::vector<int> candidates = Candidates(level, usedCount);
        if (candidates.empty()) {
            Log::Warning(
                "No order can be drawn for slot {0}: the orders pool has no unused order up to "
                "reputation level {1}; the slot stays free until the next refresh",
                slot, level);
            continue;
        }
        const int index = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
        const OrderData& entry = orders[index];
        // Ore and amount are copied into the slot, while the rewards stay in the pool and are
        // looked up by index at collection. The trailing 0 is the soil received so far.
        chosenOrderDatas[slot] = ChosenOrderData{entry.NeededOre, index, entry.NeededNumber, 0};
        // The old index is released before it is overwritten. Later slots in this same loop may
        // then draw it.
        countUse(lastUsedOrdersIndexes[slot], -1);
        lastUsedOrdersIndexes[slot] = index;
        countUse(index, 1);
    }
    SaveOrders();
    SaveUsedOrderIndexes();
    ordersChanged.Invoke(chosenOrderDatas, orders);
}

void OrdersManager::OnSoilRecieved(OreType oreType, int number) {
    for (auto& order : chosenOrderDatas) {
        if (number <= 0) break;
        if (!order || order->neededOre != oreType || order->recievedSoilNumber >= order->neededSoilNumber)
            continue;
        // Each order takes at most what it still lacks. If two orders need 5 of the ore and hold 3
        // and 0, a delivery of 4 gives 2 to the first and 2 to the second.
        const int add = std::min(order->neededSoilNumber - order->recievedSoilNumber, number);
        order->recievedSoilNumber += add;
        number -= add;
    }
    RefreshOrdersList();
}

void OrdersManager::CollectRewardOnOrderCompliteness(const ChosenOrderData& chosenOrder) {
    // Money, reputation, the collected count and both order files change as one: a kill at any
    // moment leaves the order unpaid and in place, or paid once and replaced.
    AtomicAction collect("collect order");
    const auto& orders = pool().orders;
    // Read before any slot changes: chosenOrder may be one of the slots themselves.
    const int wanted = chosenOrder.indexAtOrdersConfingList;
    for (auto& order : chosenOrderDatas) {
        // The fill state is read from the slot and not from the argument, so a repeated call with
        // an old copy of a paid order finds no filled slot unless another one holds the same
        // index.
        if (!order || order->indexAtOrdersConfingList != wanted || !order->isFilled()) continue;
        const int index = order->indexAtOrdersConfingList;
        if (index >= 0 && index < static_cast<int>(orders.size())) {
            if (auto* currency = CurrencyManager::Instance()) currency->AddMoney(orders[index].MoneyReward);
            if (auto* reputation = ReputationManager::Instance())
                reputation->AddReputation(orders[index].ReputationReward);
        }
        // Only the order is cleared. The slot's last-used index stays, which keeps the refresh
        // below from drawing the order just paid.
        order.reset();
        const int completed = Preferences::GetInt(PreferenceKeys::completedOrderIndex) + 1;
        Preferences::SetInt(PreferenceKeys::completedOrderIndex, completed);
        MetricsAnalytics::OnOrderCompleted(completed);
        // One call pays one slot, even if a loaded file put the same order into two.
        break;
    }
    // Runs before the commit so that the emptied slot, its replacement and both files belong to
    // the same action as the rewards.
    RefreshOrdersList();
    (void)collect.Commit();  // a failure is logged, reported to StorageHealth and replayed later
}

void OrdersManager::SaveOrders() {
    if (SaveFile::Save(ordersSavePath, ChosenOrderListWrapper{chosenOrderDatas}))
        Log::Info("Orders saved to: {0}", ordersSavePath.string());
}

void OrdersManager::SaveUsedOrderIndexes() {
    if (SaveFile::Save(indexesSavePath, LastUsedIndexesWrapper{lastUsedOrdersIndexes}))
        Log::Info("Last used order indexes saved.");
}

}  // namespace loam::game
