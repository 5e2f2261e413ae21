#pragma once
// Save record of "orders.json": the open order of each slot, in slot order. A free slot (one the
// pool had no order for) is written as null and read back as a free slot. An object without
// "orders" is not this record (refused as damaged).
#include <optional>
#include <vector>

#include "engine/storage/JsonRecord.h"
#include "engine/storage/SaveFile.h"
#include "game/managers/ChosenOrderData.h"

namespace loam::game {

// One slot: an open order, or nothing when the slot is free.
using OrderSlot = std::optional<ChosenOrderData>;

struct ChosenOrderListWrapper {
    std::vector<OrderSlot> orders;
};

// Save versions of "orders.json", one constant per change of its format (see SaveFile.h).
struct OrdersSaveVersion {
    static constexpr int FirstRelease = 1;  // {"orders": [an order or null per slot]}
    static constexpr int Current = FirstRelease;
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
    auto it = j.find("orders");
    if (it == j.end()) throw Json::out_of_range::create(403, "no key of ChosenOrderListWrapper", &j);
    if (!it->is_array()) throw Json::type_error::create(302, "expected an array of orders", &*it);
    std::vector<OrderSlot> orders;
    orders.reserve(it->size());
    for (const auto& entry : *it)
        orders.push_back(entry.is_null() ? OrderSlot{} : OrderSlot{entry.get<ChosenOrderData>()});
    v.orders = std::move(orders);
}

}  // namespace loam::game

template <>
struct loam::SaveRecordTraits<loam::game::ChosenOrderListWrapper> {
    static constexpr int version = game::OrdersSaveVersion::Current;
    static void Migrate(Json& /*record*/, int /*fromVersion*/) {}  // no change yet
};
