/*
 * Builds indexed triangle meshes by adding vertices first and then indices shifted to point at
 * them. A new box goes through the same path as a box added to an existing mesh, while the ramp
 * fills its lists directly. Matrices move only the vertices and the index order stays, so a matrix
 * that mirrors also reverses the winding.
 */
#include "platform/physics/triangle_mesh.h"

namespace platform {

void TriangleMesh::Append(const TriangleMesh& other, const glm::mat4& m) {
    // Taken before any vertex is added: with 8 vertices already here, incoming index 3 becomes 11.
    const uint32_t base = uint32_t(vertices.size());
    vertices.reserve(vertices.size() + other.vertices.size());
    for (const glm::vec3& v : other.vertices) vertices.push_back(glm::vec3(m * glm::vec4(v, 1.f)));
    indices.reserve(indices.size() + other.indices.size());
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

void TriangleMesh::AppendBox(const glm::vec3& c, const glm::vec3& size, const glm::mat4& m) {
    const glm::vec3 h = size * 0.5f;
    const uint32_t base = uint32_t(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the sign on x, y and z, and kFaces relies on that numbering:
        // corner 5 (binary 101) is +x, -y, +z.
        const glm::vec3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        vertices.push_back(glm::vec3(m * glm::vec4(c + corner, 1.f)));
    }
    // Faces wound counter-clockwise seen from outside (right-handed maths on the raw values).
    static const uint32_t kFaces[36] = {0, 2, 1, 1, 2, 3,   // -z
                                        4, 5, 6, 5, 7, 6,   // +z
                                        0, 1, 4, 1, 5, 4,   // -y
                                        2, 6, 3, 3, 6, 7,   // +y
                                        0, 4, 2, 2, 4, 6,   // -x
                                        1, 3, 5, 3, 7, 5};  // +x
    for (uint32_t i : kFaces) indices.push_back(base + i);
}

TriangleMesh TriangleMesh::Box(const glm::vec3& size) {
    TriangleMesh m;
    m.AppendBox(glm::vec3(0.f), size, glm::mat4(1.f));
    return m;
}

TriangleMesh TriangleMesh::Wedge(const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    TriangleMesh m;
    m.vertices = {
        {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z},  // low edge
        {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},   // floor at the high end
        {-h.x, h.y, h.z},   {h.x, h.y, h.z},    // top edge
    };
    m.indices = {0, 1, 2, 1, 3, 2,   // floor
                 0, 4, 1, 1, 4, 5,   // slope
                 2, 3, 4, 3, 5, 4,   // back wall
                 0, 2, 4, 1, 5, 3};  // sides
    return m;
}

}  // namespace platform
