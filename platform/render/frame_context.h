#pragma once
// What the passes of one frame share: the camera's values, the sorted draw items and their
// groups, the effects and canvas streams, the target's size. Private to platform/render.
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/gl_state.h"
#include "platform/render/renderer.h"

namespace platform {

class Camera;
struct Material;
class Mesh;
struct RenderSettings;

struct DrawItem {
    const Material* material;
    Mesh* mesh;
    glm::mat4 model;
    float distance;
    bool firstPerson;
    uint64_t look;   // LookKey of the material
    uint64_t shape;  // the mesh's content hash
};

// One draw: items [begin, end), several of them only when they are opaque, look alike and
// share their geometry (one instanced draw with the first item's buffers, or one plain draw of
// indices [mergedFirst, mergedFirst + mergedCount) of the merged stream).
struct DrawGroup {
    uint32_t begin, end;
    float distance;  // of the nearest item
    uint32_t mergedFirst = 0, mergedCount = 0;
};

// What a canvas triangle needs: text reads the atlas; a solid shape of full alpha covers its
// pixels outright, so it draws without blending and hides the world under it; other solid
// shapes blend.
enum class OverlayKind : uint8_t { Opaque, Blended, Text };

// Consecutive canvas triangles of one kind, and the screen box around them.
struct OverlayRun {
    uint32_t begin, end;  // triangles
    OverlayKind kind;
    glm::vec2 lo, hi;
    uint32_t batch;
};

// One overlay draw: vertices [first, first + count) of the reordered list.
struct OverlayBatch {
    OverlayKind kind;
    glm::vec2 lo, hi;
    uint32_t first, count;
};

// One per renderer: the values are set anew each frame, the lists keep their room, so a steady
// frame allocates nothing.
struct FrameContext {
    FrameContext();

    // --- Set by Renderer::BeginFrame.
    const RenderSettings* settings = nullptr;
    Camera* camera = nullptr;             // the main camera; none draws no world
    int width = 0, height = 0;            // the window's pixels
    int worldWidth = 0, worldHeight = 0;  // the world's, below a render scale of 1
    bool scaled = false;                  // the world draws into the off-screen target
    glm::mat4 ortho{1.f};                 // the canvas's screen pixels

    // --- The canvas, laid out before the world.
    bool canvas = false;     // drawn this frame
    bool occluders = false;  // its opaque shapes mark the depth before the world
    std::vector<OverlayRun> overlayRuns;
    std::vector<OverlayBatch> overlayBatches;
    OverlayBatch occluderBatch{};  // every opaque canvas triangle, in one draw
    std::vector<OverlayVertex> overlayOrdered;

    // --- Set by the collect pass (with a camera).
    glm::mat4 view{1.f}, proj{1.f}, viewProj{1.f};
    glm::vec3 camPos{0.f}, camForward{0.f};
    float pixelsAtUnit = 0.f;  // pixels on screen one unit of size covers one unit away
    // Items: the world's opaque [0, opaqueEnd) then blended [opaqueEnd, worldEnd), then the
    // first-person layer's opaque [worldEnd, firstPersonOpaqueEnd) then blended.
    std::vector<DrawItem> items;
    size_t opaqueEnd = 0, worldEnd = 0, firstPersonOpaqueEnd = 0;
    std::vector<DrawGroup> groups, firstPersonGroups;
    // Each item's model matrix, then the identity of the merged batches.
    std::vector<glm::mat4> instances;
    size_t identityInstance = 0;
    std::vector<MeshVertex> merged;
    std::vector<uint32_t> mergedIndices;

    // --- Set by the effects pass: the world's blended effects [0, blendedEnd), its additive
    // ones up to additiveEnd, floating text up to textEnd, then the first-person layer's
    // blended effects up to firstPersonBlendedEnd and its additive ones.
    std::vector<SpriteVertex> sprites;
    size_t blendedEnd = 0, additiveEnd = 0, textEnd = 0, firstPersonBlendedEnd = 0;
    std::vector<GlyphQuad> glyphs;
};

// A key of the material's values: materials that look the same get the same key.
uint64_t LookKey(const Material& m);

// Opaque first, look then geometry then nearest first (so batches are contiguous);
// transparent back to front.
bool DrawOrder(const DrawItem& a, const DrawItem& b);

// The draws of items [begin, end) (sorted by DrawOrder): the opaque batches nearest first, so
// the depth test spares the shading of what they hide, then the transparent items in order.
// With `byLook` an opaque batch is every item of one look whatever its geometry (a merged
// draw), its items put nearest first.
void GroupDraws(std::vector<DrawItem>& items, size_t begin, size_t end, bool byLook,
                std::vector<DrawGroup>& out);

// Moves the vertices of every batch of `groups` with more than one item into the world, into
// the frame's merged stream, and notes where each batch's indices are.
void MergeBatches(FrameContext& f, std::vector<DrawGroup>& groups);

// Splits the canvas's triangles into runs of one kind and gathers the runs into draws. A run joins
// the latest draw of its kind when its box meets none of the draws after that one: only
// triangles that cannot touch the same pixel change order. Writes the vertices draw by draw into
// `out`, then every opaque triangle once more, in one range for `occluders`.
void BatchOverlay(const std::vector<OverlayVertex>& in, std::vector<OverlayRun>& runs,
                  std::vector<OverlayBatch>& batches, std::vector<OverlayVertex>& out,
                  OverlayBatch& occluders);

// Frustum planes (ax + by + cz + d ≥ 0 inside) from a view-projection matrix.
void FrustumPlanes(const glm::mat4& m, glm::vec4 planes[6]);

}  // namespace platform
