/*
 * Wraps properties of UI elements in getter and setter lambdas and passes them to Tween::To. Each
 * function first rejects a null element with a logged error and an empty handle, then registers
 * the element as the tween's target. The lambdas hold raw pointers, so that registration is what
 * ends the tween when the element is destroyed.
 */
#include "platform/tween/canvas_tweens.h"

#include <algorithm>

#include "platform/canvas/canvas_group.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/log.h"

namespace platform {
namespace {
// `what` completes the message, for example "Tween: the image to tween is missing".
template <class T>
bool Check(T* p, const char* what) {
    if (p) return true;
    Log::Error(std::string("Tween: the ") + what + " to tween is missing");
    return false;
}
}  // namespace

Tween TweenAlpha(CanvasGroup* g, float to, float duration) {
    if (!Check(g, "canvas group")) return {};
    // SetTarget returns a reference to the temporary handle; returning by value copies it before
    // the temporary goes away.
    return Tween::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, duration)
        .SetTarget(g);
}

// Writes all four channels each step, so a TweenFade running on the same graphic would compete for
// alpha.
Tween TweenColor(Graphic* g, const glm::vec4& to, float duration) {
    if (!Check(g, "graphic")) return {};
    return Tween::To([g] { return g->color; }, [g](const glm::vec4& c) { g->color = c; }, to,
                     duration)
        .SetTarget(g);
}

Tween TweenFade(Graphic* g, float to, float duration) {
    if (!Check(g, "graphic")) return {};
    // Touches only w, so colour changes made elsewhere during the fade are kept.
    return Tween::To([g] { return g->color.w; }, [g](float a) { g->color.w = a; }, to, duration)
        .SetTarget(g);
}

Tween TweenFillAmount(Image* image, float to, float duration) {
    if (!Check(image, "image")) return {};
    // Only the end value is clamped here: 1.5 becomes 1, but steps of an overshooting ease reach
    // SetFillAmount as they are.
    return Tween::To([image] { return image->fillAmount(); },
                     [image](float f) { image->SetFillAmount(f); }, std::clamp(to, 0.f, 1.f),
                     duration)
        .SetTarget(image);
}

// The type of `to` selects the Tween::To overload, here the one that carries two components.
Tween TweenAnchoredPosition(RectTransform* rt, const glm::vec2& to, float duration) {
    if (!Check(rt, "rect transform")) return {};
    return Tween::To([rt] { return rt->anchoredPosition(); },
                     [rt](const glm::vec2& p) { rt->SetAnchoredPosition(p); }, to, duration)
        .SetTarget(rt);
}

Tween TweenAnchoredPosition3D(RectTransform* rt, const glm::vec3& to, float duration) {
    if (!Check(rt, "rect transform")) return {};
    return Tween::To([rt] { return rt->anchoredPosition3D(); },
                     [rt](const glm::vec3& p) { rt->SetAnchoredPosition3D(p); }, to, duration)
        .SetTarget(rt);
}

}  // namespace platform
