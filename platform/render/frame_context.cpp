/*
 * Turns a frame's draw items and canvas triangles into as few draws as their order allows. For the
 * world, LookKey gives the key that DrawOrder sorts by, GroupDraws cuts the sorted items into
 * groups, and MergeBatches then bakes the larger groups into one world-space stream, so the three
 * steps must run in that order. The canvas takes a separate path through BatchOverlay, which
 * reorders triangles by kind without changing the picture. FrustumPlanes stands alone and touches
 * no shared state.
 */
#include "platform/render/frame_context.h"

#include <algorithm>
#include <bit>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace platform {

FrameContext::FrameContext() {
    items.reserve(1024);
    groups.reserve(1024);
    firstPersonGroups.reserve(256);
    instances.reserve(1024);
    sprites.reserve(4096);
    overlayRuns.reserve(256);
    overlayBatches.reserve(256);
    overlayOrdered.reserve(4096);
}

namespace {

// Reads three vertices from `v`. One corner outside the solid block makes the whole triangle text,
// and one corner below full alpha makes a solid triangle blended: alphas 1, 1 and 0.5 give
// Blended.
OverlayKind KindOf(const OverlayVertex* v) {
    if (!Font::InSolidBlock(v[0].uv) || !Font::InSolidBlock(v[1].uv) ||
        !Font::InSolidBlock(v[2].uv))
        return OverlayKind::Text;
    return v[0].color.w >= 1.f && v[1].color.w >= 1.f && v[2].color.w >= 1.f ? OverlayKind::Opaque
                                                                             : OverlayKind::Blended;
}

// Boxes closer than a pixel count as overlapping, so shared edges keep their order too.
bool BoxesMeet(glm::vec2 alo, glm::vec2 ahi, glm::vec2 blo, glm::vec2 bhi) {
    // A box ending at x = 10 meets one starting at 10.5 (10.5 < 11) but not one starting at 11.
    return alo.x < bhi.x + 1.f && blo.x < ahi.x + 1.f && alo.y < bhi.y + 1.f && blo.y < ahi.y + 1.f;
}

// Keys are only hashes: equal values and equal sizes are checked before two items share a draw.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
    // Only `b` is tested for transparency, because GroupDraws calls this with an opaque `a`.
    return a.look == b.look && a.shape == b.shape && !b.material->transparent &&
           *a.material == *b.material && a.mesh->indices.size() == b.mesh->indices.size() &&
           a.mesh->vertices.size() == b.mesh->vertices.size();
}

// Opaque items whose materials hold the same values: one merged draw can take them all.
bool SameLook(const DrawItem& a, const DrawItem& b) {
    return a.look == b.look && !b.material->transparent && *a.material == *b.material;
}

}  // namespace

uint64_t LookKey(const Material& m) {
    uint64_t h = 0;
    // The rotation makes the order of the words count, so the same number in another field gives
    // another key.
    const auto mix = [&h](uint32_t w) { h = (std::rotl(h, 5) ^ w) * 0x9e3779b97f4a7c15ull; };
    for (int c = 0; c < 4; ++c) mix(__builtin_bit_cast(uint32_t, m.color[c]));
    for (int c = 0; c < 3; ++c) mix(__builtin_bit_cast(uint32_t, m.emissive[c]));
    // The flags take bits 0 to 2 and the surface starts at bit 3: vertex colours alone with
    // surface 2 give 1 + 16 = 17.
    mix(uint32_t(m.vertexColors) | uint32_t(m.transparent) << 1 | uint32_t(m.unlit) << 2 |
        uint32_t(m.surface) << 3);
    mix(__builtin_bit_cast(uint32_t, m.tileMetres));
    return h;
}

bool DrawOrder(const DrawItem& a, const DrawItem& b) {
    if (a.material->transparent != b.material->transparent) return !a.material->transparent;
    if (a.material->transparent) return a.distance > b.distance;
    if (a.look != b.look) return a.look < b.look;
    if (a.shape != b.shape) return a.shape < b.shape;
    return a.distance < b.distance;
}

