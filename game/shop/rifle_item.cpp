/*
 * Binds one rifle tile to the shared tile templates by instantiating them for RifleFamily with the
 * tile's own rifleType. The data member is filled by SetInfo and read again by OnBuyGold for the
 * price.
 */
#include "game/shop/rifle_item.h"

#include "game/shop/weapon_item_logic.h"

namespace game {

using F = RifleFamily;
namespace wi = weapon_item;

void RifleItem::OnActive() {
    wi::EventManager::Instance().AddListener<&RifleItem::EquipSkinEventCallback>(this);
}

void RifleItem::OnDeactive() {
    wi::EventManager::Instance().RemoveListener<&RifleItem::EquipSkinEventCallback>(this);
}

void RifleItem::SetInfo() {
    wi::SetInfo<F>(*this, rifleType, data);
}

void RifleItem::OnPreview() {
    wi::Preview<F>(rifleType);
}

void RifleItem::OnEquip() {
    wi::Equip<F>(rifleType);
}

void RifleItem::OnUnEquip() {
    wi::UnEquip<F>(rifleType);
}

void RifleItem::OnWatchVideo() {
    // Held by the callback in place of this, since the tile may be destroyed before the video
    // finishes.
    platform::Ref<RifleItem> self(this);
    wi::WatchVideo<F>([self] {
        if (self) self->OnRewardComplete();
    });
}

void RifleItem::OnBuyGold() {
    wi::BuyGold<F>(*this, rifleType, data);
}

ShopItemState RifleItem::State() const {
    return wi::State<F>(rifleType);
}

void RifleItem::OnRewardComplete() {
    // Obtain calls back into OnEquip, so a rifle won by video is also equipped.
    wi::Obtain<F>(*this, rifleType, "buy_skin");
}

void RifleItem::EquipSkinEventCallback(
    const Korvex::Core::Runtime::EventManager::EquipRifleEvent& e) {
    if (glow) glow->SetActive(F::Of(e) == rifleType);
}

}  // namespace game
