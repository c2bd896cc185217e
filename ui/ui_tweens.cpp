/*
 * Builds a tween that reads and writes an image's fill through two lambdas.
 */
#include "ui/ui_tweens.h"

#include <algorithm>

#include "platform/canvas/image.h"

namespace Korvex::UI {

platform::Tween TweenFillAmount(platform::Image* image, float to, float duration) {
    // A target of 1.5 becomes 1, and -0.2 becomes 0.
    to = std::clamp(to, 0.f, 1.f);
    return platform::Tween::To([image] { return image->fillAmount(); },
                               [image](float v) { image->SetFillAmount(v); }, to, duration)
        .SetTarget(image);
}

}  // namespace Korvex::UI
