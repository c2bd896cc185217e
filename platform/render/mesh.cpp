#include "platform/render/mesh.h"

#include <bit>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/render/mesh_gpu.h"

namespace platform {

Mesh::~Mesh() {
    if (gpu.vao) QueueGpuRelease(gpu);
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = glm::vec3(0.f);
        return;
    }
    boundsMin = boundsMax = vertices[0].position;
    for (const auto& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

uint64_t Mesh::ContentHash() const {
    if (hashVersion_ == version_) return contentHash_;
    // A rotate-xor-multiply walk over 32-bit words (the counts, the float bits of every vertex,
    // the indices) and a final avalanche, so every bit of the input reaches every bit of the key.
    uint64_t h = 0;
    const auto mix = [&h](uint32_t w) { h = (std::rotl(h, 5) ^ w) * 0x9e3779b97f4a7c15ull; };
    const auto mixVec = [&mix](const auto& v) {
        for (int c = 0; c < v.length(); ++c) mix(__builtin_bit_cast(uint32_t, v[c]));
    };
    mix(uint32_t(vertices.size()));
    mix(uint32_t(indices.size()));
    for (const MeshVertex& v : vertices) {
        mixVec(v.position);
        mixVec(v.normal);
        mixVec(v.color);
    }
    for (uint32_t i : indices) mix(i);
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
    contentHash_ = h ^ (h >> 31);
    hashVersion_ = version_;
    return contentHash_;
}

void Mesh::SetCoarse(std::shared_ptr<Mesh> coarse) {
    coarse_ = std::move(coarse);
    coarseVersion_ = coarse_ ? version_ : 0;
}

void Mesh::Append(const Mesh& other, const glm::mat4& m, const glm::vec4& color) {
    const uint32_t base = uint32_t(vertices.size());
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    for (const auto& v : other.vertices)
        vertices.push_back({glm::vec3(m * glm::vec4(v.position, 1.f)),
                            glm::normalize(nm * v.normal), v.color * color});
    for (uint32_t i : other.indices) indices.push_back(base + i);
    RecalculateBounds();
    MarkChanged();
}

namespace {

// A flat quad from four corners in order around the face; the normal is taken from the winding.
void Quad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const uint32_t base = uint32_t(m.vertices.size());
    for (const glm::vec3& p : {a, b, c, d}) m.vertices.push_back({p, n, glm::vec4(1.f)});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Tri(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const uint32_t base = uint32_t(m.vertices.size());
    for (const glm::vec3& p : {a, b, c}) m.vertices.push_back({p, n, glm::vec4(1.f)});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// In this left-handed frame a face is front-facing when its corners run clockwise seen from
// outside; the winding helpers above take them in that order.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m) {
    m->RecalculateBounds();
    return m;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size) {
    auto m = std::make_shared<Mesh>();
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z},
                            {-h.x, h.y, -h.z},  {-h.x, -h.y, h.z}, {h.x, -h.y, h.z},
                            {h.x, h.y, h.z},    {-h.x, h.y, h.z}};
    Quad(*m, p[0], p[3], p[2], p[1]);  // -z
    Quad(*m, p[5], p[6], p[7], p[4]);  // +z
    Quad(*m, p[4], p[7], p[3], p[0]);  // -x
    Quad(*m, p[1], p[2], p[6], p[5]);  // +x
    Quad(*m, p[3], p[7], p[6], p[2]);  // +y
    Quad(*m, p[4], p[0], p[1], p[5]);  // -y
    return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Ramp(const glm::vec3& size) {
    auto m = std::make_shared<Mesh>();
    const float x = size.x * 0.5f, z = size.z * 0.5f, y = size.y;
    const glm::vec3 a{-x, 0, -z}, b{x, 0, -z}, c{x, 0, z}, d{-x, 0, z}, e{-x, y, z}, f{x, y, z};
    Quad(*m, a, e, f, b);  // slope
    Quad(*m, c, f, e, d);  // back wall at +z
    Quad(*m, d, a, b, c);  // bottom
    Tri(*m, a, d, e);      // -x side
    Tri(*m, b, f, c);      // +x side
    return Finish(m);
}

namespace {
// Segments of the round primitives' coarse stand-ins: at most a few pixels across, a hexagon
// outline is as round as a finer one.
constexpr int kCoarseSegments = 6, kCoarseRings = 4;
}  // namespace

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    if (segments > 2 * kCoarseSegments) m->SetCoarse(Cylinder(radius, height, kCoarseSegments));
    const float h = height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = glm::two_pi<float>() * float(i) / float(segments);
        const float a1 = glm::two_pi<float>() * float(i + 1) / float(segments);
        const glm::vec3 p0{std::cos(a0) * radius, 0, std::sin(a0) * radius};
        const glm::vec3 p1{std::cos(a1) * radius, 0, std::sin(a1) * radius};
        const glm::vec3 up{0, h, 0};
        // Side with smooth normals.
        const uint32_t base = uint32_t(m->vertices.size());
        const glm::vec3 n0 = glm::normalize(p0), n1 = glm::normalize(p1);
        m->vertices.push_back({p0 - up, n0, glm::vec4(1.f)});
        m->vertices.push_back({p0 + up, n0, glm::vec4(1.f)});
        m->vertices.push_back({p1 + up, n1, glm::vec4(1.f)});
        m->vertices.push_back({p1 - up, n1, glm::vec4(1.f)});
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        Tri(*m, up, p1 + up, p0 + up);
        Tri(*m, -up, p0 - up, p1 - up);
    }
    return Finish(m);
}

