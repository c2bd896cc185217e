/*
 * Passes finger movement over the preview area to the stand as a turn. One subscription lives from
 * OnEnable to OnDisable, and token_ is -1 while there is none.
 */
#include "game/shop/shop_preview_input.h"

#include "game/flow/services/session_port.h"
#include "game/shop/mouse_over_player.h"
#include "game/shop/player_shop_manager.h"
#include "platform/input/input.h"

namespace game {

void ShopPreviewInput::OnEnable() {
    // A second subscription would overwrite the first token and turn the models twice per update.
    if (token_ >= 0) return;
    platform::Ref<ShopPreviewInput> self(this);
    token_ = platform::Input::onFingerUpdate().Add([self](const platform::Touch& t) {
        if (!self || !self->mouseOverPlayer || !self->mouseOverPlayer->IsOver) return;
        // A change of 30 pixels calls Rotate(20), which lowers the yaw by 20 degrees.
        if (PlayerShopManager* stand = self->Stand())
            stand->Rotate(t.deltaPosition.x / kPixelsPerDegree);
    });
}

void ShopPreviewInput::OnDisable() {
    if (token_ >= 0) platform::Input::onFingerUpdate().Remove(token_);
    token_ = -1;
}

}  // namespace game

namespace game {

// Looked up on first use and kept; the result is null while no session exists.
PlayerShopManager* ShopPreviewInput::Stand() {
    // The screens are built before the session controller that knows the stand.
    if (!playerShopManager)
        if (SessionPort* gc = SessionPort::Current()) playerShopManager = gc->ShopStand();
    return playerShopManager.Get();
}

}  // namespace game
