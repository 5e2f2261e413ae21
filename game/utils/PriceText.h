#pragma once
// How the shop shows a price: "Free" for a price of 0 or less, else "$<price>".
#include <string>

#include <fmt/format.h>

namespace loam::game {

inline std::string PriceText(int price) {
    return price <= 0 ? std::string("Free") : fmt::format("${0}", price);
}

}  // namespace loam::game
