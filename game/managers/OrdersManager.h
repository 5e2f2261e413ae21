#pragma once
// The customer orders. A fixed number of slots (neededNumberOfOrders) always holds open orders
// drawn at random from the pool (OrdersConfig) among those that the reputation level allows and
// that no slot used last; soil units are credited to the open orders in slot order; a filled
// order, once collected, pays its rewards and its slot draws a new order.
//
// Storage: "orders.json" (ChosenOrderListWrapper) and "lastUsedIndexes.json"
// (LastUsedIndexesWrapper) in the persistent data directory, both rewritten at every refresh, and
// the preference "completedOrderIndex" (orders collected so far), raised by every collection.
//
// Scene start: load both files, then refresh (draw for free slots, save, raise ordersChanged).
// The orders window subscribes to ordersChanged (this manager knows no window). The
// reputation level used by that first draw is ReputationManager's at that moment, so the scene
// starts ReputationManager first (it is created before this manager).
//
// A saved list longer than the slot count keeps its slots up to one per pool order (no more can
// ever hold distinct orders); the rest are dropped (warning). Save files are bounded
// (SaveFile::kMaxBytes).
//
// Where the pool cannot serve: a free slot that finds no candidate stays free (warning) and draws
// again at the next refresh; a saved order whose pool index the pool no longer has is dropped
// (warning) and its slot draws a new order. A damaged save file: see SaveFile (the backup or the
// initial state).
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/configs/OrdersConfig.h"
#include "game/configs/OreType.h"
#include "game/managers/ChosenOrderData.h"
#include "game/managers/ChosenOrderListWrapper.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class OrdersManager : public Singleton<OrdersManager> {
    LOAM_COMPONENT(OrdersManager)
public:
    // "lastUsedOrdersIndexes" entry of a slot that has had no order yet.
    static constexpr int kNoOrderIndex = 10000;
    // After every refresh: the slots (chosenOrderDatas) and the pool they index. A class-wide event,
    // so that a window may subscribe before any manager exists; subscribers unsubscribe when
    // destroyed.
    static inline Event<const std::vector<OrderSlot>&, const std::vector<OrderData>&> ordersChanged;

    // Parameters, set in the scene. When no pool is set, the asset "Configs/OrdersConfig".
    std::shared_ptr<const OrdersConfig> ordersConfig;
    // The open order of each slot, in slot order; an empty entry is a free slot.
    std::vector<OrderSlot> chosenOrderDatas;
    // Per slot, the pool index of the order last placed there, or kNoOrderIndex.
    std::vector<int> lastUsedOrdersIndexes;
    int neededNumberOfOrders = 3;
    std::filesystem::path ordersSavePath;
    std::filesystem::path indexesSavePath;

    // Credits `number` units of `oreType` to the open orders that need it, in slot order; units
    // that no order needs are dropped. Then refreshes (saves both files, raises ordersChanged).
    void OnSoilRecieved(OreType oreType, int number);
    // Pays the first filled slot whose order has chosenOrder's pool index (money, reputation,
    // "completedOrderIndex" + 1, the "order_completed" event) and frees it; then refreshes, which
    // draws that slot's next order. An order that is not (or no longer) filled changes nothing but
    // the refresh. The stores change as one AtomicAction ("collect order"): after a kill the
    // order is either still open and unpaid, or paid once and replaced.
    void CollectRewardOnOrderCompliteness(const ChosenOrderData& chosenOrder);

    // Fills every free slot it can, saves both files and raises ordersChanged.
    void RefreshOrdersList();
    void SaveOrders();
    void LoadOrders();
    void SaveUsedOrderIndexes();
    void LoadUsedOrderIndexes();

    // The pool (the scene's, or the asset).
    const OrdersConfig& pool();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // Pool indexes that slot draws may pick now, in pool order.
    // `usedCount[i]`: how many slots last used pool index i.
    std::vector<int> Candidates(int reputationLevel, const std::vector<int>& usedCount) const;
    // Drops the saved slots beyond what the game can fill: neededNumberOfOrders, or one per pool
    // order when the pool is larger (a padded file would otherwise draw and save them all).
    template <typename T>
    void KeepMeaningfulSlots(std::vector<T>& perSlot, const char* what);
    void DropOrdersMissingFromThePool();
};

}  // namespace loam::game