// Each group is a stretch of neighbours, so unsorted input would split batches. `byLook` also
// reorders `items` itself, so whatever is indexed by item must be filled after this call.
void GroupDraws(std::vector<DrawItem>& items, size_t begin, size_t end, bool byLook,
                std::vector<DrawGroup>& out) {
    out.clear();
    size_t opaque = 0;
    for (size_t i = begin; i < end;) {
        size_t j = i + 1;
        if (!items[i].material->transparent) {
            if (byLook) {
                while (j < end && SameLook(items[i], items[j])) ++j;
                // DrawOrder puts shape before distance, so a look's nearest item may not come
                // first; the group takes its distance from the first item below.
                std::sort(
                    items.begin() + std::ptrdiff_t(i), items.begin() + std::ptrdiff_t(j),
                    [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
            } else {
                while (j < end && SameBatch(items[i], items[j])) ++j;
            }
            // Counts groups, not items: they lead `out`, and only they are sorted by distance at
            // the end.
            ++opaque;
        }
        out.push_back({uint32_t(i), uint32_t(j), items[i].distance});
        i = j;
    }
    // Ties keep their order (std::stable_sort would allocate each frame).
    std::sort(out.begin(), out.begin() + std::ptrdiff_t(opaque),
              [](const DrawGroup& a, const DrawGroup& b) {
                  return a.distance != b.distance ? a.distance < b.distance : a.begin < b.begin;
              });
}

// Appends to the merged stream without clearing it, so several group lists can share it. Groups of
// one item are skipped and keep a mergedCount of 0.
void MergeBatches(FrameContext& f, std::vector<DrawGroup>& groups) {
    for (DrawGroup& group : groups) {
        if (group.end - group.begin < 2) continue;
        group.mergedFirst = uint32_t(f.mergedIndices.size());
        for (uint32_t i = group.begin; i < group.end; ++i) {
            const DrawItem& item = f.items[i];
            // Drops the translation, which must not move normals. Any scale left in their length
            // is removed by the lit vertex shader, which normalizes.
            const glm::mat3 turn(item.model);
            // Mesh indices start at 0, so they shift by the vertices already merged: after a
            // 24-vertex mesh, index 2 becomes 26.
            const auto base = uint32_t(f.merged.size());
            for (const MeshVertex& v : item.mesh->vertices)
                f.merged.push_back(
                    {glm::vec3(item.model * glm::vec4(v.position, 1.f)), turn * v.normal, v.color});
            for (uint32_t index : item.mesh->indices) f.mergedIndices.push_back(base + index);
        }
        group.mergedCount = uint32_t(f.mergedIndices.size()) - group.mergedFirst;
    }
}

void BatchOverlay(const std::vector<OverlayVertex>& in, std::vector<OverlayRun>& runs,
                  std::vector<OverlayBatch>& batches, std::vector<OverlayVertex>& out,
                  OverlayBatch& occluders) {
    runs.clear();
    batches.clear();
    out.clear();
    // Vertices left over after the last whole triangle are dropped.
    const size_t triangles = in.size() / 3;
    for (size_t t = 0; t < triangles;) {
        const OverlayKind kind = KindOf(&in[t * 3]);
        OverlayRun run{uint32_t(t), 0, kind, in[t * 3].position, in[t * 3].position, 0};
        size_t u = t;
        for (; u < triangles && KindOf(&in[u * 3]) == kind; ++u)
            for (size_t k = u * 3; k < u * 3 + 3; ++k) {
                run.lo = glm::min(run.lo, in[k].position);
                run.hi = glm::max(run.hi, in[k].position);
            }
        run.end = uint32_t(u);
        size_t join = batches.size();
        // Walks back from the latest batch. Kind is tested before overlap, since a run may overlap
        // the batch it joins: it is still drawn after that batch's earlier runs. With batches
        // Opaque then Text, a new opaque run joins the first only if it misses the text's box;
        // otherwise `join` stays at the end and a new batch opens.
        for (size_t k = batches.size(); k-- > 0;) {
            if (batches[k].kind == kind) {
                join = k;
                break;
            }
            if (BoxesMeet(run.lo, run.hi, batches[k].lo, batches[k].hi)) break;
        }
        if (join == batches.size()) batches.push_back({kind, run.lo, run.hi, 0, 0});
        run.batch = uint32_t(join);
        OverlayBatch& b = batches[run.batch];
        // The box must cover every run in the batch, or a later run could slip past something it
        // overlaps.
        b.lo = glm::min(b.lo, run.lo);
        b.hi = glm::max(b.hi, run.hi);
        runs.push_back(run);
        t = u;
    }
    // Runs are scanned in canvas order, so triangles within a batch keep their order.
    for (size_t b = 0; b < batches.size(); ++b) {
        batches[b].first = uint32_t(out.size());
        for (const OverlayRun& r : runs)
            if (r.batch == b)
                out.insert(out.end(), in.begin() + r.begin * 3, in.begin() + r.end * 3);
        batches[b].count = uint32_t(out.size()) - batches[b].first;
    }
    // The occluders follow all the batches: 30 canvas vertices, 12 of them opaque, give first = 30
    // and count = 12. Their box is left at zero.
    occluders = {OverlayKind::Opaque, glm::vec2(0.f), glm::vec2(0.f), uint32_t(out.size()), 0};
    for (const OverlayRun& r : runs)
        if (r.kind == OverlayKind::Opaque)
            out.insert(out.end(), in.begin() + r.begin * 3, in.begin() + r.end * 3);
    occluders.count = uint32_t(out.size()) - occluders.first;
}

void FrustumPlanes(const glm::mat4& m, glm::vec4 planes[6]) {
    // GLM stores columns, so after the transpose t[i] is row i. Each pair of planes below comes
    // from -w ≤ x, y or z ≤ w in clip space, in the order left, right, bottom, top, near, far.
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    // With unit normals, a plane's value at a point is its signed distance in world units, which
    // can be compared with a radius.
    for (int i = 0; i < 6; ++i) planes[i] /= glm::length(glm::vec3(planes[i]));
}

}  // namespace platform
