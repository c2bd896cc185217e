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

}  // namespace

int StaticBatching::Combine(const std::vector<GameObject*>& roots, GameObject* parent,
                            float cellSize) {
    if (!parent || !(cellSize > 0.f)) return 0;
    std::vector<MeshRenderer*> renderers;
    for (GameObject* root : roots)
        if (root) Collect(root, renderers);
    const glm::mat4 toParent = parent->transform()->worldToLocalMatrix();
    std::vector<Piece> pieces;
    std::vector<glm::vec2> centres;
    glm::vec2 lowest(0.f);
    for (MeshRenderer* r : renderers) {
        const glm::mat4 m = toParent * r->transform()->localToWorldMatrix();
        const Mesh& mesh = *r->mesh;
        const glm::vec3 c(m * glm::vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.f));
        lowest = centres.empty() ? glm::vec2(c.x, c.z) : glm::min(lowest, glm::vec2(c.x, c.z));
        centres.emplace_back(c.x, c.z);
        pieces.push_back({r, m});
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
                mesh->vertices.push_back(
                    {glm::vec3(p.toParent * glm::vec4(v.position, 1.f)), n, v.color});
            }
            for (uint32_t i : src.indices) mesh->indices.push_back(base + i);
            p.renderer->SetEnabled(false);
        }
        mesh->RecalculateBounds();
        GameObject* go = GameObject::Create("Combined Mesh", parent->transform());
        go->SetLayer(b.layer);
        go->AddComponent<MeshRenderer>(std::move(mesh), std::make_shared<Material>(b.look));
        ++made;
    }
    return made;
}

}  // namespace platform
