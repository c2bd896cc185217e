#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "core/singleton.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/input/touch.h"
#include "platform/render/particle_system.h"

namespace game {

// A picture of the hand: what the image draws, its size in pixels and its pivot in pixels
// (the fingertip).
struct HandPicture {
    platform::Sprite sprite;
    glm::vec2 size{100.f};
    glm::vec2 pivot{50.f};
};

// An overlay that draws a hand pointer over the player's touches: it follows the finger, shows
// the pressed picture and a click effect when the finger goes down and the released one when it
// lifts. Everything is gated by class-wide settings that start off, so in normal play it only
// hides the hand. A scene singleton.
class HandController : public Korvex::Core::Runtime::Singleton::Singleton<HandController> {
  public:
    // Class-wide settings (shared by every instance).
    static inline bool isShowHand = false;  // master switch; nothing in the game turns it on
    static inline bool isHandShadow = false;
    static inline bool isHandFollowMouse = false;
    static inline glm::vec2 handOffset{0.f};  // added to every hand position
    static inline float handRotation = 0.f;   // degrees about the screen axis
    static inline bool isFrame16x9 = false;   // editor guide only
    static inline glm::ivec2 frameSize{9, 16};
    static int handTypeIndex() { return handTypeIndex_; }
    static void setHandTypeIndex(int v) { handTypeIndex_ = v; }

    platform::Ref<platform::ParticleSystem> clickEff;
    platform::Ref<platform::RectTransform> handTrans;
    platform::Ref<platform::Image> handImg;
    platform::Ref<platform::GameObject> handShadow;  // the shadow drawn under the hand
    std::vector<HandPicture> fingerUpSprites, fingerDownSprites;
    float tapTime = 0.1f;  // seconds a picture is held
    platform::Ref<platform::RectTransform> rectTrans;
    bool isHolding = false;
    platform::Ref<platform::Canvas> canvas;
    glm::vec4 frameRect{0.f};  // x, y, width, height of the frame guide, pixels

    void SetHandType(int handType);
    void SetHandFollowMouse(bool _isHandFollowMouse);
    void SetHandShadow(bool isShadow);
    void SetHandRotation(int rotation);
    void HandDown(glm::vec2 screenPoint);
    void UpdateHandPos(glm::vec2 screenPoint);
    void HandUp(glm::vec2 screenPoint);
    void CalculateFrameRect();
    // The picture index SetHandType chose (0-based).
    int pictureIndex() const { return picture_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  protected:
    void Init() override {}

  private:
    bool MoveHand(glm::vec2 screenPoint);
    void ShowPicture(const std::vector<HandPicture>& list);
    void ShowHand(bool show);
    platform::Routine IeHandDown();
    platform::Routine IeHandUp();

    static inline int handTypeIndex_ = 1;
    int picture_ = 0;
    int downToken_ = -1, upToken_ = -1, updateToken_ = -1;
};

}  // namespace game
