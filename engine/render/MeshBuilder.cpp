/*
 * Generates primitive meshes by adding vertices with explicit normals and uvs and joining them
 * into triangles through a shared builder. The shapes need not care about winding: Triangle turns
 * each face to match its vertex normals, so the vertices must be added first. Done finishes a
 * shape by dropping collapsed triangles and calling Changed, which sets the bounds. Round sides
 * repeat their first column of vertices at the seam, so that u can run from 0 to 1 without jumping
 * back.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace loam {
namespace {

struct Builder {
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();

    uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
        mesh->positions.push_back(p);
        mesh->normals.push_back(n);
        mesh->uvs.push_back(uv);
        return static_cast<uint32_t>(mesh->positions.size() - 1);
    }
    // Adds the triangle facing the side its vertex normals point to (clockwise seen from there).
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& p = mesh->positions;
        const auto& n = mesh->normals;
        Vector3 face = Vector3::Cross(p[b] - p[a], p[c] - p[a]);
        // Swapping two corners reverses the winding, so callers may list them in either direction.
        if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    }
    // The corners must follow the outline, in either direction; the split runs from a to c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A (columns+1) × (rows+1) vertex grid already added from `first`, row by row.
    void Grid(uint32_t first, int columns, int rows) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // With 2 columns a row holds 3 vertices, so the cell at r = 1, c = 0 uses first +
                // 3, + 4, + 7 and + 6.
                uint32_t i = first + r * (columns + 1) + c;
                Quad(i, i + 1, i + columns + 2, i + columns + 1);
            }
    }
    std::shared_ptr<Mesh> Done(const char* name) {
        mesh->name = name;
        // Degenerate triangles (at poles and apexes) carry nothing: drop them.
        std::vector<uint32_t> kept;
        const auto& p = mesh->positions;
        for (size_t t = 0; t < mesh->indices.size(); t += 3) {
            uint32_t a = mesh->indices[t], b = mesh->indices[t + 1], c = mesh->indices[t + 2];
            // The cross product's length is twice the area, so the limit of 1e-14 on its square
            // drops triangles of up to about 5e-8 square metres.
            if (Vector3::Cross(p[b] - p[a], p[c] - p[a]).sqrMagnitude() > 1e-14f)
                kept.insert(kept.end(), {a, b, c});
        }
        mesh->indices = std::move(kept);
        mesh->Changed();
        return mesh;
    }
};

// Angle 0 lies on +z and a quarter turn on +x.
Vector3 OnCircle(float angleRad, float radius, float y) {
    return {std::sin(angleRad) * radius, y, std::cos(angleRad) * radius};
}

// Ring of a disc at height y with a centre vertex; normal up or down.
void Cap(Builder& b, float radius, float y, int segments, bool up) {
    // The cap gets rim vertices of its own, since its flat normal differs from the side's; shared
    // ones would shade the edge as if it were round.
    Vector3 n = up ? Vector3::up() : Vector3::down();
    uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(b.mesh->positions.size());
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * Mathf::PI * i / segments;
        Vector3 p = OnCircle(a, radius, y);
        // Maps the disc into the unit square: a rim point at x = radius gets u = 1, one at x =
        // -radius gets u = 0.
        b.Vertex(p, n, {0.5f + p.x / (2 * radius), 0.5f + p.z / (2 * radius)});
    }
    for (int i = 0; i < segments; ++i)
        b.Triangle(centre, first + i, first + i + 1);
}

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(Vector3 size) {
    Builder b;
    Vector3 h = size * 0.5f;
    const Vector3 axes[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                             Vector3::down(),  Vector3::forward(), Vector3::back()};
    for (Vector3 n : axes) {
        // Two axes spanning the face.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::up();
        Vector3 v = Vector3::Cross(n, u);
        uint32_t first = static_cast<uint32_t>(b.mesh->positions.size());
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                Vector3 p = n + u * (i * 2.0f - 1) + v * (j * 2.0f - 1);
                // The components of p are -1 or 1, so scaling by the half size gives the corner:
                // for size (2, 4, 6), (1, 1, -1) becomes (1, 2, -3).
                b.Vertex(Vector3::Scale(p, h), n, {static_cast<float>(i), static_cast<float>(j)});
            }
        // The vertices were added row by row, so the last two trade places to follow the outline.
        // Four vertices per face keep the box's edges sharp.
        b.Quad(first, first + 1, first + 3, first + 2);
    }
    return b.Done("Box");
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
    // Fewer segments or rings would enclose no volume.
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        // With 16 rings, r = 8 gives phi = pi / 2, hence y = 0 and ring = 1: the equator.
        float phi = Mathf::PI * r / rings;  // 0 at the bottom pole
        float y = -std::cos(phi), ring = std::sin(phi);
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * Mathf::PI * s / segments;
            Vector3 n = OnCircle(a, ring, y);
            b.Vertex(n * radius, n, {static_cast<float>(s) / segments, static_cast<float>(r) / rings});
        }
    }
    b.Grid(0, segments, rings);
    return b.Done("Sphere");
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    Builder b;
    float h = height * 0.5f;
    for (int r = 0; r <= 1; ++r)
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * Mathf::PI * s / segments;
            b.Vertex(OnCircle(a, radius, r ? h : -h), OnCircle(a, 1, 0),
                     {static_cast<float>(s) / segments, static_cast<float>(r)});
        }
    b.Grid(0, segments, 1);
    Cap(b, radius, h, segments, true);
    Cap(b, radius, -h, segments, false);
    return b.Done("Cylinder");
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments, int ringsPerCap) {
    segments = std::max(3, segments);
    ringsPerCap = std::max(1, ringsPerCap);
    Builder b;
    // A height below the diameter leaves no straight part, and the result is a sphere of the given
    // radius.
    float half = std::max(0.0f, height * 0.5f - radius);  // half length of the straight part
    int rows = ringsPerCap * 2 + 1;                       // bottom cap, the straight part, top cap
    for (int r = 0; r <= rows; ++r) {
        // Rings 0..ringsPerCap on the lower hemisphere, the rest on the upper one.
        bool upper = r > ringsPerCap;
        // The equator is added twice, once at each end of the straight part, so k falls back by
        // one above it. With 8 rings per cap, r = 8 and r = 9 both get k = 8, at y = -half and y =
        // +half.
        int k = upper ? r - 1 : r;
        float phi = Mathf::PI * k / (ringsPerCap * 2);
        float y = -std::cos(phi), ring = std::sin(phi);
        float centre = upper ? half : -half;
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * Mathf::PI * s / segments;
            Vector3 n = OnCircle(a, ring, y);
            Vector3 p = n * radius + Vector3{0, centre, 0};
            b.Vertex(p, n,
                     {static_cast<float>(s) / segments, (p.y + height * 0.5f) / std::max(height, 1e-6f)});
        }
    }
    b.Grid(0, segments, rows);
    return b.Done("Capsule");
}

std::shared_ptr<Mesh> MeshBuilder::Cone(float radius, float height, int segments) {
    segments = std::max(3, segments);
    Builder b;
    float h = height * 0.5f;
    // With radius 1 and height 1 the slant is 45 degrees, and the normal at angle 0 is (0, 0.71,
    // 0.71), at right angles to the side.
    float slant = std::atan2(radius, height);  // the side's normal leans up by this
    for (int s = 0; s < segments; ++s) {
        float a0 = 2 * Mathf::PI * s / segments, a1 = 2 * Mathf::PI * (s + 1) / segments;
        float am = (a0 + a1) * 0.5f;
        auto normal = [&](float a) { return OnCircle(a, std::cos(slant), std::sin(slant)); };
        uint32_t p0 = b.Vertex(OnCircle(a0, radius, -h), normal(a0), {static_cast<float>(s) / segments, 0});
        uint32_t p1 =
            b.Vertex(OnCircle(a1, radius, -h), normal(a1), {static_cast<float>(s + 1) / segments, 0});
        // Each segment has its own apex vertex, with the normal of its middle angle, because one
        // shared vertex could hold just one normal for the whole tip.
        uint32_t apex = b.Vertex({0, h, 0}, normal(am), {(s + 0.5f) / segments, 1});
        b.Triangle(p0, p1, apex);
    }
    Cap(b, radius, -h, segments, false);
    return b.Done("Cone");
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float width, float depth, int subdivisions) {
    subdivisions = std::max(1, subdivisions);
    Builder b;
    for (int r = 0; r <= subdivisions; ++r)
        for (int c = 0; c <= subdivisions; ++c) {
            // u and v also place the vertex: with width 10, u = 0 lies at x = -5 and u = 1 at x =
            // 5.
            float u = static_cast<float>(c) / subdivisions, v = static_cast<float>(r) / subdivisions;
            b.Vertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::up(), {u, v});
        }
    b.Grid(0, subdivisions, subdivisions);
    return b.Done("Plane");
}

}  // namespace loam
