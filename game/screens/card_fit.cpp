/*
 * Scales and places a card to suit the screen. Start measures the smallest button once; Apply then
 * weighs the scale that button needs against the largest one that fits, and LateUpdate repeats
 * this when the screen's revision number changes.
 */
#include "game/screens/card_fit.h"

#include <algorithm>
#include <functional>

#include "game/screens/layout_kit.h"
#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/game_object.h"
#include "platform/render/screen.h"

namespace game {

using namespace platform;

void CardFit::Start() {
    std::function<void(Transform*)> walk = [&](Transform* t) {
        if (t->gameObject()->GetComponent<Button>())
            if (const auto* rt = t->gameObject()->GetComponent<RectTransform>()) {
                const float side = std::min(rt->sizeDelta.x, rt->sizeDelta.y);
                // Buttons without a positive size are passed over, as they would spoil the
                // division in Apply; zero in smallestButton_ means none was found yet.
                if (side > 0.f && (smallestButton_ <= 0.f || side < smallestButton_))
                    smallestButton_ = side;
            }
        for (Transform* c : t->children()) walk(c);
    };
    walk(transform());
    Apply();
}

void CardFit::LateUpdate() {
    if (revision_ != Screen::revision()) Apply();
}

void CardFit::Apply() {
    revision_ = Screen::revision();
    auto* rt = GetComponent<RectTransform>();
    const Canvas* canvas = layout::RootCanvas(*this);
    if (!rt || !canvas) return;
    const UiRect safe = canvas->safeArea();
    const glm::vec2 size = rt->sizeDelta;
    const float fit = std::min((safe.width - 2.f * margin) / std::max(size.x, 1.f),
                               (safe.height - 2.f * margin) / std::max(size.y, 1.f));
    const float grow =
        smallestButton_ > 0.f ? std::max(1.f, layout::ThumbUnits(*canvas) / smallestButton_) : 1.f;
    // Fitting wins over growing: if the button asks for 1.5 but the card fits only at 1.1, the
    // scale is 1.1. The floor of 0.1 keeps it positive when the margins use up the safe area.
    scale_ = std::max(0.1f, std::min(grow, fit));
    rt->transform()->SetLocalScale({scale_, scale_, 1.f});
    rt->SetAnchoredPosition(safe.center() - canvas->size() * 0.5f);
}

}  // namespace game
