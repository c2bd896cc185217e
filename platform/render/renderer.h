#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/world.h"
#include "platform/render/dynamic_resolution.h"

namespace platform {

class Window;
struct GlState;
struct FrameContext;
struct DrawGroup;

// A vertex of the 2D overlay (the UI canvas): screen pixels with the origin bottom-left, UV
// into the font atlas (Font::WhiteUv for solid shapes), straight-alpha colour.
struct OverlayVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// Something drawn over the world each frame (the canvas system). Triangles, three vertices
// each, in draw order.
class IRenderOverlay {
  public:
    virtual ~IRenderOverlay() = default;
    // Called every frame before drawing (also without GL, so layout stays current).
    virtual void BuildOverlay(std::vector<OverlayVertex>& triangles) = 0;
};

// Parts of a frame that can be switched off one by one, to measure what each costs (benchmarks).
// The first-person layer holds the weapon and its effects; effects are the world's particles,
// trails, billboards, floating text and blended meshes.
enum class RenderPass : uint8_t { Sky, OpaqueWorld, FirstPerson, Effects, Canvas };
// The renderer's shader programs, switched off the same way: the one whose absence saves the
// most is the costliest.
enum class RenderProgram : uint8_t { Lit, Sky, Effects, Text, CanvasSolid, Upscale };

// Draws the world through the main camera, then the overlay, then presents. Without a window
// (headless) it is the null renderer: components keep their state and nothing is drawn.
// Below a render scale of 1 the world draws into an off-screen target of that share of the
// window in each direction, upscaled to the window with edges kept sharp (the nearest texel on
// a software rasterizer); the overlay always draws at the window's full resolution.
// Batches opaque meshes whose materials look the same and whose meshes hold the same geometry
// (one instanced draw each, nearest batch first), draws the canvas in a few runs of opaque
// shapes (unblended, and nothing under them is shaded), blended shapes and text, culls against
// the view frustum and reuses its buffers, so a steady frame allocates nothing.
class Renderer final : public EngineSystem {
  public:
    // `window` must outlive the renderer; null gives the null renderer.
    explicit Renderer(Window* window = nullptr);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;

    bool HasGL() const { return gl_ != nullptr; }
    void SetOverlay(IRenderOverlay* overlay) { overlay_ = overlay; }
    IRenderOverlay* overlay() const { return overlay_; }

    int SystemOrder() const override { return 1000; }
    void Render() override;
    // Draws one frame without presenting (screenshots, benchmarks).
    void DrawFrame();
    // Waits until the GPU has finished the frame (off-screen swaps do not wait; frame timings
    // call this).
    void Finish() const;
    // Draws each batch of alike meshes as one plain draw of their vertices moved into the world
    // on the CPU, instead of as one instanced draw: SwiftShader (browsers without a usable GPU)
    // runs every instance as a draw of its own. On by itself there; tests switch it.
    void SetMergeBatches(bool on);

    // The last drawn frame, RGBA rows from the top; false without GL.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    // Draws a frame and writes it as PNG; false (logged) without GL or when the file fails.
    bool SaveScreenshot(const std::string& path);

    // Counts of the last frame.
    struct Stats {
        int drawCalls = 0;
        int objectsDrawn = 0;
        int objectsCulled = 0;
        int meshTriangles = 0;  // of the meshes drawn (the sky, effects and canvas apart)
        int overlayTriangles = 0;
        float renderScale = 1.f;              // of the world's pixels, in each direction
        int worldWidth = 0, worldHeight = 0;  // pixels the world drew into
    };
    const Stats& stats() const { return stats_; }

    // --- Render scale. The fixed or automatic choice is the player's setting (applied by the
    // game); a forced scale overrides it (the command line, screenshots, tests).
    static constexpr float kMinRenderScale = 0.5f;
    // A fixed scale, clamped to kMinRenderScale..1.
    void SetRenderScale(float scale);
    // Dynamic resolution: the scale follows the measured frame cost against the budget of
    // Time::targetFrameRate(), never below `floor`, starting at 1.
    void SetAutomaticRenderScale(float floor);
    bool IsAutomaticRenderScale() const { return automatic_; }
    // Overrides the setting until lifted with 0 (kMinRenderScale..1 otherwise).
    void ForceRenderScale(float scale);
    // The scale the next frame's world draws at.
    float renderScale() const;
    const DynamicResolution& dynamicResolution() const { return dynamic_; }

    // Switches a part of the frame or a program on or off (all on by default).
    void SetPassEnabled(RenderPass pass, bool enabled);
    void SetProgramEnabled(RenderProgram program, bool enabled);

    // Step 1 of the frame: the end of the last frame, whose cost steers dynamic resolution:
    // the time from one frame's start to the next one's, less the time the loop waited; where
    // present waits for vsync on a GPU, the larger of the time without it and the GPU's own
    // (where a timer query can measure it).
    void PollEvents() override;

    static Renderer* Current();

  private:
    // The running world's renderer until it goes (a later one replaces it).
    SystemRegistration<Renderer> current_{this, SystemRegistration<Renderer>::Restore::kNone};
    Window* window_ = nullptr;
    GlState* gl_ = nullptr;
    FrameContext* frame_ = nullptr;  // with gl_
    IRenderOverlay* overlay_ = nullptr;
    std::vector<OverlayVertex> overlayVertices_;
    Stats stats_;
    bool automatic_ = false;
    float fixedScale_ = 1.f, forcedScale_ = 0.f;
    DynamicResolution dynamic_;
    uint32_t passesOff_ = 0, programsOff_ = 0;
    double frameStart_ = -1.0;  // seconds on the steady clock
    double presentWait_ = 0.0;  // seconds the last present blocked

    bool PassOn(RenderPass pass) const { return !(passesOff_ >> unsigned(pass) & 1u); }
    bool ProgramOn(RenderProgram program) const {
        return !(programsOff_ >> unsigned(program) & 1u);
    }
    bool Drawn(RenderPass pass, RenderProgram program) const {
        return PassOn(pass) && ProgramOn(program);
    }

    // The frame's passes, in their order (renderer.cpp).
    void BeginFrame(FrameContext& f);
    void LayOutCanvas(FrameContext& f);
    void ClearWorld(FrameContext& f);
    void CollectPass(FrameContext& f);
    void OpaquePass(FrameContext& f);
    void SkyPass(FrameContext& f);
    void EffectsPass(FrameContext& f);
    void FirstPersonPass(FrameContext& f);
    void UpscalePass(FrameContext& f);
    void CanvasPass(FrameContext& f);
    // What the passes draw with.
    void DrawGroups(FrameContext& f, const std::vector<DrawGroup>& groups, RenderPass pass);
    void EmitEffects(FrameContext& f, bool firstPerson, bool additive);
    void DrawSprites(FrameContext& f, size_t begin, size_t end, bool text, bool additive = false);
};

// Writes RGBA rows (top first) as a PNG; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// Reads a PNG as RGBA rows (top first); false when the file is missing or not a PNG.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace platform
