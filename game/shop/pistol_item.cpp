/*
 * Binds one pistol tile to the shared tile templates by instantiating them for PistolFamily with
 * the tile's own pistolType. SetInfo copies the table row into data, and OnBuyGold charges the
 * price found there, so SetInfo comes first.
 */
#include "game/shop/pistol_item.h"

#include "game/shop/weapon_item_logic.h"

namespace game {

using F = PistolFamily;
namespace wi = weapon_item;

void PistolItem::OnActive() {
    wi::EventManager::Instance().AddListener<&PistolItem::EquipSkinEventCallback>(this);
}

void PistolItem::OnDeactive() {
    wi::EventManager::Instance().RemoveListener<&PistolItem::EquipSkinEventCallback>(this);
}

void PistolItem::SetInfo() {
    wi::SetInfo<F>(*this, pistolType, data);
}

void PistolItem::OnPreview() {
    wi::Preview<F>(pistolType);
}

void PistolItem::OnEquip() {
    wi::Equip<F>(pistolType);
}

void PistolItem::OnUnEquip() {
    wi::UnEquip<F>(pistolType);
}

void PistolItem::OnWatchVideo() {
    // The video ends later, when the tile may be gone, so the callback tests a Ref instead of
    // using this.
    platform::Ref<PistolItem> self(this);
    wi::WatchVideo<F>([self] {
        if (self) self->OnRewardComplete();
    });
}

void PistolItem::OnBuyGold() {
    wi::BuyGold<F>(*this, pistolType, data);
}

ShopItemState PistolItem::State() const {
    return wi::State<F>(pistolType);
}

void PistolItem::OnRewardComplete() {
    wi::Obtain<F>(*this, pistolType, "buy_skin");
}

void PistolItem::EquipSkinEventCallback(
    const Korvex::Core::Runtime::EventManager::EquipPistolEvent& e) {
    // Runs on every tile listening, so the pistol that was replaced also loses its glow.
    if (glow) glow->SetActive(F::Of(e) == pistolType);
}

}  // namespace game
