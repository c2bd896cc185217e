#pragma once
#include "game/flow/data/game_enums.h"
#include "game/shop/shop_item_state.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace game {

// A weapon tile of the shop (scene lifetime). The base only dispatches a purchase on its buy
// type; the rifle and pistol tiles do the work.
class shopItem : public platform::Component {
  public:
    platform::Ref<platform::Image> itemImg;    // the weapon's picture
    platform::Ref<platform::GameObject> glow;  // on while this weapon is the equipped one
    platform::Ref<platform::GameObject> Select;
    // What a locked weapon costs ("1200", "VIDEO"), empty once owned; optional.
    platform::Ref<platform::Text> costTxt;

    BuyType buyType() const { return buyType_; }
    void buyType(BuyType type) { buyType_ = type; }
    void SetBuyType(BuyType _buyType) { buyType_ = _buyType; }

    virtual void OnActive() {}
    virtual void OnDeactive() {}
    virtual void SetInfo() {}
    virtual void OnPreview() {}
    virtual void OnEquip() {}
    virtual void OnUnEquip() {}
    virtual void OnWatchVideo() {}
    // Video → OnWatchVideo, Gold → OnBuyGold, Gem → OnBuyGem; Free and Daily do nothing.
    virtual void OnBuy();
    virtual void OnBuyGem() {}
    virtual void OnBuyGold() {}

    // Where the tile stands for the player, from the profile.
    virtual ShopItemState State() const { return ShopItemState::Lock; }

    void OnEnable() override { OnActive(); }
    void OnDisable() override { OnDeactive(); }

  private:
    BuyType buyType_ = BuyType::Gold;
};

}  // namespace game
