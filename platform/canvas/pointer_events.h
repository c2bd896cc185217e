#pragma once
#include <cstdint>
#include <glm/glm.hpp>

namespace platform {

class GameObject;

// One finger's state as the canvas's event handlers see it. Positions are screen pixels with
// the origin bottom-left (the window's events are converted). Lives for the call.
struct PointerEventData {
    int64_t pointerId = 0;  // finger id; the mouse is finger 0
    glm::vec2 position{0.f};
    glm::vec2 delta{0.f};  // since the last event of this finger
    glm::vec2 pressPosition{0.f};
    bool dragging = false;
    GameObject* pointerPress = nullptr;  // what took the down, if any
    GameObject* pointerEnter = nullptr;  // topmost element under the finger
};

// Interfaces any component may implement to receive pointers. The canvas delivers each to the
// nearest object, from the topmost element under the finger upwards, that implements it.
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
// A down and up on the same element without a drag in between.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace platform
