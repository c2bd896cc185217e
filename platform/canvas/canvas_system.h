#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/canvas/pointer_events.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/ui_navigation.h"
#include "platform/engine/engine_system.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/render/renderer.h"

namespace platform {

class Canvas;
class Graphic;
class GameObject;

// One hit of a canvas raycast.
struct UiRaycastHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int depth = 0;  // draw position: higher is on top
};

// The canvases' engine service: runs layout, turns fingers from PlatformEvents into pointer
// events (enter, exit, down, up, click, drag) for the topmost element under each finger, and
// draws the canvases through the renderer's overlay. Works without GL: layout, raycasts and
// text measurement need no context. One per engine; the owner keeps it alive.
class CanvasSystem final : public EngineSystem, public IRenderOverlay {
  public:
    // Draws through `renderer` when given (it may be the null renderer).
    explicit CanvasSystem(Renderer* renderer = nullptr);
    ~CanvasSystem() override;
    CanvasSystem(const CanvasSystem&) = delete;

    // After the window, before the input layer.
    int SystemOrder() const override { return -900; }
    void PollEvents() override;
    void AfterLateUpdate() override;
    void BuildOverlay(std::vector<OverlayVertex>& triangles) override;

    // Lays out every canvas now (layout groups, fitters, positions, clip rects).
    void UpdateLayout();
    // Elements under a screen pixel (origin bottom-left) that catch pointers, topmost first.
    void RaycastAll(glm::vec2 screen, std::vector<UiRaycastHit>& hits);
    GameObject* RaycastTop(glm::vec2 screen);
    // True while that finger is held down on a UI element (the game ignores such fingers).
    bool IsPointerOverUI(int64_t fingerId) const;
    // True when a pixel (origin top-left, as in PlatformEvents) lies on a UI element.
    bool IsScreenPointOverUI(glm::vec2 windowPixel);

    // Pixels a finger travels before a press becomes a drag.
    float dragThreshold = 10.f;

    // The keyboard and game-pad focus over these canvases; its ring is drawn over everything.
    UiNavigation& navigation() { return navigation_; }
    const UiNavigation& navigation() const { return navigation_; }

    static CanvasSystem* Current();

    // One element of the last layout, in draw order (for tests and tools).
    struct Node {
        RectTransform* rect;
        Graphic* graphic;  // null if it draws nothing
        UiRect clip;       // screen pixels; the element is visible only inside
        float alpha;
        bool blocksRaycasts;
        bool interactable;
        bool drawn;          // false for a mask that hides its own graphic
        Ref<Graphic> alive;  // reads null if the graphic died since the layout
        int sortingOrder;    // of the canvas it draws with
        uint32_t group;      // that canvas's creation order
        uint32_t seq;        // position in the tree walk
    };
    const std::vector<Node>& nodes() const { return nodes_; }

  private:
    // The running world's canvas system until it goes (a later one replaces it).
    SystemRegistration<CanvasSystem> current_{this,
                                              SystemRegistration<CanvasSystem>::Restore::kNone};
    struct Pointer {
        int64_t id = 0;
        glm::vec2 position{0.f}, pressPosition{0.f};
        Ref<GameObject> enter, press, click, drag;
        bool down = false, dragging = false, overUi = false;
    };
    void Walk(RectTransform* rt, const glm::mat4& parent, UiRect clip, float alpha, bool blocks,
              bool interactable, bool isRoot, int sortingOrder, uint32_t group);
    void SetHovered(Pointer& p, GameObject* top);
    void HandleDown(Pointer& p);
    void HandleMove(Pointer& p, glm::vec2 delta);
    void HandleUp(Pointer& p, bool canceled);
    void Wheel(glm::vec2 position, float steps);
    Pointer* FindPointer(int64_t id);
    PointerEventData EventFor(const Pointer& p, glm::vec2 delta) const;

    Renderer* renderer_ = nullptr;
    UiNavigation navigation_{*this};
    std::vector<Canvas*> canvases_;
    std::vector<Node> nodes_;
    std::vector<Pointer> pointers_;
    std::vector<UiRaycastHit> hits_;
    int64_t layoutFrame_ = -1;
    bool nestedGroups_ = false;
};

}  // namespace platform
