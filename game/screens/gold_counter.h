#pragma once
#include <glm/vec4.hpp>

#include "platform/canvas/text.h"
#include "platform/engine/object.h"

namespace game {

// The gold display shared by the shop and the two gold bars.
struct GoldCounter {
    // Delay before a change starts counting, and the count's length, seconds.
    static constexpr float kDelay = 1.5f;
    static constexpr float kDuration = 0.5f;

    // Counts `text` from the value displayed now (`gold`) to `total` after the delay; `gold`
    // becomes `total` when the count ends. `owner` ends the count when it is destroyed.
    static void CountTo(platform::Text* text, int& gold, int total, const platform::Object* owner);
    // The counters' gold, and the red of a refused purchase.
    static constexpr glm::vec4 kRest{1.f, 0.72f, 0.12f, 1.f};
    static constexpr glm::vec4 kRefused{1.f, 0.25f, 0.2f, 1.f};
    // Pulses the text's scale to 1.5 three times (1.8 s) in red, then back to 1 and to the
    // counters' gold in 0.2 s.
    static void Flash(platform::Text* text);
};

}  // namespace game
