#include "game/screens/banner_clearance.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/game_object.h"
#include "platform/services/ad_mediation_service.h"

namespace game {

void BannerClearance::LateUpdate() {
    auto* rt = GetComponent<platform::RectTransform>();
    const platform::Canvas* canvas = GetComponentInParent<platform::Canvas>();
    if (!rt || !canvas) return;
    const float scale = canvas->scaleFactor();
    const float banner =
        scale > 0.f ? platform::AdMediationService::Get().BottomBannerPixels() / scale : 0.f;
    lift_ = banner > 0.f ? std::max(0.f, banner + gap - designedClearance) : 0.f;
    // Anchors span the parent; only the bottom edge moves. Checked every frame: showing the
    // screen puts its rect back where it was built.
    const glm::vec2 at = rt->anchoredPosition();
    const float y = lift_ * rt->pivot.y;
    if (std::abs(rt->sizeDelta.y + lift_) > 0.01f) rt->sizeDelta.y = -lift_;
    if (std::abs(at.y - y) > 0.01f) rt->SetAnchoredPosition({at.x, y});
}

}  // namespace game
