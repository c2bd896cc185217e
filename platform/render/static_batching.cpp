#include "platform/render/static_batching.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

namespace {

struct Piece {
    MeshRenderer* renderer;
    glm::mat4 toParent;  // the piece's model matrix in the parent's space
    int index = 0;       // in the list of every piece
};

struct Batch {
    Material look;
    int layer;
    glm::ivec2 cell;
    std::vector<Piece> pieces;
};

// Objects made in a scene that is still being built are not active in the hierarchy yet, so
// the walk goes by each object's own flag.
void Collect(GameObject* go, std::vector<MeshRenderer*>& out) {
    if (!go->activeSelf()) return;
    for (const auto& c : go->components())
        if (auto* r = dynamic_cast<MeshRenderer*>(c.get()))
            if (r->enabled() && r->mesh && r->material && !r->material->transparent &&
                !r->mesh->indices.empty())
                out.push_back(r);
    for (Transform* child : go->transform()->children()) Collect(child->gameObject(), out);
}

// A piece's bounds in the parent's space. A flat piece (the ground) counts as filling the
// space under it, so what stands on it darkens at its foot.
StaticBatching::Bounds BoundsOf(const Mesh& mesh, const glm::mat4& m) {
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 c((i & 1) ? mesh.boundsMax.x : mesh.boundsMin.x,
                          (i & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                          (i & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
        const glm::vec3 w(m * glm::vec4(c, 1.f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    if (hi.y - lo.y < 0.05f) lo.y -= 1.f;
    return {lo, hi};
}

}  // namespace

float StaticBatching::Occlusion(const glm::vec3& p, const glm::vec3& n,
                                const std::vector<Bounds>& occluders, int self) {
    // Eight fixed directions over the hemisphere the face looks into, each sampled at two
    // distances: near for contact shadows, farther for the soft darkening of corners.
    const glm::vec3 helper = std::abs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 t = glm::normalize(glm::cross(helper, n)), b = glm::cross(n, t);
    int inside = 0, samples = 0;
    for (int k = 0; k < 8; ++k) {
        const float a = 0.785398f * float(k);
        const glm::vec3 d = glm::normalize(n * 0.6f + (t * std::cos(a) + b * std::sin(a)));
        for (const float reach : {0.25f, 0.6f}) {
            const glm::vec3 q = p + n * 0.02f + d * reach;
            ++samples;
            for (size_t i = 0; i < occluders.size(); ++i) {
                if (int(i) == self) continue;
                const Bounds& o = occluders[i];
                if (glm::all(glm::greaterThan(q, o.min)) && glm::all(glm::lessThan(q, o.max))) {
                    ++inside;
                    break;
                }
            }
        }
    }
    return 1.f - kOcclusionDepth * float(inside) / float(samples);
}

int StaticBatching::Combine(const std::vector<GameObject*>& roots, GameObject* parent,
                            float cellSize, bool bakeOcclusion) {
    if (!parent || !(cellSize > 0.f)) return 0;
    std::vector<MeshRenderer*> renderers;
    for (GameObject* root : roots)
        if (root) Collect(root, renderers);
    const glm::mat4 toParent = parent->transform()->worldToLocalMatrix();
    std::vector<Piece> pieces;
    std::vector<Bounds> bounds;
    std::vector<glm::vec2> centres;
    glm::vec2 lowest(0.f);
    for (MeshRenderer* r : renderers) {
        const glm::mat4 m = toParent * r->transform()->localToWorldMatrix();
        const Mesh& mesh = *r->mesh;
        const glm::vec3 c(m * glm::vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.f));
        lowest = centres.empty() ? glm::vec2(c.x, c.z) : glm::min(lowest, glm::vec2(c.x, c.z));
        centres.emplace_back(c.x, c.z);
        pieces.push_back({r, m, int(pieces.size())});
        if (bakeOcclusion) bounds.push_back(BoundsOf(mesh, m));
    }
    std::vector<Batch> batches;
    for (size_t i = 0; i < pieces.size(); ++i) {
        MeshRenderer* r = pieces[i].renderer;
        const glm::ivec2 cell(glm::floor((centres[i] - lowest) / cellSize));
        const int layer = r->gameObject()->layer();
        auto it = std::find_if(batches.begin(), batches.end(), [&](const Batch& b) {
            return b.layer == layer && b.cell == cell && b.look == *r->material;
        });
        if (it == batches.end()) {
            batches.push_back({*r->material, layer, cell, {}});
            it = batches.end() - 1;
        }
        it->pieces.push_back(pieces[i]);
    }

    int made = 0;
    for (const Batch& b : batches) {
        if (b.pieces.size() < 2) continue;  // a lone piece draws as cheaply where it is
        auto mesh = std::make_shared<Mesh>();
        size_t vertices = 0, indices = 0;
        for (const Piece& p : b.pieces) {
            vertices += p.renderer->mesh->vertices.size();
            indices += p.renderer->mesh->indices.size();
        }
        mesh->vertices.reserve(vertices);
        mesh->indices.reserve(indices);
        for (const Piece& p : b.pieces) {
            const Mesh& src = *p.renderer->mesh;
            const uint32_t base = uint32_t(mesh->vertices.size());
            // Normals go through the same matrix as in the renderer's shader, so the merged
            // pieces are lit exactly as they were on their own.
            const glm::mat3 nm(p.toParent);
            for (const MeshVertex& v : src.vertices) {
                glm::vec3 n = nm * v.normal;
                const float len = glm::length(n);
                if (len > 0.f) n /= len;
                const glm::vec3 at(p.toParent * glm::vec4(v.position, 1.f));
                glm::vec4 color = v.color;
                if (bakeOcclusion) {
                    const float light = Occlusion(at, n, bounds, p.index);
                    color = glm::vec4(glm::vec3(color) * light, color[3]);
                }
                mesh->vertices.push_back({at, n, color});
            }
            for (uint32_t i : src.indices) mesh->indices.push_back(base + i);
            p.renderer->SetEnabled(false);
        }
        mesh->RecalculateBounds();
        GameObject* go = GameObject::Create("Combined Mesh", parent->transform());
        go->SetLayer(b.layer);
        auto look = std::make_shared<Material>(b.look);
        if (bakeOcclusion) look->vertexColors = true;
        go->AddComponent<MeshRenderer>(std::move(mesh), std::move(look));
        ++made;
    }
    return made;
}

}  // namespace platform
