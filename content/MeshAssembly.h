#pragma once
// One mesh made of several procedural parts, each placed by a pose and painted by a vertex colour,
// so that a model of many pieces (a machine's body, a wheel with its lugs) is one draw. Draw the
// result with a white material: the vertex colours give the paint.
#include <memory>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/render/Mesh.h"

namespace loam::content {

class MeshAssembly {
public:
    // Adds `part` moved by (position, rotation, scale) and painted `colour`.
    MeshAssembly& Add(const Mesh& part, Color colour, Vector3 position,
                      Quaternion rotation = Quaternion::identity(), Vector3 scale = Vector3::one());
    // Shorthands for the common parts: an axis-aligned box of `size` centred at `centre` (turned by
    // `euler` degrees), and a cylinder whose axis runs along the part's X (a wheel, an axle, a pin).
    MeshAssembly& Box(Vector3 size, Vector3 centre, Color colour, Vector3 euler = {});
    MeshAssembly& CylinderX(float radius, float length, Vector3 centre, Color colour, int segments = 20);

    // The finished mesh (named), with its bounds computed.
    std::shared_ptr<Mesh> Build(const char* name);

private:
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
};

}  // namespace loam::content
