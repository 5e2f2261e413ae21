/*
 * Checks the generated shapes and the Mesh rules they rest on. One parameterised test puts the
 * closed primitives through the same checks of array lengths, bounds, normals and winding; the
 * flat plane has its own test, because it has no inside to face away from. Two of the Mesh tests
 * fill the public arrays by hand and then call Changed or RecalculateNormals, since writing to the
 * arrays does not by itself update what is derived from them.
 */
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace loam {
namespace {

// The shape is held as a function, so its mesh is built inside the running test and not while the
// cases are registered.
struct PrimitiveCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 min, max;  // expected bounds
};

class Primitive : public testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitive, HasConsistentArraysBoundsAndOutwardClockwiseFaces) {
    const PrimitiveCase& c = GetParam();
    std::shared_ptr<Mesh> m = c.make();
    ASSERT_GT(m->triangleCount(), 0u);
    EXPECT_EQ(m->normals.size(), m->vertexCount());
    EXPECT_EQ(m->uvs.size(), m->vertexCount());
    EXPECT_EQ(m->indices.size() % 3, 0u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(m->bounds().min[i], c.min[i], 1e-4f) << c.name << " axis " << i;
        EXPECT_NEAR(m->bounds().max[i], c.max[i], 1e-4f) << c.name << " axis " << i;
    }
    for (const Vector3& n : m->normals)
        EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
    Vector3 centre = m->bounds().center();
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        Vector3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
                cc = m->positions[m->indices[t + 2]];
        ASSERT_LT(m->indices[t + 2], m->vertexCount());
        // Clockwise seen from the front: (b - a) × (c - a) points out of the front, and for these
        // convex shapes the front faces away from the centre.
        Vector3 face = Vector3::Cross(b - a, cc - a);
        Vector3 mid = (a + b + cc) / 3.0f;
        EXPECT_GT(Vector3::Dot(face, mid - centre), 0.0f) << c.name << " triangle " << t / 3;
    }
}

// The segment counts around the axis are multiples of four, so a ring with a vertex on one axis
// has vertices on all four and the bounds reach the full radius. With 10 segments and radius 0.5,
// the extent across would be only 0.5 × cos 18° = 0.476. The capsule's height of 2 includes its
// round ends. The last argument names each instance after its case, so case names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    All, Primitive,
    testing::Values(PrimitiveCase{"box",
                                  [] {
                                      return MeshBuilder::Box({2, 1, 4});
                                  },
                                  {-1, -0.5f, -2},
                                  {1, 0.5f, 2}},
                    PrimitiveCase{"sphere",
                                  [] { return MeshBuilder::Sphere(0.5f, 16, 8); },
                                  {-0.5f, -0.5f, -0.5f},
                                  {0.5f, 0.5f, 0.5f}},
                    PrimitiveCase{"cylinder",
                                  [] { return MeshBuilder::Cylinder(0.5f, 2, 12); },
                                  {-0.5f, -1, -0.5f},
                                  {0.5f, 1, 0.5f}},
                    PrimitiveCase{"capsule",
                                  [] { return MeshBuilder::Capsule(0.5f, 2, 12, 4); },
                                  {-0.5f, -1, -0.5f},
                                  {0.5f, 1, 0.5f}},
                    PrimitiveCase{
                        "cone", [] { return MeshBuilder::Cone(1, 2, 16); }, {-1, -1, -1}, {1, 1, 1}}),
    [](const testing::TestParamInfo<PrimitiveCase>& i) { return std::string(i.param.name); });

// Three segments a side give 4 × 4 = 16 vertices and 3 × 3 × 2 = 18 triangles.
TEST(MeshBuilder, PlaneFacesUpWithGridOfVertices) {
    auto m = MeshBuilder::Plane(10, 4, 3);
    EXPECT_EQ(m->vertexCount(), 16u);
    EXPECT_EQ(m->triangleCount(), 18u);
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        Vector3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
                c = m->positions[m->indices[t + 2]];
        EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0.0f);
    }
    EXPECT_FLOAT_EQ(m->bounds().max.x, 5);
    EXPECT_FLOAT_EQ(m->bounds().max.z, 2);
}

TEST(Mesh, ChangedCutsInconsistentArraysAndBoundsHoldBlendShapes) {
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.normals = {{0, 0, -1}};     // wrong length: dropped
    m.indices = {0, 1, 2, 7, 0};  // 7 is out of range, and the last triangle is incomplete
    m.blendShapes.push_back({"up", {{0, 3, 0}, {0, 0, 0}, {0, 0, 0}}, {}});
    uint32_t before = m.version();
    // False tells the caller that something was cut, yet the mesh stays usable and its version
    // still rises.
    EXPECT_FALSE(m.Changed());
    EXPECT_TRUE(m.normals.empty());
    EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 1, 2}));
    // The shape lifts vertex 0 from 0 to 3, above the highest base position of 1, so bounds from
    // the positions alone would be too small.
    EXPECT_FLOAT_EQ(m.bounds().max.y, 3);
    EXPECT_GT(m.version(), before);
    EXPECT_EQ(m.BlendShapeIndex("up"), 0);
    EXPECT_EQ(m.BlendShapeIndex("down"), -1);
}

TEST(Mesh, RecalculatedNormalsPointOutOfTheClockwiseFront) {
    Mesh m;
    // Seen from -Z (the front), a -> b -> c runs clockwise.
    m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.indices = {0, 1, 2};
    // Here (b - a) × (c - a) is (0, 1, 0) × (1, 0, 0) = (0, 0, -1), which points at the viewer.
    m.RecalculateNormals();
    for (const Vector3& n : m.normals)
        EXPECT_NEAR(n.z, -1.0f, 1e-6f);
}

TEST(Mesh, SubmeshesDefaultToAllIndices) {
    Mesh m;
    m.indices = {0, 1, 2, 0, 2, 3};
    EXPECT_EQ(m.submeshCount(), 1);
    EXPECT_EQ(m.submesh(0).indexCount, 6u);
    m.submeshes = {{0, 3}, {3, 3}};
    EXPECT_EQ(m.submeshCount(), 2);
    EXPECT_EQ(m.submesh(1).indexStart, 3u);
    // An index past the last submesh gives an empty range and does not fail.
    EXPECT_EQ(m.submesh(5).indexCount, 0u);
}

}  // namespace
}  // namespace loam
