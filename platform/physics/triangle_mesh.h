#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

// An indexed triangle list in metres: static map geometry for mesh colliders and the
// navigation bake. Wind triangles counter-clockwise seen from outside: the bake walks only on
// faces whose normal by that winding points up (the physics treats them as two-sided).
struct TriangleMesh {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle

    size_t triangleCount() const { return indices.size() / 3; }
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Appends `other` transformed by `m`.
    void Append(const TriangleMesh& other, const glm::mat4& m);
    // Appends an axis-aligned box of that size centred on `centre`, transformed by `m`.
    void AppendBox(const glm::vec3& centre, const glm::vec3& size, const glm::mat4& m);

    // A box of that size centred on the origin (12 triangles).
    static TriangleMesh Box(const glm::vec3& size);
    // A ramp filling [-size/2, size/2]: its floor is the bottom face, it rises along +Z from
    // height 0 at z = -size.z/2 to size.y at z = +size.z/2 (8 triangles).
    static TriangleMesh Wedge(const glm::vec3& size);
};

}  // namespace platform
