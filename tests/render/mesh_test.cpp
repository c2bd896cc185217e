#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Every primitive must be closed over its triangles with the winding facing outwards, or the
// renderer's back-face culling shows holes and lighting goes dark.
TEST(Mesh, PrimitivesFaceOutwardsWithMatchingNormals) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
        glm::vec3 boundsMin, boundsMax;
    };
    const Case cases[] = {
        {"box",
         [] {
             return Mesh::Box({2, 4, 6});
         },
         {-1, -2, -3},
         {1, 2, 3}},
        {"ramp",
         [] {
             return Mesh::Ramp({2, 1, 4});
         },
         {-1, 0, -2},
         {1, 1, 2}},
        {"cylinder",
         [] { return Mesh::Cylinder(0.5f, 2.f, 12); },
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f}},
        {"sphere", [] { return Mesh::Sphere(1.f, 16, 10); }, {-1, -1, -1}, {1, 1, 1}},
        {"capsule",
         [] { return Mesh::Capsule(0.5f, 3.f, 12); },
         {-0.5f, -1.5f, -0.5f},
         {0.5f, 1.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        auto m = c.make();
        ASSERT_FALSE(m->indices.empty()) << c.name;
        ASSERT_EQ(m->indices.size() % 3, 0u) << c.name;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(m->boundsMin[axis], c.boundsMin[axis], 1e-3f) << c.name;
            EXPECT_NEAR(m->boundsMax[axis], c.boundsMax[axis], 1e-3f) << c.name;
        }
        const glm::vec3 centre = (m->boundsMin + m->boundsMax) * 0.5f;
        int degenerate = 0;
        for (size_t i = 0; i < m->indices.size(); i += 3) {
            ASSERT_LT(m->indices[i + 2], m->vertices.size()) << c.name;
            const MeshVertex& a = m->vertices[m->indices[i]];
            const MeshVertex& b = m->vertices[m->indices[i + 1]];
            const MeshVertex& d = m->vertices[m->indices[i + 2]];
            const glm::vec3 n = glm::cross(b.position - a.position, d.position - a.position);
            if (glm::length(n) < 1e-7f) {
                ++degenerate;
                continue;
            }
            const glm::vec3 mid = (a.position + b.position + d.position) / 3.f;
            EXPECT_GT(glm::dot(n, mid - centre), 0.f) << c.name << " triangle " << i / 3;
            EXPECT_GT(glm::dot(n, a.normal + b.normal + d.normal), 0.f)
                << c.name << " normal " << i / 3;
        }
        // Triangles without area cost the rasterizer as much as visible ones.
        EXPECT_EQ(degenerate, 0) << c.name;
    }
    auto plane = Mesh::Plane({4, 4});
    const auto& v = plane->vertices;
    EXPECT_GT(glm::cross(v[1].position - v[0].position, v[2].position - v[0].position).y, 0.f);
}

TEST(Mesh, AppendBuildsCompoundModels) {
    Mesh gun;
    gun.Append(*Mesh::Box(glm::vec3(1.f)), glm::mat4(1.f));
    const size_t boxVerts = gun.vertices.size();
    const uint32_t before = gun.version();
    glm::mat4 offset(1.f);
    offset[3] = glm::vec4(0.f, 0.f, 2.f, 1.f);
    gun.Append(*Mesh::Cylinder(0.1f, 1.f), offset, glm::vec4(0.5f));
    EXPECT_GT(gun.version(), before);  // the renderer re-uploads
    EXPECT_NEAR(gun.boundsMax.z, 2.1f, 1e-4f);
    EXPECT_EQ(gun.vertices[boxVerts].color, glm::vec4(0.5f));
    for (size_t i = 0; i < gun.indices.size(); ++i) ASSERT_LT(gun.indices[i], gun.vertices.size());
}

}  // namespace
