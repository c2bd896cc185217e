#pragma once
#include "core/equip_rifle_event.h"
#include "game/flow/data/raw_weapon_tables.h"
#include "game/shop/shop_item.h"

namespace game {

// The shop tile of one rifle: preview, buy with gold or by video, equip and unequip.
class RifleItem : public shopItem {
  public:
    Rifle rifleType = Rifle::AK47;  // which rifle this tile sells
    RawRifleData data;              // taken by SetInfo

    void OnActive() override;
    void OnDeactive() override;
    void SetInfo() override;
    void OnPreview() override;
    void OnEquip() override;
    void OnUnEquip() override;
    void OnWatchVideo() override;
    void OnBuyGem() override {}
    void OnBuyGold() override;
    ShopItemState State() const override;

    // The rewarded video was watched to the end.
    void OnRewardComplete();
    // The glow follows the equipped rifle.
    void EquipSkinEventCallback(const Korvex::Core::Runtime::EventManager::EquipRifleEvent& e);
};

}  // namespace game
