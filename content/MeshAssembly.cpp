#include "content/MeshAssembly.h"

#include "engine/core/Matrix4x4.h"
#include "engine/render/MeshBuilder.h"

namespace loam::content {

MeshAssembly& MeshAssembly::Add(const Mesh& part, Color colour, Vector3 position, Quaternion rotation,
                                Vector3 scale) {
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    const uint32_t first = static_cast<uint32_t>(mesh_->positions.size());
    for (size_t i = 0; i < part.positions.size(); ++i) {
        mesh_->positions.push_back(m.MultiplyPoint3x4(part.positions[i]));
        const Vector3 n = i < part.normals.size() ? part.normals[i] : Vector3::up();
        // Normals of a non-uniformly scaled part: divide by the scale, then turn.
        mesh_->normals.push_back(
            (rotation * Vector3{n.x / scale.x, n.y / scale.y, n.z / scale.z}).normalized());
        mesh_->uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vector2{});
        mesh_->colors.push_back(colour);
    }
    // A mirroring scale turns the triangles inside out: keep them facing out.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        const uint32_t a = part.indices[t], b = part.indices[t + 1], c = part.indices[t + 2];
        if (mirrored)
            mesh_->indices.insert(mesh_->indices.end(), {first + a, first + c, first + b});
        else
            mesh_->indices.insert(mesh_->indices.end(), {first + a, first + b, first + c});
    }
    return *this;
}

MeshAssembly& MeshAssembly::Box(Vector3 size, Vector3 centre, Color colour, Vector3 euler) {
    static const std::shared_ptr<Mesh> unit = MeshBuilder::Box();
    return Add(*unit, colour, centre, Quaternion::Euler(euler), size);
}

MeshAssembly& MeshAssembly::CylinderX(float radius, float length, Vector3 centre, Color colour,
                                      int segments) {
    // The builder's cylinder stands on Y; lying on its side (90° about Z) its axis runs along X.
    const std::shared_ptr<Mesh> c = MeshBuilder::Cylinder(radius, length, segments);
    return Add(*c, colour, centre, Quaternion::Euler(0, 0, 90));
}

std::shared_ptr<Mesh> MeshAssembly::Build(const char* name) {
    mesh_->name = name;
    mesh_->Changed();
    std::shared_ptr<Mesh> done = std::move(mesh_);
    mesh_ = std::make_shared<Mesh>();
    return done;
}

}  // namespace loam::content
