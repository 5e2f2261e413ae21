#pragma once
// Procedural meshes for the world's content. Every mesh is centred on the origin (the plane lies
// in y = 0), Y up, with outward normals, uvs and clockwise front faces. Sizes are metres; the
// defaults match the usual unit primitives (cube 1, sphere diameter 1, cylinder and capsule
// 2 high with radius 0.5, plane 10 × 10).
#include <memory>

#include "engine/render/Mesh.h"

namespace loam {

class MeshBuilder {
public:
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one());
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                         int ringsPerCap = 8);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
};

}  // namespace loam
