/*
 * Fades a sprite's alpha in two phases that share one timer: the delay, then the fade itself.
 * SetInfo captures the starting alpha and must run before the updates that use it.
 */
#include "core/sprite_fade_process.h"

#include <algorithm>

namespace Korvex::Core::Runtime::Process {

void SpriteFadeProcess::SetInfo(std::shared_ptr<IColorTarget> sprite, float to, float seconds,
                                float delaySeconds, std::function<void()> onCompleted) {
    ClearAttached();
    spriteRenderer = std::move(sprite);
    fromAlpha = spriteRenderer && spriteRenderer->Exists() ? spriteRenderer->GetColor().w : 1.f;
    toAlpha = to;
    duration = seconds;
    delay = delaySeconds;
    isDelaying = delaySeconds > 0;
    onCompletedAction = std::move(onCompleted);
    t_ = 0;
}

void SpriteFadeProcess::Update(float dt) {
    if (!spriteRenderer || !spriteRenderer->Exists()) {
        Cancel();
        return;
    }
    t_ += dt;
    // The timer restarts at zero and the fade begins on the next update, so overshoot is dropped:
    // delay 0.5 with steps of 0.3 ends at 0.6, and the fade's first step is at 0.3.
    if (isDelaying) {
        if (t_ >= delay) {
            t_ = 0;
            isDelaying = false;
        }
        return;
    }
    if (t_ >= duration)
        Terminate();
    else
        Apply();
}

void SpriteFadeProcess::OnTerminate() {
    // Pinning the time to the duration paints exactly toAlpha, however far the last step overshot.
    t_ = duration;
    if (spriteRenderer && spriteRenderer->Exists()) Apply();
    if (onCompletedAction) onCompletedAction();
}

void SpriteFadeProcess::Apply() {
    const float p = duration > 0 ? std::clamp(t_ / duration, 0.f, 1.f) : 1.f;
    curColor = glm::vec4(1.f, 1.f, 1.f, fromAlpha + (toAlpha - fromAlpha) * p);
    spriteRenderer->SetColor(curColor);
}

}  // namespace Korvex::Core::Runtime::Process
