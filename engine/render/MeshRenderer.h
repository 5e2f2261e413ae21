#pragma once
// Draws a mesh with one material per slot (slot i: submesh i) at the object's transform.
// `materials` is a plain list: read it, change entries, or assign a new list at any time.
// Blend shapes: weights 0..100 per shape of the mesh, all 0 at first.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace loam {

class MeshRenderer : public Component {
    LOAM_COMPONENT(MeshRenderer)
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;

    // The first slot's material (none when there are no slots); setting it fills slot 0.
    const std::shared_ptr<Material>& material() const;
    void SetMaterial(std::shared_ptr<Material> m);

    // Clamped to 0..100; an index outside the mesh's shapes is ignored (and reads 0).
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    const std::vector<float>& blendShapeWeights() const { return weights_; }

    static const std::vector<MeshRenderer*>& all() { return enabled_; }
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<float> weights_;
    static inline std::vector<MeshRenderer*> enabled_;
};

}  // namespace loam
