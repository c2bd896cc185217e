#include "platform/render/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/render/billboard.h"
#include "platform/render/camera.h"
#include "platform/render/component_registry.h"
#include "platform/render/font.h"
#include "platform/render/light.h"
#include "platform/render/mesh_gpu.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/surface_texture.h"
#include "platform/render/trail_renderer.h"
#include "platform/render/window.h"
#include "platform/render/world_text.h"

namespace platform {

namespace {

uint32_t g_contextCounter = 0;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::vector<Mesh::GpuHandles>& PendingReleases() {
    static std::vector<Mesh::GpuHandles> list;
    return list;
}

// Lighting is worked out per vertex: the low-poly look needs no more, and it keeps the per-pixel
// cost near that of a flat colour on software rasterizers. Fog uses the depth along the view,
// which interpolates exactly, so large ground polygons still fade with distance.
const char* kLitVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
uniform vec4 uColor;
uniform float uVertexColors;
uniform vec3 uEmissive;
uniform float uUnlit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform vec3 uCamForward;
uniform vec4 uPoint;  // a local light: xyz position, w range (0: none)
uniform vec3 uPointColor;
out vec4 vColor;
out float vDepth;
#ifdef TEXTURED
// The surface's tile from the world position on the plane the normal faces most, so blocks of
// any size show the pattern at one scale (SurfaceTexture::WorldUv).
uniform float uTile;
uniform float uSurface;
out highp vec3 vUv;
#endif
void main() {
    vec4 w = aModel * vec4(aPos, 1.0);
    vec4 base = uColor * mix(vec4(1.0), aColor, uVertexColors);
    vec3 n = normalize(mat3(aModel) * aNormal);
    float d = max(dot(n, -uLightDir), 0.0);
    vec3 toPoint = uPoint.xyz - w.xyz;
    float near = max(1.0 - length(toPoint) / max(uPoint.w, 0.001), 0.0) * step(0.001, uPoint.w);
    float p = near * near * max(dot(n, normalize(toPoint + vec3(0.0, 0.0001, 0.0))), 0.0);
    vec3 lit = mix(base.rgb * (uAmbient + uLightColor * d + uPointColor * p), base.rgb, uUnlit)
               + uEmissive;
#ifdef TEXTURED
    vec3 an = abs(n);
    vec2 plane = an.y >= max(an.x, an.z) ? w.xz : (an.x >= an.z ? w.zy : w.xy);
    vUv = vec3(plane / uTile, uSurface);
#endif
    vColor = vec4(lit, base.a);
    vDepth = dot(w.xyz - uCamPos, uCamForward);
    gl_Position = uViewProj * w;
})";

const char* kLitFs = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in float vDepth;
uniform vec4 uFog;  // rgb colour, a = on
uniform vec2 uFogRange;
#ifdef TEXTURED
in highp vec3 vUv;
uniform mediump sampler2DArray uTex;
#endif
out vec4 frag;
void main() {
    float f = uFog.a * clamp((vDepth - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    vec3 c = vColor.rgb;
#ifdef TEXTURED
    // The tile holds half the shade: 0.5 leaves the colour as it is.
    c *= texture(uTex, vUv).r * 2.0;
#endif
    frag = vec4(mix(c, uFog.rgb, f), vColor.a);
})";

// The lit program with the surface texture read: only materials that carry a surface pay it.
std::string Textured(const char* source) {
    const std::string s(source);
    const size_t line = s.find('\n') + 1;
    return s.substr(0, line) + "#define TEXTURED 1\n" + s.substr(line);
}

const char* kSpriteVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = uMatrix * vec4(aPos, 1.0);
})";

// Effects: mode 1 is a soft disc over the quad's UVs (particles, round billboards), mode 0 a
// solid shape (trails, square billboards). No texture is read and nothing is discarded: a
// software rasterizer runs both sides of a branch, so the atlas read would cost every particle
// pixel (smoke puts several layers on much of the screen), and a discard costs more than
// blending the disc's clear corners. Floating text draws with the canvas's textured program.
const char* kSpriteFs = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vMode;
out vec4 frag;
void main() {
    float a = vMode > 0.5 ? 1.0 - smoothstep(0.55, 1.0, length(vUv * 2.0 - 1.0)) : 1.0;
    frag = vec4(vColor.rgb, vColor.a * a);
})";

// The canvas: coverage from the atlas times the colour, nothing else per pixel.
const char* kOverlayFs = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 frag;
void main() { frag = vec4(vColor.rgb, vColor.a * texture(uTex, vUv).r); })";

// The canvas's solid shapes (panels, bars, icons: nearly all of its pixels) read no texture:
// on software rasterizers the filtered atlas read is about half the cost of a blended pixel.
const char* kOverlaySolidFs = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 frag;
void main() { frag = vColor; })";

// What a canvas triangle needs: text reads the atlas; a solid shape of full alpha covers its
// pixels outright, so it draws without blending and hides the world under it; other solid
// shapes blend.
enum class OverlayKind : uint8_t { Opaque, Blended, Text };

OverlayKind KindOf(const OverlayVertex* v) {
    if (!Font::InSolidBlock(v[0].uv) || !Font::InSolidBlock(v[1].uv) ||
        !Font::InSolidBlock(v[2].uv))
        return OverlayKind::Text;
    return v[0].color.w >= 1.f && v[1].color.w >= 1.f && v[2].color.w >= 1.f ? OverlayKind::Opaque
                                                                             : OverlayKind::Blended;
}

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

// Boxes closer than a pixel count as overlapping, so shared edges keep their order too.
bool BoxesMeet(glm::vec2 alo, glm::vec2 ahi, glm::vec2 blo, glm::vec2 bhi) {
    return alo.x < bhi.x + 1.f && blo.x < ahi.x + 1.f && alo.y < bhi.y + 1.f && blo.y < ahi.y + 1.f;
}

// Splits the canvas's triangles into runs of one kind and gathers the runs into draws. A run joins
// the latest draw of its kind when its box meets none of the draws after that one: only
// triangles that cannot touch the same pixel change order. Writes the vertices draw by draw into
// `out`, then every opaque triangle once more, in one range for `occluders`.
void BatchOverlay(const std::vector<OverlayVertex>& in, std::vector<OverlayRun>& runs,
                  std::vector<OverlayBatch>& batches, std::vector<OverlayVertex>& out,
                  OverlayBatch& occluders) {
    runs.clear();
    batches.clear();
    out.clear();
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
        b.lo = glm::min(b.lo, run.lo);
        b.hi = glm::max(b.hi, run.hi);
        runs.push_back(run);
        t = u;
    }
    for (size_t b = 0; b < batches.size(); ++b) {
        batches[b].first = uint32_t(out.size());
        for (const OverlayRun& r : runs)
            if (r.batch == b)
                out.insert(out.end(), in.begin() + r.begin * 3, in.begin() + r.end * 3);
        batches[b].count = uint32_t(out.size()) - batches[b].first;
    }
    occluders = {OverlayKind::Opaque, glm::vec2(0.f), glm::vec2(0.f), uint32_t(out.size()), 0};
    for (const OverlayRun& r : runs)
        if (r.kind == OverlayKind::Opaque)
            out.insert(out.end(), in.begin() + r.begin * 3, in.begin() + r.end * 3);
    occluders.count = uint32_t(out.size()) - occluders.first;
}

