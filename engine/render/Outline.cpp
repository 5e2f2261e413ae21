/*
 * Adds each outline to a shared list when enabled and removes it when disabled.
 */
#include "engine/render/Outline.h"

#include <algorithm>

namespace loam {

void Outline::OnEnable() {
    enabled_.push_back(this);
}

void Outline::OnDisable() {
    enabled_.erase(std::remove(enabled_.begin(), enabled_.end(), this), enabled_.end());
}

}  // namespace loam
