#pragma once
// The renderer's GL objects and what makes them (programs, buffers, textures, the off-screen
// target, the timers). Private to platform/render: only the renderer includes it.
#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "platform/render/mesh.h"

namespace platform {

// Off-screen, where no swap holds the game back, at most this many frames are handed to the
// driver and not known to be finished.
constexpr int kFramesInFlight = 2;

// On a software rasterizer the meshes of a frame go to the rasterizer threads in parts of about
// this many triangles, so that they fill one part while the game sets up the next. Each part
// costs the threads a start and a finish, and the driver has room for a fixed number of parts
// in flight (past it, every part waits for the one before), hence the cap a frame.
constexpr int kTrianglesPerHandover = 1800;
constexpr int kHandoversPerFrame = 4;

constexpr int kTimerQueries = 4;

// A vertex of the effects and floating-text stream.
struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
    float mode;
};

struct GlState {
    uint32_t context = 0;
    // The lit program without and with the surface texture, and the one in use.
    struct LitProgram {
        GLuint id = 0;
        GLint ViewProj, Color, VertexColors, Emissive, Unlit, LightDir, LightColor, Ambient, CamPos,
            Fog, FogRange, CamForward, Point, PointColor, Tile, Surface, Tex;
        void Locate();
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

    bool software = false;
    bool mergeBatches = false;  // Renderer::SetMergeBatches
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

    // Sets up for the GPU named `gpu` (GL_RENDERER): programs, buffers, textures, timers.
    void Init(const std::string& gpu);
    void Destroy();

    void BeginTimer();
    void EndTimer();
    // Takes the answers that have come, oldest first.
    void CollectTimers();

    // Makes the target `w` × `h` pixels (a change of window size or of scale).
    void EnsureTarget(int w, int h);
    // Hands the triangles set up so far to the rasterizer threads once there are enough of them.
    void HandOver(int triangles);
    // Waits for the frame handed over kFramesInFlight frames ago, then marks this one.
    void Throttle();

    // Frees the buffers of meshes that went while no frame was drawing.
    void ReleasePending();
    // Makes sure the mesh's buffers are current in this context.
    void Upload(Mesh& m);
    void UploadAtlas();
    // Streams `bytes` into a dynamic buffer, growing it (rarely) by doubling. An index buffer
    // (GL_ELEMENT_ARRAY_BUFFER) binds to the vertex array bound at the time.
    static void Stream(GLuint vbo, size_t& capacity, const void* data, size_t bytes,
                       GLenum target = GL_ARRAY_BUFFER);

  private:
    void MakeSurfaces();
    void BindMeshAttributes() const;
};

}  // namespace platform
