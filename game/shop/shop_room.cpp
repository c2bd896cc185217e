/*
 * Applies an accumulated yaw to one weapon transform, or tweens it to a fixed rotation; without
 * weapond nothing moves.
 */
#include "game/shop/shop_room.h"

#include "platform/tween/transform_tweens.h"

namespace game {

void ShopRoom::Rotate(float value) {
    vtRotate.y -= value;
    if (weapond) weapond->SetLocalEulerAngles(vtRotate);
}

void ShopRoom::SetRotateStart() {
    if (weapond) platform::TweenLocalRotation(weapond.Get(), {0.f, 180.f, 0.f}, 0.5f);
}

}  // namespace game
