#pragma once
#include "core/equip_pistol_event.h"
#include "game/flow/data/raw_weapon_tables.h"
#include "game/shop/shop_item.h"

namespace game {

// The shop tile of one pistol: preview, buy with gold or by video, equip and unequip.
class PistolItem : public shopItem {
  public:
    Pistol pistolType = Pistol::Pistol;  // which pistol this tile sells
    RawPistolData data;                  // taken by SetInfo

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
    // The glow follows the equipped pistol.
    void EquipSkinEventCallback(const Korvex::Core::Runtime::EventManager::EquipPistolEvent& e);
};

}  // namespace game
