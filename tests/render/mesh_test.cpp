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
             // The base sits at y 0, so the height runs from 0 to 1; the other shapes in the table
             // are centred on the origin.
             return Mesh::Ramp({2, 1, 4});
         },
         {-1, 0, -2},
         {1, 1, 2}},
        {"cylinder",
         [] { return Mesh::Cylinder(0.5f, 2.f, 16); },
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f}},
        {"sphere", [] { return Mesh::Sphere(1.f, 16, 10); }, {-1, -1, -1}, {1, 1, 1}},
        {"capsule",
         [] { return Mesh::Capsule(0.5f, 3.f, 12); },
         {-0.5f, -1.5f, -0.5f},
         {0.5f, 1.5f, 0.5f}},
    };
    // Coarse stand-ins (round primitives) pass the same checks, inside the full shape's bounds.
    const auto check = [](const Mesh& m, const Case& c, bool coarse) {
        // A failed ASSERT leaves only this lambda, so the remaining shapes are still checked.
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (int axis = 0; axis < 3; ++axis) {
            if (coarse) {
                EXPECT_GE(m.boundsMin[axis], c.boundsMin[axis] - 1e-3f);
                EXPECT_LE(m.boundsMax[axis], c.boundsMax[axis] + 1e-3f);
            } else {
                EXPECT_NEAR(m.boundsMin[axis], c.boundsMin[axis], 1e-3f);
                EXPECT_NEAR(m.boundsMax[axis], c.boundsMax[axis], 1e-3f);
            }
        }
        const glm::vec3 centre = (m.boundsMin + m.boundsMax) * 0.5f;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            ASSERT_LT(m.indices[i + 2], m.vertices.size());
            const MeshVertex& a = m.vertices[m.indices[i]];
            const MeshVertex& b = m.vertices[m.indices[i + 1]];
            const MeshVertex& d = m.vertices[m.indices[i + 2]];
            // Points to the side from which a, b, d run counter-clockwise; its length is twice the
            // triangle's area.
            const glm::vec3 n = glm::cross(b.position - a.position, d.position - a.position);
            // Triangles without area (once at the sphere poles) cost the rasterizer as much as
            // visible ones.
            ASSERT_GT(glm::length(n), 1e-7f) << "triangle " << i / 3;
            const glm::vec3 mid = (a.position + b.position + d.position) / 3.f;
            // Positive when the face looks away from the middle of the bounds; a flipped triangle
            // gives a negative value.
            EXPECT_GT(glm::dot(n, mid - centre), 0.f) << "triangle " << i / 3;
            // Summed because smooth shading gives each corner its own normal; together they must
            // lie on the same side as the face.
            EXPECT_GT(glm::dot(n, a.normal + b.normal + d.normal), 0.f) << "normal " << i / 3;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = c.make();
        check(*m, c, false);
        if (const Mesh* coarse = m->Coarse()) {
            SCOPED_TRACE("coarse");
            EXPECT_LE(coarse->indices.size() * 4, m->indices.size() * 3);
            check(*coarse, c, true);
        }
    }
    EXPECT_NE(Mesh::Sphere(1.f, 16, 10)->Coarse(), nullptr);
    EXPECT_NE(Mesh::Cylinder(0.5f, 1.f, 24)->Coarse(), nullptr);
    EXPECT_EQ(Mesh::Box()->Coarse(), nullptr);
    // An edited mesh no longer matches its stand-in.
    auto ball = Mesh::Sphere(1.f, 16, 10);
    for (auto& v : ball->vertices) v.position *= 3.f;
    // The positions were written straight into the vertex list; this call reports the edit, and
    // Coarse must give null after it.
    ball->MarkChanged();
    EXPECT_EQ(ball->Coarse(), nullptr);
    auto plane = Mesh::Plane({4, 4});
    const auto& v = plane->vertices;
    // A positive y means the first three vertices wind so that the plane faces up.
    EXPECT_GT(glm::cross(v[1].position - v[0].position, v[2].position - v[0].position).y, 0.f);
}

TEST(Mesh, AppendBuildsCompoundModels) {
    Mesh gun;
    gun.Append(*Mesh::Box(glm::vec3(1.f)), glm::mat4(1.f));
    // Also the index of the first vertex the next Append adds, used below to find the cylinder's
    // colour.
    const size_t boxVerts = gun.vertices.size();
    const uint32_t before = gun.version();
    glm::mat4 offset(1.f);
    // glm stores matrices by column, so column 3 is the translation: 2 along z.
    offset[3] = glm::vec4(0.f, 0.f, 2.f, 1.f);
    gun.Append(*Mesh::Cylinder(0.1f, 1.f), offset, glm::vec4(0.5f));
    EXPECT_GT(gun.version(), before);  // the renderer re-uploads
    // The cylinder stands along y, so its radius counts in z: 2 + 0.1 = 2.1, well past the box's
    // 0.5.
    EXPECT_NEAR(gun.boundsMax.z, 2.1f, 1e-4f);
    EXPECT_EQ(gun.vertices[boxVerts].color, glm::vec4(0.5f));
    // Appended indices have to refer to the joined vertex list; one past its end would read
    // outside it.
    for (size_t i = 0; i < gun.indices.size(); ++i) ASSERT_LT(gun.indices[i], gun.vertices.size());
}

}  // namespace
