#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/engine_system.h"

namespace platform {

class Window;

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

// Draws the world through the main camera, then the overlay, then presents. Without a window
// (headless) it is the null renderer: components keep their state and nothing is drawn.
// Batches opaque meshes whose materials look the same and whose meshes hold the same geometry
// (one instanced draw each, nearest batch first), draws the canvas in a few runs of solid shapes
// and of text, culls against the view frustum and reuses its buffers, so a steady frame
// allocates nothing.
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
    };
    const Stats& stats() const { return stats_; }

    static Renderer* Current();

  private:
    struct Gl;
    Window* window_ = nullptr;
    Gl* gl_ = nullptr;
    IRenderOverlay* overlay_ = nullptr;
    std::vector<OverlayVertex> overlayVertices_;
    Stats stats_;
};

// Writes RGBA rows (top first) as a PNG; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// Reads a PNG as RGBA rows (top first); false when the file is missing or not a PNG.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace platform
