#include "game/screens/gold_counter.h"

#include <string>

#include "platform/tween/canvas_tweens.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"

namespace game {

using platform::Tween;

void GoldCounter::CountTo(platform::Text* text, int& gold, int total,
                          const platform::Object* owner) {
    if (!text) return;
    // Each change counts from what was displayed when it arrived, not from where an earlier
    // count has got to by the time this one starts.
    const int from = gold;
    platform::Ref<platform::Text> t(text);
    int* shown = &gold;
    Tween::To([from] { return from; },
              [t](int v) {
                  if (t) t->text = std::to_string(v);
              },
              total, kDuration)
        .SetDelay(kDelay)
        .SetTarget(owner)
        .OnComplete([shown, total] { *shown = total; });
}

void GoldCounter::Flash(platform::Text* text) {
    if (!text) return;
    platform::Transform* tr = text->transform();
    platform::Ref<platform::Transform> ref(tr);
    platform::Ref<platform::Text> t(text);
    Tween::KillTarget(tr);
    Tween::KillTarget(text);
    // Red while it swings, so a refused purchase reads at a glance whatever the counter's size.
    text->color = kRefused;
    platform::TweenLocalScale(tr, 1.5f, 0.3f)
        .SetEase(platform::Ease::Linear)
        .SetLoops(6, platform::LoopType::Yoyo)
        .OnComplete([ref, t] {
            if (ref) platform::TweenLocalScale(ref.Get(), 1.f, 0.2f);
            if (t) platform::TweenColor(t.Get(), kRest, 0.2f);
        });
}

}  // namespace game
