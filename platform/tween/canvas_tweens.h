#pragma once
#include <glm/glm.hpp>

#include "platform/tween/tween.h"

namespace platform {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Shortcuts that tween UI elements; the element is the tween's target (KillTarget, and its
// destruction ends the tween). Durations in seconds.
Tween TweenAlpha(CanvasGroup* group, float to, float duration);
// The colour of an image or a text (any graphic), alpha included.
Tween TweenColor(Graphic* graphic, const glm::vec4& to, float duration);
// Only the alpha of a graphic's colour.
Tween TweenFade(Graphic* graphic, float to, float duration);
// Fill amount toward `to`, clamped to 0..1.
Tween TweenFillAmount(Image* image, float to, float duration);
Tween TweenAnchoredPosition(RectTransform* rect, const glm::vec2& to, float duration);
Tween TweenAnchoredPosition3D(RectTransform* rect, const glm::vec3& to, float duration);

}  // namespace platform