namespace {
// A sphere split at the equator and pulled apart by `stretch` (a capsule when stretch > 0).
std::shared_ptr<Mesh> Rounded(float radius, float stretch, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    rings = std::max(rings, 2) & ~1;
    for (int r = 0; r <= rings; ++r) {
        const float phi = glm::pi<float>() * float(r) / float(rings);  // 0 at the top
        const float y = std::cos(phi) * radius + (r <= rings / 2 ? stretch : -stretch);
        const float ring = std::sin(phi) * radius;
        for (int s = 0; s <= segments; ++s) {
            const float theta = glm::two_pi<float>() * float(s) / float(segments);
            const glm::vec3 n{std::cos(theta) * std::sin(phi), std::cos(phi),
                              std::sin(theta) * std::sin(phi)};
            m->vertices.push_back(
                {{std::cos(theta) * ring, y, std::sin(theta) * ring}, n, glm::vec4(1.f)});
        }
        if (r == rings / 2 && stretch > 0.f) {
            // Duplicate the equator for the straight part.
            const size_t start = m->vertices.size() - size_t(segments) - 1;
            for (int s = 0; s <= segments; ++s) {
                MeshVertex v = m->vertices[start + size_t(s)];
                v.position.y -= 2.f * stretch;
                m->vertices.push_back(v);
            }
        }
    }
    // Each band between two rings is a strip of quads; at the poles one ring is a single point,
    // so only the half of each quad that has area is kept there.
    const int rows = int(m->vertices.size()) / (segments + 1) - 1;
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = uint32_t(r * (segments + 1) + s), b = a + uint32_t(segments) + 1;
            if (r > 0) m->indices.insert(m->indices.end(), {a, a + 1, b});
            if (r < rows - 1) m->indices.insert(m->indices.end(), {a + 1, b + 1, b});
        }
    return Finish(m);
}

// With a coarse stand-in when that saves at least a quarter of the triangles.
std::shared_ptr<Mesh> RoundedWithCoarse(float radius, float stretch, int segments, int rings) {
    auto m = Rounded(radius, stretch, segments, rings);
    auto coarse = Rounded(radius, stretch, std::min(segments, kCoarseSegments),
                          std::min(rings, kCoarseRings));
    if (coarse->indices.size() * 4 <= m->indices.size() * 3) m->SetCoarse(std::move(coarse));
    return m;
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    return RoundedWithCoarse(radius, 0.f, segments, rings);
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
    return RoundedWithCoarse(radius, std::max(0.f, height * 0.5f - radius), segments, 8);
}

std::shared_ptr<Mesh> Mesh::Plane(const glm::vec2& size) {
    auto m = std::make_shared<Mesh>();
    const float x = size.x * 0.5f, z = size.y * 0.5f;
    Quad(*m, {-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z});
    return Finish(m);
}

}  // namespace platform