// The sky is one triangle over the whole screen, drawn after the opaque world at the far
// plane, so only the pixels the world left are shaded. The view ray interpolates exactly across
// the screen (the sky's view has no translation and its far-plane points share one w), and the
// gradient is worked out per pixel from its height. One large triangle costs the driver and
// the rasterizer far less than a fine grid of small ones.
const char* kSkyVs = R"(#version 300 es
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 w = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = w.xyz / w.w;
    gl_Position = vec4(p, 1.0, 1.0);
})";

const char* kSkyFs = R"(#version 300 es
precision highp float;
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 frag;
void main() {
    float y = normalize(vRay).y;
    bool up = y >= 0.0;
    float t = pow(abs(y), up ? 0.6 : 0.4);
    frag = vec4(mix(uHorizon, up ? uTop : uBottom, t), 1.0);
})";

// The world's off-screen target stretched over the window: one screen-covering triangle.
const char* kUpscaleVs = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
})";

// One bilinear read whose blend between neighbouring texels is squeezed into the last window
// pixel or so before their shared edge (uSharpness = window pixels a texel, or less): edges
// stay as sharp as the window can show them, each texel keeps its full colour over its width,
// and nothing is smeared over the next one as plain bilinear does. highp: texel positions of
// a large window need more than mediump's precision.
const char* kUpscaleSharpFs = R"(#version 300 es
precision highp float;
uniform sampler2D uWorld;
uniform vec2 uTexelsPerPixel;
uniform vec2 uTexels;
uniform float uSharpness;
out vec4 frag;
void main() {
    vec2 t = gl_FragCoord.xy * uTexelsPerPixel - 0.5;
    vec2 i = floor(t);
    vec2 f = clamp((t - i - 0.5) * uSharpness + 0.5, 0.0, 1.0);
    frag = vec4(texture(uWorld, (i + f + 0.5) / uTexels).rgb, 1.0);
})";

// The nearest texel (the target's filter), for software rasterizers: the upscale covers every
// pixel of the window, and there the filtered read costs a fifth of the rasterizer's time of a
// frame at 0.6; the sharpened read differs from this one only in the last pixel before an edge.
const char* kUpscaleNearestFs = R"(#version 300 es
precision highp float;
uniform sampler2D uWorld;
in vec2 vUv;
out vec4 frag;
void main() { frag = vec4(texture(uWorld, vUv).rgb, 1.0); })";

GLuint Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[1024];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        Log::Error(std::string("Renderer: shader failed: ") + buf);
    }
    return s;
}

GLuint Link(const char* vs, const char* fs) {
    GLuint p = glCreateProgram();
    GLuint a = Compile(GL_VERTEX_SHADER, vs), b = Compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p, a);
    glAttachShader(p, b);
    glLinkProgram(p);
    glDeleteShader(a);
    glDeleteShader(b);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[1024];
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        Log::Error(std::string("Renderer: program failed: ") + buf);
    }
    return p;
}

struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
    float mode;
};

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

// A key of the material's values: materials that look the same get the same key.
uint64_t LookKey(const Material& m) {
    uint64_t h = 0;
    const auto mix = [&h](uint32_t w) { h = (std::rotl(h, 5) ^ w) * 0x9e3779b97f4a7c15ull; };
    for (int c = 0; c < 4; ++c) mix(__builtin_bit_cast(uint32_t, m.color[c]));
    for (int c = 0; c < 3; ++c) mix(__builtin_bit_cast(uint32_t, m.emissive[c]));
    mix(uint32_t(m.vertexColors) | uint32_t(m.transparent) << 1 | uint32_t(m.unlit) << 2 |
        uint32_t(m.surface) << 3);
    mix(__builtin_bit_cast(uint32_t, m.tileMetres));
    return h;
}

// Opaque first, look then geometry then nearest first (so batches are contiguous);
// transparent back to front.
bool DrawOrder(const DrawItem& a, const DrawItem& b) {
    if (a.material->transparent != b.material->transparent) return !a.material->transparent;
    if (a.material->transparent) return a.distance > b.distance;
    if (a.look != b.look) return a.look < b.look;
    if (a.shape != b.shape) return a.shape < b.shape;
    return a.distance < b.distance;
}

// Keys are only hashes: equal values and equal sizes are checked before two items share a draw.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
    return a.look == b.look && a.shape == b.shape && !b.material->transparent &&
           *a.material == *b.material && a.mesh->indices.size() == b.mesh->indices.size() &&
           a.mesh->vertices.size() == b.mesh->vertices.size();
}

// Opaque items whose materials hold the same values: one merged draw can take them all.
bool SameLook(const DrawItem& a, const DrawItem& b) {
    return a.look == b.look && !b.material->transparent && *a.material == *b.material;
}

