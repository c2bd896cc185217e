#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace platform {

// One vertex of a mesh: position and normal in model space (metres), RGBA colour used when the
// material asks for vertex colours.
struct MeshVertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    glm::vec4 color{1.f};
};

// Triangle geometry generated in code. Shared by pointer between renderers (process lifetime
// while referenced); the renderer uploads it on first draw and re-uploads after MarkChanged,
// which every edit of the vertices or indices must be followed by.
class Mesh {
  public:
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from outside

    // Bounds in model space; RecalculateBounds after editing vertices.
    glm::vec3 boundsMin{0.f}, boundsMax{0.f};
    void RecalculateBounds();
    // Appends `other` transformed by `m` (compound meshes), tinted by `color`.
    void Append(const Mesh& other, const glm::mat4& m, const glm::vec4& color = glm::vec4(1.f));
    void MarkChanged() { ++version_; }
    uint32_t version() const { return version_; }
    // A 64-bit fingerprint of the vertices and indices, worked out once per version. The
    // renderer draws renderers whose meshes share it (and whose materials look the same) in
    // one instanced batch, so identical primitives made apart still batch.
    uint64_t ContentHash() const;

    // A stand-in with fewer triangles, drawn instead while the mesh's bounds cover at most
    // kCoarsePixels across on screen, where the two cannot be told apart. The round primitives
    // make one; it no longer applies once the mesh is changed (MarkChanged).
    static constexpr float kCoarsePixels = 16.f;
    void SetCoarse(std::shared_ptr<Mesh> coarse);
    Mesh* Coarse() const { return coarseVersion_ == version_ ? coarse_.get() : nullptr; }

    // Primitives, centred on the origin (plane and ramp sit on y = 0).
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.f));
    // A wedge: full height at +z, zero at -z; walkable slope along +z.
    static std::shared_ptr<Mesh> Ramp(const glm::vec3& size = glm::vec3(1.f));
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.f,
                                          int segments = 16);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
    // Height includes both caps.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f,
                                         int segments = 16);
    // Lies in XZ facing +y.
    static std::shared_ptr<Mesh> Plane(const glm::vec2& size = glm::vec2(10.f));

    Mesh() = default;
    Mesh(const Mesh& other)
        : vertices(other.vertices),
          indices(other.indices),
          boundsMin(other.boundsMin),
          boundsMax(other.boundsMax) {}
    ~Mesh();

    // GL buffers of the renderer that uploaded it (renderer use only; not copied).
    struct GpuHandles {
        uint32_t vao = 0, vbo = 0, ibo = 0, version = 0, context = 0;
    };
    mutable GpuHandles gpu;

  private:
    uint32_t version_ = 1;
    std::shared_ptr<Mesh> coarse_;      // not copied: a copy is new geometry
    uint32_t coarseVersion_ = 0;        // the version coarse_ stands in for
    mutable uint32_t hashVersion_ = 0;  // the version contentHash_ was taken at
    mutable uint64_t contentHash_ = 0;
};

}  // namespace platform
