#pragma once
// Save record of "orders.json": the open order of each slot, in slot order. A free slot (one the
// pool had no order for) is written as null and read back as a free slot.
#include <optional>
#include <vector>

#include "engine/storage/JsonRecord.h"
#include "game/managers/ChosenOrderData.h"

namespace loam::game {

// One slot: an open order, or nothing when the slot is free.
using OrderSlot = std::optional<ChosenOrderData>;

struct ChosenOrderListWrapper {
    std::vector<OrderSlot> orders;
};

inline void to_json(Json& j, const ChosenOrderListWrapper& v) {
    Json orders = Json::array();
    for (const auto& slot : v.orders)
        orders.push_back(slot ? Json(*slot) : Json(nullptr));
    j = Json::object();
    j["orders"] = std::move(orders);
}

inline void from_json(const Json& j, ChosenOrderListWrapper& v) {
    if (!j.is_object())
        throw Json::type_error::create(302, "expected an object for ChosenOrderListWrapper", &j);
    v.orders.clear();
    auto it = j.find("orders");
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array()) throw Json::type_error::create(302, "expected an array of orders", &*it);
    for (const auto& entry : *it)
        v.orders.push_back(entry.is_null() ? OrderSlot{} : OrderSlot{entry.get<ChosenOrderData>()});
}

}  // namespace loam::game
