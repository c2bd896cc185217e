#pragma once
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace game {

class MouseOverPlayer;
class PlayerShopManager;

// Turns the preview models while a finger drags over the shop's preview area: every finger
// update there turns them by the finger's horizontal change ÷ 1.5.
class ShopPreviewInput : public platform::Component {
  public:
    platform::Ref<MouseOverPlayer> mouseOverPlayer;
    platform::Ref<PlayerShopManager> playerShopManager;

    // Screen pixels per degree of turn.
    static constexpr float kPixelsPerDegree = 1.5f;

    void OnEnable() override;
    void OnDisable() override;

  private:
    PlayerShopManager* Stand();
    int token_ = -1;
};

}  // namespace game
