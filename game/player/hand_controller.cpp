/*
 * Turns touch events into the position and picture of an on-screen hand. Start subscribes to
 * finger down, up and update and keeps the tokens that OnDestroy needs to unsubscribe. The
 * handlers do nothing while isShowHand is off; otherwise they place the hand through MoveHand, and
 * down and up also start a routine that changes the picture. SetHandType picks the index in
 * picture_, which ShowPicture then applies to either the released or the pressed list.
 */
#include "game/player/hand_controller.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"

namespace game {

void HandController::Start() {
    platform::Ref<HandController> self(this);
    downToken_ = platform::Input::onFingerDown().Add([self](const platform::Touch& t) {
        if (self) self->HandDown(t.position);
    });
    upToken_ = platform::Input::onFingerUp().Add([self](const platform::Touch& t) {
        if (self) self->HandUp(t.position);
    });
    updateToken_ = platform::Input::onFingerUpdate().Add([self](const platform::Touch& t) {
        if (self) self->UpdateHandPos(t.position);
    });
    rectTrans = GetComponent<platform::RectTransform>();
    canvas = GetComponent<platform::Canvas>();
    // The settings are class-wide and may have been set before this instance existed, so they are
    // applied to its own objects here.
    SetHandShadow(isHandShadow);
    ShowHand(isHandFollowMouse);
    SetHandRotation(int(handRotation));
    SetHandType(handTypeIndex_);
}

void HandController::OnDestroy() {
    platform::Input::onFingerDown().Remove(downToken_);
    platform::Input::onFingerUp().Remove(upToken_);
    platform::Input::onFingerUpdate().Remove(updateToken_);
}

void HandController::Update() {
    // During a touch the finger events place the hand, so the mouse position must not compete with
    // them.
    if (isHolding || !isShowHand || !isHandFollowMouse) return;
    MoveHand(platform::Input::mousePosition());
}

void HandController::SetHandType(int handType) {
    handTypeIndex_ = handType;
    const int n = int(fingerUpSprites.size());
    // Types count from 1 and wrap: with three pictures, type 3 gives index 2 and type 4 gives 0.
    // Type 0 gives -1, which the next line raises to 0.
    int index = n > 0 ? (handType - 1) % n : handType - 1;
    if (index < 0) index = 0;
    picture_ = index;
    // An index past the pictures (none given, or fewer pressed than released ones) keeps the
    // current picture instead of reading past the list.
    if (index >= int(fingerDownSprites.size())) return;
    ShowPicture(fingerDownSprites);
    if (handImg) handImg->transform()->SetLocalPosition({0.f, 0.f, 0.f});
}

void HandController::ShowPicture(const std::vector<HandPicture>& list) {
    // picture_ was wrapped by the length of the released list, so it can lie past the end of a
    // shorter pressed list; the current picture then stays.
    if (picture_ >= int(list.size()) || !handImg) return;
    const HandPicture& p = list[size_t(picture_)];
    handImg->sprite = p.sprite;
    if (auto* rt = handImg->GetComponent<platform::RectTransform>()) {
        rt->sizeDelta = p.size;
        // The rect transform wants the pivot as a fraction: 50 pixels of a 100-pixel width become
        // 0.5. A zero size uses the centre instead of dividing by zero.
        rt->pivot = {p.size.x != 0.f ? p.pivot.x / p.size.x : 0.5f,
                     p.size.y != 0.f ? p.pivot.y / p.size.y : 0.5f};
    }
}

void HandController::ShowHand(bool show) {
    if (handTrans) handTrans->gameObject()->SetActive(show);
}

void HandController::SetHandFollowMouse(bool _isHandFollowMouse) {
    isHandFollowMouse = _isHandFollowMouse;
    ShowHand(_isHandFollowMouse);
}

void HandController::SetHandShadow(bool isShadow) {
    isHandShadow = isShadow;
    if (handShadow) handShadow->SetActive(isShadow);
}

void HandController::SetHandRotation(int rotation) {
    handRotation = float(rotation);
    if (handImg) handImg->transform()->SetLocalEulerAngles({0.f, 0.f, float(rotation)});
}

bool HandController::MoveHand(glm::vec2 screenPoint) {
    if (!rectTrans || !handTrans) return false;
    const glm::vec2 local = rectTrans->ScreenToLocal(screenPoint);
    // NaN differs from itself, so this comparison fails when a coordinate is NaN.
    if (!(local == local)) return false;  // not on the overlay's plane
    handTrans->SetAnchoredPosition(local + handOffset);
    return true;
}

void HandController::UpdateHandPos(glm::vec2 screenPoint) {
    if (!isShowHand) return;
    MoveHand(screenPoint);
}

void HandController::HandDown(glm::vec2 screenPoint) {
    if (!isShowHand) return;
    isHolding = true;
    if (!MoveHand(screenPoint)) return;
    ShowHand(true);
    StartCoroutine(IeHandDown());
}

void HandController::HandUp(glm::vec2 screenPoint) {
    if (!isShowHand) return;
    isHolding = false;
    if (!MoveHand(screenPoint)) return;
    StartCoroutine(IeHandUp());
}

// Shows the released picture for 0.1 s before the pressed one, so the press is seen as a change
// even if the pressed picture was still up.
platform::Routine HandController::IeHandDown() {
    platform::Log::Info(std::to_string(handTypeIndex_));
    ShowPicture(fingerUpSprites);
    co_await platform::WaitForSeconds(0.1f);
    ShowPicture(fingerDownSprites);
    if (clickEff && handTrans) {
        clickEff->transform()->SetPosition(handTrans->transform()->position());
        clickEff->Play();
    }
    co_await platform::WaitForSeconds(tapTime);
}

platform::Routine HandController::IeHandUp() {
    platform::Log::Info(std::to_string(handTypeIndex_));
    // Matches the delay in IeHandDown so that a quick tap keeps its pressed picture: lifting 0.05
    // s after touching shows it from 0.1 s to 0.15 s.
    co_await platform::WaitForSeconds(0.1f);
    ShowPicture(fingerUpSprites);
    co_await platform::WaitForSeconds(tapTime);
    if (!isHandFollowMouse) ShowHand(false);
}

void HandController::CalculateFrameRect() {
    const int h = platform::Screen::height(), w = platform::Screen::width();
    // The frame takes the full height and derives its width in whole numbers: 9 by 16 at height
    // 1920 gives 120 * 9 = 1080, centred on the screen. A zero frameSize.y yields width 0 instead
    // of a division by zero.
    const int width = frameSize.x * (frameSize.y != 0 ? h / frameSize.y : 0);
    frameRect = {float((w - width) / 2), 0.f, float(width), float(h)};
}

}  // namespace game
