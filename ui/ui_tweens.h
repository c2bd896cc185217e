#pragma once

#include "platform/tween/tween.h"

namespace platform {
class Image;
}

namespace Korvex::UI {

// Tweens an image's fill amount to `to` (clamped to 0..1) over `duration` seconds; the image
// is the tween's target.
platform::Tween TweenFillAmount(platform::Image* image, float to, float duration);

}  // namespace Korvex::UI
