/*
 * Manages a renderer's material slots and blend shape weights, and lists the enabled renderers in
 * the order they were enabled.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace loam {

const std::shared_ptr<Material>& MeshRenderer::material() const {
    // Gives the returned reference something lasting to point to when there are no slots.
    static const std::shared_ptr<Material> none;
    return materials.empty() ? none : materials.front();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials[0] = std::move(m);
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!mesh || index < 0 || index >= static_cast<int>(mesh->blendShapes.size())) return;
    // Grows just far enough for this index, so the list can be shorter than the mesh's shapes;
    // missing weights read as 0.
    if (static_cast<int>(weights_.size()) <= index) weights_.resize(index + 1, 0.0f);
    weights_[index] = Mathf::Clamp(weight, 0.0f, 100.0f);
}

float MeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && index < static_cast<int>(weights_.size()) ? weights_[index] : 0.0f;
}

void MeshRenderer::OnEnable() {
    enabled_.push_back(this);
}

void MeshRenderer::OnDisable() {
    enabled_.erase(std::remove(enabled_.begin(), enabled_.end(), this), enabled_.end());
}

}  // namespace loam