// The draws of items [begin, end) (sorted by DrawOrder): the opaque batches nearest first, so
// the depth test spares the shading of what they hide, then the transparent items in order.
// With `byLook` an opaque batch is every item of one look whatever its geometry (a merged
// draw), its items put nearest first.
void GroupDraws(std::vector<DrawItem>& items, size_t begin, size_t end, bool byLook,
                std::vector<DrawGroup>& out) {
    out.clear();
    size_t opaque = 0;
    for (size_t i = begin; i < end;) {
        size_t j = i + 1;
        if (!items[i].material->transparent) {
            if (byLook) {
                while (j < end && SameLook(items[i], items[j])) ++j;
                std::sort(
                    items.begin() + std::ptrdiff_t(i), items.begin() + std::ptrdiff_t(j),
                    [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
            } else {
                while (j < end && SameBatch(items[i], items[j])) ++j;
            }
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

// Below this a blended effect adds nothing to a pixel of 8 bits per channel.
constexpr float kInvisibleAlpha = 0.5f / 255.f;

// The share of the depth range, nearest first, that the first-person layer draws into; the
// world takes the rest.
constexpr float kFirstPersonDepth = 1.f / 64.f;

// Off-screen, where no swap holds the game back, at most this many frames are handed to the
// driver and not known to be finished.
constexpr int kFramesInFlight = 2;

// On a software rasterizer the meshes of a frame go to the rasterizer threads in parts of about
// this many triangles, so that they fill one part while the game sets up the next. Each part
// costs the threads a start and a finish, and the driver has room for a fixed number of parts
// in flight (past it, every part waits for the one before), hence the cap a frame.
constexpr int kTrianglesPerHandover = 1800;
constexpr int kHandoversPerFrame = 4;

// GL_EXT_disjoint_timer_query (and WebGL 2's EXT_disjoint_timer_query_webgl2) through the
// core query calls of GLES 3.0.
constexpr GLenum kTimeElapsed = 0x88BF;  // GL_TIME_ELAPSED_EXT
constexpr GLenum kGpuDisjoint = 0x8FBB;  // GL_GPU_DISJOINT_EXT
constexpr int kTimerQueries = 4;

bool HasTimerQueries() {
    GLint n = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (GLint i = 0; i < n; ++i)
        if (const auto* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
            e && std::string_view(e).find("disjoint_timer_query") != std::string_view::npos)
            return true;
    return false;
}

// Rasterizers on the CPU whose threads take the frame in parts (Mesa's).
bool HandsOverInParts(const std::string& gpu) {
    return gpu.find("llvmpipe") != std::string::npos || gpu.find("softpipe") != std::string::npos ||
           gpu.find("Software") != std::string::npos;
}

// SwiftShader (browsers without a usable GPU) runs every instance of an instanced draw as a
// draw of its own, each with the cost of one; 200 instances cost what 200 draws do.
bool DrawsInstancesApart(const std::string& gpu) {
    return gpu.find("SwiftShader") != std::string::npos;
}

// Frustum planes (ax + by + cz + d ≥ 0 inside) from a view-projection matrix.
void FrustumPlanes(const glm::mat4& m, glm::vec4 planes[6]) {
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    for (int i = 0; i < 6; ++i) planes[i] /= glm::length(glm::vec3(planes[i]));
}

}  // namespace

void QueueGpuRelease(const Mesh::GpuHandles& handles) {
    PendingReleases().push_back(handles);
}

struct Renderer::Gl {
    uint32_t context = 0;
    // The lit program without and with the surface texture, and the one in use.
    struct LitProgram {
        GLuint id = 0;
        GLint ViewProj, Color, VertexColors, Emissive, Unlit, LightDir, LightColor, Ambient, CamPos,
            Fog, FogRange, CamForward, Point, PointColor, Tile, Surface, Tex;
        void Locate() {
            auto at = [this](const char* name) { return glGetUniformLocation(id, name); };
            ViewProj = at("uViewProj");
            Color = at("uColor");
            VertexColors = at("uVertexColors");
            Emissive = at("uEmissive");
            Unlit = at("uUnlit");
            LightDir = at("uLightDir");
            LightColor = at("uLightColor");
            Ambient = at("uAmbient");
            CamPos = at("uCamPos");
            Fog = at("uFog");
            FogRange = at("uFogRange");
            CamForward = at("uCamForward");
            Point = at("uPoint");
            PointColor = at("uPointColor");
            Tile = at("uTile");
            Surface = at("uSurface");
            Tex = at("uTex");
        }
    };
    LitProgram litPrograms[2];
    LitProgram* cur = &litPrograms[0];
    GLuint surfaces = 0;  // the surface textures, one layer each
    // Switches to the lit program a material needs.
    void UseLit(bool textured) {
        LitProgram* want = &litPrograms[textured && surfaces ? 1 : 0];
        if (want == cur) return;
        cur = want;
        glUseProgram(cur->id);
    }
    GLuint sprite = 0, sky = 0, overlay = 0, overlaySolid = 0, upscale = 0;
    GLint spriteMatrix, skyInv, skyTop, skyHorizon, skyBottom, overlayMatrix, overlayTex,
        overlaySolidMatrix, upscaleWorld, upscaleTexelsPerPixel, upscaleTexels, upscaleSharpness;
    GLuint instanceVbo = 0;
    size_t instanceCapacity = 0;
    GLuint spriteVao = 0, spriteVbo = 0;
    size_t spriteCapacity = 0;
    GLuint overlayVao = 0, overlayVbo = 0;
    size_t overlayCapacity = 0;
    GLuint skyVao = 0;
    GLuint mergedVao = 0, mergedVbo = 0, mergedIbo = 0;
    size_t mergedVboCapacity = 0, mergedIboCapacity = 0;
    GLuint atlas = 0;
    uint32_t atlasVersion = 0;
    // The world's off-screen target below a render scale of 1, sized to the scaled window.
    GLuint targetFbo = 0, targetColor = 0, targetDepth = 0;
    int targetWidth = 0, targetHeight = 0;
    std::vector<DrawItem> items;
    std::vector<DrawGroup> groups, firstPersonGroups;
    std::vector<MeshVertex> merged;
    std::vector<uint32_t> mergedIndices;
    std::vector<glm::mat4> instances;
    std::vector<SpriteVertex> sprites;
    std::vector<OverlayRun> overlayRuns;
    std::vector<OverlayBatch> overlayBatches;
    OverlayBatch occluders{};  // every opaque canvas triangle, in one draw
    std::vector<OverlayVertex> overlayOrdered;
    std::vector<GlyphQuad> glyphs;

    bool software = false;
    bool mergeBatches = false;  // SetMergeBatches
    GLsync inFlight[kFramesInFlight] = {};
    int unflushedTriangles = 0, handovers = 0;

    // GPU time of whole frames, where the driver can measure it: a few queries in turn, each
    // read once the GPU has answered it, so the game never waits on one.
    bool timers = false;
    GLuint timerQueries[kTimerQueries] = {};
    bool timerPending[kTimerQueries] = {};
    int timerNext = 0;
    bool timing = false;
    float gpuMs = -1.f;  // the newest answer, -1 before the first

    void BeginTimer() {
        if (!timers || timerPending[timerNext]) return;
        glBeginQuery(kTimeElapsed, timerQueries[timerNext]);
        timing = true;
    }
    void EndTimer() {
        if (!timing) return;
        glEndQuery(kTimeElapsed);
        timing = false;
        timerPending[timerNext] = true;
        timerNext = (timerNext + 1) % kTimerQueries;
    }
    // Takes the answers that have come, oldest first.
    void CollectTimers() {
        if (!timers) return;
        for (int k = 0; k < kTimerQueries; ++k) {
            const int i = (timerNext + k) % kTimerQueries;
            if (!timerPending[i]) continue;
            GLuint available = 0;
            glGetQueryObjectuiv(timerQueries[i], GL_QUERY_RESULT_AVAILABLE, &available);
            if (!available) break;
            GLuint ns = 0;
            glGetQueryObjectuiv(timerQueries[i], GL_QUERY_RESULT, &ns);
            timerPending[i] = false;
            GLint disjoint = 0;  // a clock change or a power state made the answer meaningless
            glGetIntegerv(kGpuDisjoint, &disjoint);
            if (!disjoint) gpuMs = float(double(ns) * 1e-6);
        }
    }

    // Makes the target `w` × `h` pixels (a change of window size or of scale).
    void EnsureTarget(int w, int h) {
        if (targetFbo && w == targetWidth && h == targetHeight) return;
        if (!targetFbo) {
            glGenFramebuffers(1, &targetFbo);
            glGenTextures(1, &targetColor);
            glGenRenderbuffers(1, &targetDepth);
        }
        targetWidth = w;
        targetHeight = h;
        glBindTexture(GL_TEXTURE_2D, targetColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        const GLint filter = software ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, targetDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  targetDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("Renderer: the world's off-screen target is incomplete");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Hands the triangles set up so far to the rasterizer threads once there are enough of them.
    void HandOver(int triangles) {
        if (!software) return;
        unflushedTriangles += triangles;
        if (unflushedTriangles < kTrianglesPerHandover || handovers >= kHandoversPerFrame) return;
        glFlush();
        unflushedTriangles = 0;
        ++handovers;
    }

    // Waits for the frame handed over kFramesInFlight frames ago, then marks this one.
    void Throttle() {
        if (GLsync oldest = inFlight[0]) {
            glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
            glDeleteSync(oldest);
        }
        std::move(inFlight + 1, inFlight + kFramesInFlight, inFlight);
        inFlight[kFramesInFlight - 1] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }

    // The surface textures in one array, a layer per Surface, generated now (the same on every
    // start). Mipmapped: far ground reads a small level, which is cheaper and does not shimmer.
    void MakeSurfaces() {
        if (!litPrograms[1].id) return;
        glGenTextures(1, &surfaces);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces);
        constexpr int n = SurfaceTexture::kSize;
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R8, n, n, kSurfaceCount, 0, GL_RED,
                     GL_UNSIGNED_BYTE, nullptr);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int i = 0; i < kSurfaceCount; ++i) {
            const std::vector<uint8_t> tile = SurfaceTexture::Generate(Surface(i));
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, i, n, n, 1, GL_RED, GL_UNSIGNED_BYTE,
                            tile.data());
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
        // A software rasterizer reads one level per pixel, not a blend of two.
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER,
                        software ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glActiveTexture(GL_TEXTURE0);
        glUseProgram(litPrograms[1].id);
        glUniform1i(litPrograms[1].Tex, 1);
        glUseProgram(0);
    }

    void Init() {
        context = ++g_contextCounter;
        litPrograms[0].id = Link(kLitVs, kLitFs);
        litPrograms[1].id = Link(Textured(kLitVs).c_str(), Textured(kLitFs).c_str());
        for (LitProgram& p : litPrograms) p.Locate();
        MakeSurfaces();
        sprite = Link(kSpriteVs, kSpriteFs);
        overlay = Link(kSpriteVs, kOverlayFs);
        overlayMatrix = glGetUniformLocation(overlay, "uMatrix");
        overlayTex = glGetUniformLocation(overlay, "uTex");
        overlaySolid = Link(kSpriteVs, kOverlaySolidFs);
        overlaySolidMatrix = glGetUniformLocation(overlaySolid, "uMatrix");
        sky = Link(kSkyVs, kSkyFs);
        upscale = Link(kUpscaleVs, software ? kUpscaleNearestFs : kUpscaleSharpFs);
        upscaleWorld = glGetUniformLocation(upscale, "uWorld");
        upscaleTexelsPerPixel = glGetUniformLocation(upscale, "uTexelsPerPixel");
        upscaleTexels = glGetUniformLocation(upscale, "uTexels");
        upscaleSharpness = glGetUniformLocation(upscale, "uSharpness");
        spriteMatrix = glGetUniformLocation(sprite, "uMatrix");
        skyInv = glGetUniformLocation(sky, "uInvViewProj");
        skyTop = glGetUniformLocation(sky, "uTop");
        skyHorizon = glGetUniformLocation(sky, "uHorizon");
        skyBottom = glGetUniformLocation(sky, "uBottom");
        glGenBuffers(1, &instanceVbo);

        glGenVertexArrays(1, &spriteVao);
        glGenBuffers(1, &spriteVbo);
        glBindVertexArray(spriteVao);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        const GLsizei ss = sizeof(SpriteVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ss,
                              (void*)offsetof(SpriteVertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ss, (void*)offsetof(SpriteVertex, uv));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ss, (void*)offsetof(SpriteVertex, color));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, ss, (void*)offsetof(SpriteVertex, mode));

        glGenVertexArrays(1, &overlayVao);
        glGenBuffers(1, &overlayVbo);
        glBindVertexArray(overlayVao);
        glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
        const GLsizei os = sizeof(OverlayVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, os,
                              (void*)offsetof(OverlayVertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, os, (void*)offsetof(OverlayVertex, uv));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, os, (void*)offsetof(OverlayVertex, color));
        glDisableVertexAttribArray(3);
        glVertexAttrib1f(3, 0.f);

        // The sky's triangle needs no buffers: its corners come from gl_VertexID.
        glGenVertexArrays(1, &skyVao);

        // Merged batches: world-space vertices, drawn with the one identity instance.
        glGenVertexArrays(1, &mergedVao);
        glGenBuffers(1, &mergedVbo);
        glGenBuffers(1, &mergedIbo);
        glBindVertexArray(mergedVao);
        glBindBuffer(GL_ARRAY_BUFFER, mergedVbo);
        BindMeshAttributes();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedIbo);
        glBindVertexArray(0);

        glGenTextures(1, &atlas);
        glBindTexture(GL_TEXTURE_2D, atlas);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        items.reserve(1024);
        groups.reserve(1024);
        firstPersonGroups.reserve(256);
        instances.reserve(1024);
        sprites.reserve(4096);
        overlayRuns.reserve(256);
        overlayBatches.reserve(256);
        overlayOrdered.reserve(4096);
    }

    void Destroy() {
        for (GLsync& fence : inFlight) {
            if (fence) glDeleteSync(fence);
            fence = nullptr;
        }
        for (LitProgram& p : litPrograms) glDeleteProgram(p.id);
        if (surfaces) glDeleteTextures(1, &surfaces);
        surfaces = 0;
        cur = &litPrograms[0];
        glDeleteProgram(sprite);
        glDeleteProgram(overlay);
        glDeleteProgram(overlaySolid);
        glDeleteProgram(sky);
        glDeleteProgram(upscale);
        if (targetFbo) {
            glDeleteFramebuffers(1, &targetFbo);
            glDeleteTextures(1, &targetColor);
            glDeleteRenderbuffers(1, &targetDepth);
        }
        if (timers) glDeleteQueries(kTimerQueries, timerQueries);
        glDeleteBuffers(1, &instanceVbo);
        glDeleteBuffers(1, &spriteVbo);
        glDeleteBuffers(1, &overlayVbo);
        glDeleteBuffers(1, &mergedVbo);
        glDeleteBuffers(1, &mergedIbo);
        GLuint vaos[4] = {spriteVao, overlayVao, skyVao, mergedVao};
        glDeleteVertexArrays(4, vaos);
        glDeleteTextures(1, &atlas);
        auto& pending = PendingReleases();
        pending.erase(
            std::remove_if(pending.begin(), pending.end(),
                           [&](const Mesh::GpuHandles& h) { return h.context == context; }),
            pending.end());
        // Meshes still alive keep stale handles; the context stamp makes the next renderer
        // upload them again.
    }

    void ReleasePending() {
        auto& pending = PendingReleases();
        for (const auto& h : pending)
            if (h.context == context) {
                glDeleteVertexArrays(1, &h.vao);
                glDeleteBuffers(1, &h.vbo);
                glDeleteBuffers(1, &h.ibo);
            }
        pending.clear();
    }

    // The bound vertex array's layout: MeshVertex from the bound array buffer, the model matrix
    // from instanceVbo one instance at a time (each draw points it at its instances).
    void BindMeshAttributes() const {
        const GLsizei s = sizeof(MeshVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, s, (void*)offsetof(MeshVertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, s, (void*)offsetof(MeshVertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, s, (void*)offsetof(MeshVertex, color));
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        for (int c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(GLuint(3 + c));
            glVertexAttribDivisor(GLuint(3 + c), 1);
        }
    }

    // Moves the vertices of every batch of `groups` with more than one item into the world,
    // into the merged stream, and notes where each batch's indices are.
    void MergeBatches(std::vector<DrawGroup>& groups) {
        for (DrawGroup& group : groups) {
            if (group.end - group.begin < 2) continue;
            group.mergedFirst = uint32_t(mergedIndices.size());
            for (uint32_t i = group.begin; i < group.end; ++i) {
                const DrawItem& item = items[i];
                const glm::mat3 turn(item.model);
                const auto base = uint32_t(merged.size());
                for (const MeshVertex& v : item.mesh->vertices)
                    merged.push_back({glm::vec3(item.model * glm::vec4(v.position, 1.f)),
                                      turn * v.normal, v.color});
                for (uint32_t index : item.mesh->indices) mergedIndices.push_back(base + index);
            }
            group.mergedCount = uint32_t(mergedIndices.size()) - group.mergedFirst;
        }
    }

    // Makes sure the mesh's buffers are current in this context.
    void Upload(Mesh& m) {
        Mesh::GpuHandles& g = m.gpu;
        if (g.context != context || g.vao == 0) {
            g = {};
            g.context = context;
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            BindMeshAttributes();
        }
        if (g.version != m.version()) {
            g.version = m.version();
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices.size() * sizeof(MeshVertex)),
                         m.vertices.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)),
                         m.indices.data(), GL_STATIC_DRAW);
        }
    }

    void UploadAtlas() {
        if (atlasVersion == Font::AtlasVersion()) return;
        atlasVersion = Font::AtlasVersion();
        glBindTexture(GL_TEXTURE_2D, atlas);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::AtlasSize(), Font::AtlasSize(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, Font::AtlasPixels());
    }

    // Streams `bytes` into a dynamic buffer, growing it (rarely) by doubling. An index buffer
    // (GL_ELEMENT_ARRAY_BUFFER) binds to the vertex array bound at the time.
    static void Stream(GLuint vbo, size_t& capacity, const void* data, size_t bytes,
                       GLenum target = GL_ARRAY_BUFFER) {
        glBindBuffer(target, vbo);
        if (bytes > capacity) {
            capacity = std::max(bytes, capacity * 2);
            glBufferData(target, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(target, 0, GLsizeiptr(bytes), data);
    }
};

Renderer::Renderer(Window* window) : window_(window) {
    if (window && window->IsOpen()) {
        gl_ = new Gl();
        const std::string gpu = window->GpuName();
        gl_->software = HandsOverInParts(gpu);
        gl_->mergeBatches = DrawsInstancesApart(gpu);
        gl_->Init();
        // A software rasterizer's time is the frame's own (its present waits for it).
        gl_->timers = !gl_->software && HasTimerQueries();
        if (gl_->timers) glGenQueries(kTimerQueries, gl_->timerQueries);
    }
    overlayVertices_.reserve(4096);
}

Renderer::~Renderer() {
    if (gl_) {
        gl_->Destroy();
        delete gl_;
    }
}

Renderer* Renderer::Current() {
    return CurrentSystem<Renderer>();
}

void Renderer::Render() {
    if (!gl_) return;
    DrawFrame();
    // An off-screen present swaps nothing. Without a swap the driver would queue frame after
    // frame unrasterized (hundreds of megabytes, then seconds at the next read); and once a
    // software rasterizer has used up its room for queued work, it keeps every later part of a
    // frame waiting for the one before, for as long as the context lives. So each frame is
    // handed over as a swap would, and the game waits for the one before last.
    if (window_->IsOffscreen()) {
        gl_->Throttle();
        glFlush();
    }
    const double before = SteadySeconds();
    window_->Present();
    presentWait_ = SteadySeconds() - before;
}

void Renderer::PollEvents() {
    const double now = SteadySeconds();
    if (frameStart_ >= 0.0) {
        double cost = now - frameStart_ - double(Time::loopWaitSeconds());
        // A software rasterizer's present waits for its own work: that is frame time. A GPU's
        // present may wait for the display's refresh, which says nothing of the load; its
        // timer says what the GPU took.
        if (gl_ && !gl_->software && window_->vsync()) {
            cost -= presentWait_;
            if (gl_->gpuMs >= 0.f) cost = std::max(cost, double(gl_->gpuMs) * 1e-3);
        }
        if (automatic_) {
            const int fps = Time::targetFrameRate();
            dynamic_.SetBudget(1000.f / float(fps > 0 ? fps : 60));
            dynamic_.AddFrame(float(std::max(cost, 0.0) * 1e3));
        }
    }
    frameStart_ = now;
}

void Renderer::SetRenderScale(float scale) {
    automatic_ = false;
    fixedScale_ = std::clamp(scale, kMinRenderScale, 1.f);
}

void Renderer::SetAutomaticRenderScale(float floor) {
    automatic_ = true;
    dynamic_.Reset(std::clamp(floor, kMinRenderScale, 1.f));
}

void Renderer::ForceRenderScale(float scale) {
    forcedScale_ = scale > 0.f ? std::clamp(scale, kMinRenderScale, 1.f) : 0.f;
}

float Renderer::renderScale() const {
    if (forcedScale_ > 0.f) return forcedScale_;
    return automatic_ ? dynamic_.scale() : fixedScale_;
}

void Renderer::SetPassEnabled(RenderPass pass, bool enabled) {
    const uint32_t bit = 1u << unsigned(pass);
    passesOff_ = enabled ? passesOff_ & ~bit : passesOff_ | bit;
}

void Renderer::SetProgramEnabled(RenderProgram program, bool enabled) {
    const uint32_t bit = 1u << unsigned(program);
    programsOff_ = enabled ? programsOff_ & ~bit : programsOff_ | bit;
}

void Renderer::DrawFrame() {
    if (!gl_) return;
    Gl& g = *gl_;
    stats_ = {};
    g.ReleasePending();
    g.UploadAtlas();
    g.CollectTimers();
    g.BeginTimer();
    const int w = window_->width(), h = window_->height();
    g.unflushedTriangles = 0;
    g.handovers = 0;
    const RenderSettings& rs = RenderSettings::Current();
    Camera* cam = Camera::main();

    // Below a scale of 1 the world goes to the off-screen target, which follows the window's
    // size; without a camera there is no world to scale.
    const float worldScale = cam ? renderScale() : 1.f;
    const int ww = std::max(1, int(std::lround(float(w) * worldScale)));
    const int wh = std::max(1, int(std::lround(float(h) * worldScale)));
    const bool scaled = ww < w || wh < h;
    if (scaled) {
        g.EnsureTarget(ww, wh);
        glBindFramebuffer(GL_FRAMEBUFFER, g.targetFbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    stats_.renderScale = scaled ? worldScale : 1.f;
    stats_.worldWidth = scaled ? ww : w;
    stats_.worldHeight = scaled ? wh : h;
    glViewport(0, 0, stats_.worldWidth, stats_.worldHeight);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // The canvas is laid out before the world: its opaque shapes hide what is under them, so
    // those pixels of the world are never shaded.
    const bool canvas = overlay_ && PassOn(RenderPass::Canvas);
    if (overlay_) {
        overlay_->BuildOverlay(overlayVertices_);
        stats_.overlayTriangles = int(overlayVertices_.size() / 3);
    }
    const glm::mat4 ortho = glm::ortho(0.f, float(w), 0.f, float(h), -1.f, 1.f);
    bool occluders = false;
    g.overlayBatches.clear();
    if (canvas && !overlayVertices_.empty()) {
        BatchOverlay(overlayVertices_, g.overlayRuns, g.overlayBatches, g.overlayOrdered,
                     g.occluders);
        Gl::Stream(g.overlayVbo, g.overlayCapacity, g.overlayOrdered.data(),
                   g.overlayOrdered.size() * sizeof(OverlayVertex));
        glUseProgram(g.overlaySolid);
        glUniformMatrix4fv(g.overlaySolidMatrix, 1, GL_FALSE, glm::value_ptr(ortho));
        occluders =
            g.occluders.count > 0 && cam && !scaled && ProgramOn(RenderProgram::CanvasSolid);
    }
    // The opaque canvas shapes at the nearest depth, no colour: whatever is drawn after them
    // with the depth test fails there.
    auto drawOccluders = [&] {
        if (!occluders) return;
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        glDepthMask(GL_TRUE);
        glDepthRangef(0.f, 0.f);
        glDisable(GL_CULL_FACE);
        glUseProgram(g.overlaySolid);
        glBindVertexArray(g.overlayVao);
        glDrawArrays(GL_TRIANGLES, GLint(g.occluders.first), GLsizei(g.occluders.count));
        ++stats_.drawCalls;
        glDepthRangef(0.f, 1.f);
        glDepthFunc(GL_LEQUAL);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    };
    const glm::vec4 bg = cam ? cam->backgroundColor : glm::vec4(0.f, 0.f, 0.f, 1.f);
    glClearColor(bg.x, bg.y, bg.z, 1.f);
    // With a sky every pixel is written by an opaque pass (the world's or the sky's, which fills
    // whatever the world left at the far plane), so only depth needs clearing: on software
    // rasterizers a colour clear costs as much as a third of a full-screen pass.
    const bool skyFillsTheRest = cam && rs.skyEnabled;
    glClear((skyFillsTheRest ? 0 : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT);
    // Below a scale of 1 the world's pixels do not map onto the canvas's one to one (and a
    // depth test on the upscale costs more than the few pixels it would spare).
    if (!scaled) drawOccluders();

    if (cam) {
        const float aspect = float(w) / float(std::max(h, 1));
        const glm::mat4 view = cam->ViewMatrix();
        const glm::mat4 proj = cam->ProjectionMatrix(aspect);
        const glm::mat4 viewProj = proj * view;
        const glm::vec3 camPos = cam->transform()->position();

        // Gather visible meshes.
        glm::vec4 planes[6];
        FrustumPlanes(viewProj, planes);
        g.items.clear();
        // Pixels on screen that one unit of size covers one unit away.
        const float pixelsAtUnit = proj[1][1] * float(h) * 0.5f;
        for (MeshRenderer* r : ComponentRegistry<MeshRenderer>::All()) {
            if (!r->enabled() || !r->mesh || !r->material || r->mesh->indices.empty()) continue;
            const glm::mat4 model = r->transform()->localToWorldMatrix();
            const Mesh& m = *r->mesh;
            const glm::vec3 centre =
                glm::vec3(model * glm::vec4((m.boundsMin + m.boundsMax) * 0.5f, 1.f));
            const float scale =
                std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                          glm::length(glm::vec3(model[2]))});
            const float radius = glm::length(m.boundsMax - m.boundsMin) * 0.5f * scale;
            const bool fp = r->gameObject()->layer() == kFirstPersonLayer;
            bool visible = true;
            for (int i = 0; i < 6 && visible; ++i)
                if (glm::dot(glm::vec3(planes[i]), centre) + planes[i].w < -radius) visible = false;
            if (!visible) {
                ++stats_.objectsCulled;
                continue;
            }
            const float distance = glm::distance(centre, camPos);
            Mesh* mesh = r->mesh.get();
            if (Mesh* coarse = mesh->Coarse();
                coarse && !fp && distance > radius &&
                2.f * radius * pixelsAtUnit / distance <= Mesh::kCoarsePixels)
                mesh = coarse;
            // Opaque meshes go nearest surface first: the ground and walls around the eye (whose
            // centres lie far off) then cover what is behind them early in the frame. Blended
            // ones go back to front by their centres.
            const float order =
                r->material->transparent ? distance : std::max(0.f, distance - radius);
            g.items.push_back({r->material.get(), mesh, model, order, fp, LookKey(*r->material),
                               mesh->ContentHash()});
        }
        std::sort(g.items.begin(), g.items.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.firstPerson != b.firstPerson) return !a.firstPerson;
            return DrawOrder(a, b);
        });

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        // The frame's values go to both lit programs; the plain one is in use after.
        const Light* light = Light::active();
        const glm::vec3 lightDir =
            light ? light->transform()->forward() : glm::normalize(glm::vec3(0.3f, -1.f, 0.4f));
        const glm::vec3 lightColor = light ? light->color * light->intensity : glm::vec3(0.9f);
        const glm::vec3 ambient = light ? light->ambient : glm::vec3(0.35f);
        const glm::vec3 camForward = cam->transform()->forward();
        const PointLight* point = nullptr;
        float nearest = 0.f;
        for (const PointLight* pl : ComponentRegistry<PointLight>::All()) {
            const float d = glm::distance(pl->transform()->position(), camPos);
            if (pl->enabled() && pl->range > 0.f && (!point || d < nearest))
                point = pl, nearest = d;
        }
        const glm::vec3 pointAt = point ? point->transform()->position() : glm::vec3(0.f);
        const glm::vec3 pointColor = point ? point->color * point->intensity : glm::vec3(0.f);
        for (int k = 1; k >= 0; --k) {
            const Gl::LitProgram& p = g.litPrograms[k];
            if (!p.id) continue;
            glUseProgram(p.id);
            glUniformMatrix4fv(p.ViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniform3fv(p.LightDir, 1, glm::value_ptr(lightDir));
            glUniform3fv(p.LightColor, 1, glm::value_ptr(lightColor));
            glUniform3fv(p.Ambient, 1, glm::value_ptr(ambient));
            glUniform3fv(p.CamPos, 1, glm::value_ptr(camPos));
            glUniform3fv(p.CamForward, 1, glm::value_ptr(camForward));
            glUniform4f(p.Fog, rs.fogColor.x, rs.fogColor.y, rs.fogColor.z, rs.fog ? 1.f : 0.f);
            glUniform2f(p.FogRange, rs.fogStart, rs.fogEnd);
            glUniform4f(p.Point, pointAt.x, pointAt.y, pointAt.z, point ? point->range : 0.f);
            glUniform3fv(p.PointColor, 1, glm::value_ptr(pointColor));
        }
        g.cur = &g.litPrograms[0];
        if (g.surfaces) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D_ARRAY, g.surfaces);
            glActiveTexture(GL_TEXTURE0);
        }

        size_t worldEnd = 0, opaqueEnd = 0;
        while (worldEnd < g.items.size() && !g.items[worldEnd].firstPerson) ++worldEnd;
        while (opaqueEnd < worldEnd && !g.items[opaqueEnd].material->transparent) ++opaqueEnd;
        size_t firstPersonOpaqueEnd = worldEnd;
        while (firstPersonOpaqueEnd < g.items.size() &&
               !g.items[firstPersonOpaqueEnd].material->transparent)
            ++firstPersonOpaqueEnd;
        GroupDraws(g.items, worldEnd, firstPersonOpaqueEnd, g.mergeBatches, g.firstPersonGroups);
        GroupDraws(g.items, 0, opaqueEnd, g.mergeBatches, g.groups);

        g.instances.clear();
        for (const DrawItem& it : g.items) g.instances.push_back(it.model);
        // The one instance of the merged batches: their vertices are in the world already.
        const size_t identityInstance = g.instances.size();
        if (g.mergeBatches) {
            g.instances.push_back(glm::mat4(1.f));
            g.merged.clear();
            g.mergedIndices.clear();
            g.MergeBatches(g.firstPersonGroups);
            g.MergeBatches(g.groups);
            if (!g.mergedIndices.empty()) {
                Gl::Stream(g.mergedVbo, g.mergedVboCapacity, g.merged.data(),
                           g.merged.size() * sizeof(MeshVertex));
                glBindVertexArray(g.mergedVao);
                Gl::Stream(g.mergedIbo, g.mergedIboCapacity, g.mergedIndices.data(),
                           g.mergedIndices.size() * sizeof(uint32_t), GL_ELEMENT_ARRAY_BUFFER);
            }
        }
        if (!g.instances.empty())
            Gl::Stream(g.instanceVbo, g.instanceCapacity, g.instances.data(),
                       g.instances.size() * sizeof(glm::mat4));

        auto drawGroups = [&](const std::vector<DrawGroup>& groups, RenderPass pass) {
            if (!Drawn(pass, RenderProgram::Lit)) return;
            for (const DrawGroup& group : groups) {
                const DrawItem& first = g.items[group.begin];
                const Material& mat = *first.material;
                const bool blend = mat.transparent;
                if (blend) {
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    glDepthMask(GL_FALSE);
                }
                g.UseLit(mat.surface != Surface::None);
                const Gl::LitProgram& lp = *g.cur;
                glUniform4fv(lp.Color, 1, glm::value_ptr(mat.color));
                glUniform1f(lp.VertexColors, mat.vertexColors ? 1.f : 0.f);
                glUniform3fv(lp.Emissive, 1, glm::value_ptr(mat.emissive));
                glUniform1f(lp.Unlit, mat.unlit ? 1.f : 0.f);
                if (mat.surface != Surface::None) {
                    glUniform1f(lp.Tile, std::max(mat.tileMetres, 0.01f));
                    glUniform1f(lp.Surface, float(mat.surface));
                }
                Mesh& mesh = *first.mesh;
                const bool merged = group.mergedCount > 0;
                if (merged) {
                    glBindVertexArray(g.mergedVao);
                } else {
                    g.Upload(mesh);
                    glBindVertexArray(mesh.gpu.vao);
                }
                glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
                const size_t instance = merged ? identityInstance : group.begin;
                for (int c = 0; c < 4; ++c)
                    glVertexAttribPointer(
                        GLuint(3 + c), 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                        (void*)(instance * sizeof(glm::mat4) + size_t(c) * sizeof(glm::vec4)));
                if (merged)
                    glDrawElementsInstanced(
                        GL_TRIANGLES, GLsizei(group.mergedCount), GL_UNSIGNED_INT,
                        (void*)(size_t(group.mergedFirst) * sizeof(uint32_t)), 1);
                else
                    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(mesh.indices.size()),
                                            GL_UNSIGNED_INT, nullptr,
                                            GLsizei(group.end - group.begin));
                ++stats_.drawCalls;
                stats_.objectsDrawn += int(group.end - group.begin);
                const int triangles =
                    merged ? int(group.mergedCount / 3)
                           : int(mesh.indices.size() / 3 * (group.end - group.begin));
                stats_.meshTriangles += triangles;
                if (blend) {
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                }
                g.HandOver(triangles);
            }
        };
        // The sky goes in after the opaque world, at the far plane, so only the pixels the world
        // left uncovered are shaded.
        auto drawSky = [&] {
            if (!rs.skyEnabled || !Drawn(RenderPass::Sky, RenderProgram::Sky)) return;
            glm::mat4 rotOnly = view;
            rotOnly[3] = glm::vec4(0, 0, 0, 1);
            const glm::mat4 inv = glm::inverse(proj * rotOnly);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDisable(GL_CULL_FACE);
            glDepthMask(GL_FALSE);
            glUseProgram(g.sky);
            glUniformMatrix4fv(g.skyInv, 1, GL_FALSE, glm::value_ptr(inv));
            glUniform3fv(g.skyTop, 1, glm::value_ptr(rs.skyTop));
            glUniform3fv(g.skyHorizon, 1, glm::value_ptr(rs.skyHorizon));
            glUniform3fv(g.skyBottom, 1, glm::value_ptr(rs.skyBottom));
            glBindVertexArray(g.skyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats_.drawCalls;
            glDepthMask(GL_TRUE);
            glEnable(GL_CULL_FACE);
            glUseProgram(g.cur->id);
        };
        // The first-person layer owns the nearest slice of the depth range, so it stays in front
        // of every wall without a depth clear. Its opaque meshes go first: the world's pixels
        // behind the weapon are then never shaded.
        glDepthRangef(0.f, kFirstPersonDepth);
        drawGroups(g.firstPersonGroups, RenderPass::FirstPerson);
        glDepthRangef(kFirstPersonDepth, 1.f);
        drawGroups(g.groups, RenderPass::OpaqueWorld);
        drawSky();
        GroupDraws(g.items, opaqueEnd, worldEnd, false, g.groups);
        drawGroups(g.groups, RenderPass::Effects);

        // Effects: particles, trails and billboards, depth-tested against the world.
        g.sprites.clear();
        const glm::vec3 right = cam->transform()->right(), up = cam->transform()->up();
        const glm::vec2 white = Font::WhiteUv();
        auto quad = [&](glm::vec3 c, glm::vec3 rx, glm::vec3 uy, glm::vec2 uv0, glm::vec2 uv1,
                        const glm::vec4& col, float mode) {
            const SpriteVertex a{c - rx - uy, {uv0.x, uv1.y}, col, mode};
            const SpriteVertex b{c + rx - uy, {uv1.x, uv1.y}, col, mode};
            const SpriteVertex cc{c + rx + uy, {uv1.x, uv0.y}, col, mode};
            const SpriteVertex d{c - rx + uy, {uv0.x, uv0.y}, col, mode};
            g.sprites.insert(g.sprites.end(), {a, b, cc, a, cc, d});
        };
        // Particles, trails and billboards of one layer, depth-tested against what is drawn.
        auto emitEffects = [&](bool firstPerson, bool additive) {
            if (!Drawn(firstPerson ? RenderPass::FirstPerson : RenderPass::Effects,
                       RenderProgram::Effects))
                return;
            if (additive) {
                for (Billboard* bb : ComponentRegistry<Billboard>::All()) {
                    if (!bb->enabled() || !bb->additive ||
                        (bb->gameObject()->layer() == kFirstPersonLayer) != firstPerson)
                        continue;
                    quad(bb->transform()->position(), right * (bb->size.x * 0.5f),
                         up * (bb->size.y * 0.5f), bb->round ? glm::vec2(0.f) : white,
                         bb->round ? glm::vec2(1.f) : white, bb->color, bb->round ? 1.f : 0.f);
                }
                return;
            }
            for (ParticleSystem* ps : ComponentRegistry<ParticleSystem>::All()) {
                if ((ps->gameObject()->layer() == kFirstPersonLayer) != firstPerson) continue;
                const glm::mat4 m =
                    ps->worldSpace ? glm::mat4(1.f) : ps->transform()->localToWorldMatrix();
                const ParticleSystem::Particle* p = ps->particles();
                // Half a particle's side, in metres, at one metre from the eye.
                const float largest = ps->maxParticleSize * float(h) * 0.5f / pixelsAtUnit;
                for (int k = 0; k < ps->particleCount(); ++k) {
                    const glm::vec4 colour = ps->ColorOf(p[k]);
                    if (colour.w <= kInvisibleAlpha) continue;
                    const glm::vec3 at(m * glm::vec4(p[k].position, 1.f));
                    const float depth = glm::dot(at - camPos, camForward);
                    if (depth <= cam->nearClipPlane) continue;
                    const float s = std::min(ps->SizeOf(p[k]) * 0.5f, largest * depth);
                    quad(at, right * s, up * s, {0, 0}, {1, 1}, colour, 1.f);
                }
            }
            for (TrailRenderer* tr : ComponentRegistry<TrailRenderer>::All()) {
                if ((tr->gameObject()->layer() == kFirstPersonLayer) != firstPerson) continue;
                const int n = tr->positionCount();
                for (int k = 0; k + 1 < n; ++k) {
                    const auto& p0 = tr->PointAt(k);
                    const auto& p1 = tr->PointAt(k + 1);
                    const glm::vec3 seg = p1.position - p0.position;
                    glm::vec3 side = glm::cross(seg, camPos - p0.position);
                    const float len = glm::length(side);
                    if (len < 1e-6f) continue;
                    side /= len;
                    const float t0 = float(k) / float(n - 1), t1 = float(k + 1) / float(n - 1);
                    const float w0 = glm::mix(tr->endWidth, tr->startWidth, t0) * 0.5f;
                    const float w1 = glm::mix(tr->endWidth, tr->startWidth, t1) * 0.5f;
                    const glm::vec4 c0 = glm::mix(tr->endColor, tr->startColor, t0);
                    const glm::vec4 c1 = glm::mix(tr->endColor, tr->startColor, t1);
                    const SpriteVertex a{p0.position - side * w0, white, c0, 0.f};
                    const SpriteVertex b{p0.position + side * w0, white, c0, 0.f};
                    const SpriteVertex c{p1.position + side * w1, white, c1, 0.f};
                    const SpriteVertex d{p1.position - side * w1, white, c1, 0.f};
                    g.sprites.insert(g.sprites.end(), {a, b, c, a, c, d});
                }
            }
            for (Billboard* bb : ComponentRegistry<Billboard>::All()) {
                if (!bb->enabled() || bb->additive ||
                    (bb->gameObject()->layer() == kFirstPersonLayer) != firstPerson)
                    continue;
                const glm::vec3 bx = bb->flat ? glm::vec3(1, 0, 0) : right;
                const glm::vec3 by = bb->flat ? glm::vec3(0, 0, 1) : up;
                quad(bb->transform()->position(), bx * (bb->size.x * 0.5f),
                     by * (bb->size.y * 0.5f), bb->round ? glm::vec2(0.f) : white,
                     bb->round ? glm::vec2(1.f) : white, bb->color, bb->round ? 1.f : 0.f);
            }
        };
        emitEffects(false, false);
        const size_t blendedEnd = g.sprites.size();
        emitEffects(false, true);
        const size_t depthTested = g.sprites.size();
        for (WorldText* wt : ComponentRegistry<WorldText>::All()) {
            if (!wt->enabled() || wt->text.empty() ||
                !Drawn(RenderPass::Effects, RenderProgram::Text))
                continue;
            const Font* font = Font::Get(wt->bold);
            if (!font) continue;
            TextLayoutOptions o;
            o.size = wt->height;
            o.alignment = TextAnchor::MiddleCenter;
            o.wrap = false;
            font->Layout(wt->text, glm::vec2(0.f), glm::vec2(0.f), o, g.glyphs);
            const glm::vec3 c = wt->transform()->position();
            for (const GlyphQuad& q : g.glyphs) {
                const glm::vec2 mid = (q.min + q.max) * 0.5f, half = (q.max - q.min) * 0.5f;
                quad(c + right * mid.x + up * mid.y, right * half.x, up * half.y, q.uvMin, q.uvMax,
                     wt->color, 0.f);
            }
        }
        const size_t textEnd = g.sprites.size();
        emitEffects(true, false);
        const size_t firstPersonBlendedEnd = g.sprites.size();
        emitEffects(true, true);
        if (!g.sprites.empty())
            Gl::Stream(g.spriteVbo, g.spriteCapacity, g.sprites.data(),
                       g.sprites.size() * sizeof(SpriteVertex));
        // Blended, unculled, no depth writes. Effects are depth-tested and read no texture;
        // floating text draws over the whole world (at the first-person layer's depth, so the
        // weapon still covers it) with its glyphs' coverage from the atlas.
        // Additive sprites (flashes) add their light to what is behind them.
        auto drawSprites = [&](size_t begin, size_t end, bool text, bool additive = false) {
            if (end <= begin) return;
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            if (text) {
                glDepthRangef(kFirstPersonDepth, kFirstPersonDepth);
                g.UploadAtlas();  // text laid out this frame may have loaded a face
                glUseProgram(g.overlay);
                glUniformMatrix4fv(g.overlayMatrix, 1, GL_FALSE, glm::value_ptr(viewProj));
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, g.atlas);
                glUniform1i(g.overlayTex, 0);
            } else {
                glUseProgram(g.sprite);
                glUniformMatrix4fv(g.spriteMatrix, 1, GL_FALSE, glm::value_ptr(viewProj));
            }
            glBindVertexArray(g.spriteVao);
            glDrawArrays(GL_TRIANGLES, GLint(begin), GLsizei(end - begin));
            ++stats_.drawCalls;
            if (text) glDepthRangef(kFirstPersonDepth, 1.f);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
            glEnable(GL_CULL_FACE);
        };
        drawSprites(0, blendedEnd, false);
        drawSprites(blendedEnd, depthTested, false, true);
        drawSprites(depthTested, textEnd, true);

        // The first-person layer's blended meshes and effects, over what is behind them.
        glDepthRangef(0.f, kFirstPersonDepth);
        glUseProgram(g.cur->id);
        GroupDraws(g.items, firstPersonOpaqueEnd, g.items.size(), false, g.groups);
        drawGroups(g.groups, RenderPass::FirstPerson);
        drawSprites(textEnd, firstPersonBlendedEnd, false);
        drawSprites(firstPersonBlendedEnd, g.sprites.size(), false, true);
        glDepthRangef(0.f, 1.f);
    }

    if (scaled) {
        // The target's depth is done with: a tiled GPU need not write it back. Every window
        // pixel is covered by the upscale, so nothing of the window needs loading either.
        const GLenum depth = GL_DEPTH_ATTACHMENT;
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const GLenum window[] = {GL_COLOR, GL_DEPTH};
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, window);
        glViewport(0, 0, w, h);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        if (ProgramOn(RenderProgram::Upscale)) {
            glUseProgram(g.upscale);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, g.targetColor);
            glUniform1i(g.upscaleWorld, 0);
            glUniform2f(g.upscaleTexelsPerPixel, float(ww) / float(w), float(wh) / float(h));
            glUniform2f(g.upscaleTexels, float(ww), float(wh));
            glUniform1f(g.upscaleSharpness, float(h) / float(wh));
            glBindVertexArray(g.skyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats_.drawCalls;
        }
    }

    // The canvas in screen pixels, over everything, in its order.
    if (canvas && !g.overlayBatches.empty()) {
        g.UploadAtlas();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(g.overlay);
        glUniformMatrix4fv(g.overlayMatrix, 1, GL_FALSE, glm::value_ptr(ortho));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, g.atlas);
        glUniform1i(g.overlayTex, 0);
        glBindVertexArray(g.overlayVao);
        for (const OverlayBatch& b : g.overlayBatches) {
            const bool text = b.kind == OverlayKind::Text;
            if (!Drawn(RenderPass::Canvas, text ? RenderProgram::Text : RenderProgram::CanvasSolid))
                continue;
            if (b.kind == OverlayKind::Blended || text)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            glUseProgram(text ? g.overlay : g.overlaySolid);
            glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
            ++stats_.drawCalls;
        }
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    g.EndTimer();
}

void Renderer::Finish() const {
    if (gl_) glFinish();
}

void Renderer::SetMergeBatches(bool on) {
    if (gl_) gl_->mergeBatches = on;
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    if (!gl_) return false;
    width = window_->width();
    height = window_->height();
    std::vector<uint8_t> raw(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(raw.data() + size_t(height - 1 - y) * row, row, rgba.data() + size_t(y) * row);
    return true;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    if (!gl_) {
        Log::Error("Renderer: no screenshot without an off-screen surface (" + path + ")");
        return false;
    }
    DrawFrame();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ReadPixels(rgba, w, h);
    if (!WritePng(path, w, h, rgba)) {
        Log::Error("Renderer: cannot write the screenshot " + path);
        return false;
    }
    return true;
}

}  // namespace platform
