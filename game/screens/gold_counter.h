#pragma once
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
    // Pulses the text's scale to 1.5 three times (1.8 s), then back to 1 in 0.2 s.
    static void Flash(platform::Text* text);
};

}  // namespace game
