#include "platform/render/gl_state.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/engine/log.h"
#include "platform/render/font.h"
#include "platform/render/mesh_gpu.h"
#include "platform/render/renderer.h"
#include "platform/render/surface_texture.h"

namespace platform {

namespace {

uint32_t g_contextCounter = 0;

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

// GL_EXT_disjoint_timer_query (and WebGL 2's EXT_disjoint_timer_query_webgl2) through the
// core query calls of GLES 3.0.
constexpr GLenum kTimeElapsed = 0x88BF;  // GL_TIME_ELAPSED_EXT
constexpr GLenum kGpuDisjoint = 0x8FBB;  // GL_GPU_DISJOINT_EXT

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

// A float attribute of a vertex: its component count and where it starts.
struct Attribute {
    GLint size;
    size_t offset;
};

// A vertex array over a new array buffer of `stride`-byte vertices, attributes 0, 1, … as listed.
void MakeStreamArray(GLuint& vao, GLuint& vbo, GLsizei stride,
                     std::initializer_list<Attribute> attributes) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    GLuint index = 0;
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, a.size, GL_FLOAT, GL_FALSE, stride, (void*)a.offset);
        ++index;
    }
}

}  // namespace

void QueueGpuRelease(const Mesh::GpuHandles& handles) {
    PendingReleases().push_back(handles);
}

void GlState::LitProgram::Locate() {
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

void GlState::BeginTimer() {
    if (!timers || timerPending[timerNext]) return;
    glBeginQuery(kTimeElapsed, timerQueries[timerNext]);
    timing = true;
}

void GlState::EndTimer() {
    if (!timing) return;
    glEndQuery(kTimeElapsed);
    timing = false;
    timerPending[timerNext] = true;
    timerNext = (timerNext + 1) % kTimerQueries;
}

void GlState::CollectTimers() {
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

void GlState::EnsureTarget(int w, int h) {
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
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Renderer: the world's off-screen target is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlState::HandOver(int triangles) {
    if (!software) return;
    unflushedTriangles += triangles;
    if (unflushedTriangles < kTrianglesPerHandover || handovers >= kHandoversPerFrame) return;
    glFlush();
    unflushedTriangles = 0;
    ++handovers;
}

void GlState::Throttle() {
    if (GLsync oldest = inFlight[0]) {
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(oldest);
    }
    std::move(inFlight + 1, inFlight + kFramesInFlight, inFlight);
    inFlight[kFramesInFlight - 1] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// The surface textures in one array, a layer per Surface, generated now (the same on every
// start). Mipmapped: far ground reads a small level, which is cheaper and does not shimmer.
void GlState::MakeSurfaces() {
    if (!litPrograms[1].id) return;
    glGenTextures(1, &surfaces);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces);
    constexpr int n = SurfaceTexture::kSize;
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R8, n, n, kSurfaceCount, 0, GL_RED, GL_UNSIGNED_BYTE,
                 nullptr);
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

void GlState::Init(const std::string& gpu) {
    software = HandsOverInParts(gpu);
    mergeBatches = DrawsInstancesApart(gpu);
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

    MakeStreamArray(spriteVao, spriteVbo, sizeof(SpriteVertex),
                    {{3, offsetof(SpriteVertex, position)},
                     {2, offsetof(SpriteVertex, uv)},
                     {4, offsetof(SpriteVertex, color)},
                     {1, offsetof(SpriteVertex, mode)}});
    MakeStreamArray(overlayVao, overlayVbo, sizeof(OverlayVertex),
                    {{2, offsetof(OverlayVertex, position)},
                     {2, offsetof(OverlayVertex, uv)},
                     {4, offsetof(OverlayVertex, color)}});
    // The canvas runs the sprites' vertex program: its mode is a constant 0.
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
    // A software rasterizer's time is the frame's own (its present waits for it).
    timers = !software && HasTimerQueries();
    if (timers) glGenQueries(kTimerQueries, timerQueries);
}

void GlState::Destroy() {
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
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [&](const Mesh::GpuHandles& h) { return h.context == context; }),
                  pending.end());
    // Meshes still alive keep stale handles; the context stamp makes the next renderer
    // upload them again.
}

void GlState::ReleasePending() {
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
void GlState::BindMeshAttributes() const {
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

void GlState::Upload(Mesh& m) {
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

void GlState::UploadAtlas() {
    if (atlasVersion == Font::AtlasVersion()) return;
    atlasVersion = Font::AtlasVersion();
    glBindTexture(GL_TEXTURE_2D, atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::AtlasSize(), Font::AtlasSize(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, Font::AtlasPixels());
}

void GlState::Stream(GLuint vbo, size_t& capacity, const void* data, size_t bytes, GLenum target) {
    glBindBuffer(target, vbo);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}

}  // namespace platform
