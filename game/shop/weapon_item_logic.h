/*
 * Carries out the tile actions for a weapon family F. Purchases by gold and by video both end in
 * Obtain, which records ownership, equips through the tile and reports. Equip and UnEquip write
 * the profile and then raise the equip event, which the tiles' glow and the preview stand follow.
 * Locked, owned or equipped is worked out from the profile on each call.
 */
#pragma once
#include <functional>
#include <string>

#include "ads/ad_manager.h"
#include "core/event_manager.h"
#include "game/flow/services/game_manager.h"
#include "game/flow/services/hud_port.h"
#include "game/flow/services/sound_manager.h"
#include "game/shop/reward_picture.h"
#include "game/shop/shop_item.h"
#include "game/shop/weapon_family.h"
#include "tracking/tracking_manager.h"

// The behaviour the rifle and pistol tiles share, written once over the weapon family.
namespace game::weapon_item {

using Korvex::Core::Runtime::EventManager::EventManager;
using Korvex::Tracking::TrackingManager;

// The manager and its profile must exist before a function here that uses the profile runs.
inline PlayerProfiles& Profile() {
    return *GameManager::Instance()->PlayerProfile();
}

template <class F>
ShopItemState State(typename F::Kind k) {
    const PlayerProfiles& p = Profile();
    // Tested before ownership, so an equipped gun counts as Equip even if it is not marked as
    // owned.
    if (F::Equipped(p) == k) return ShopItemState::Equip;
    return F::Owned(p, k) ? ShopItemState::Unlock : ShopItemState::Lock;
}

template <class F>
void SetInfo(shopItem& item, typename F::Kind k, typename F::Data& data) {
    if (item.itemImg) item.itemImg->sprite = RewardSprite(F::kReward, ToInt(k));
    // Copied into the tile, so BuyGold later charges the same price that is shown here.
    data = F::Row(k);
    item.SetBuyType(data.BuyType);
    const bool equipped = F::Equipped(Profile()) == k;
    if (item.glow) item.glow->SetActive(equipped);
    if (item.Select) item.Select->SetActive(equipped);
    if (item.costTxt) {
        // Agrees with State: an equipped gun shows no price. A locked gun costing 1200 gold shows
        // "1200", while a locked Gem, Free or Daily one shows nothing.
        const bool locked = !equipped && !F::Owned(Profile(), k);
        item.costTxt->text = !locked                          ? ""
                             : data.BuyType == BuyType::Gold  ? std::to_string(data.Gold)
                             : data.BuyType == BuyType::Video ? "VIDEO"
                                                              : "";
    }
}

template <class F>
void Preview(typename F::Kind k) {
    typename F::SelectEvent e;
    F::Set(e, k);
    // The profile is not touched, so a gun the player does not own can be previewed too.
    EventManager::Instance().Raise(e);
    if (F::kPreviewSound) PlaySound(MusicSoundType::button_press);
    TrackingManager::TrackEvent(F::kPreviewEvent, F::kTypeParam, NameOf(k));
}

template <class F>
void Equip(typename F::Kind k) {
    // Written before the event is raised, so a listener that reads the profile finds the new gun.
    F::SetEquipped(Profile(), k);
    typename F::EquipEvent e;
    F::Set(e, k);
    EventManager::Instance().Raise(e);
    TrackingManager::TrackEvent(F::kEquipEvent, F::kTypeParam, NameOf(k));
}

template <class F>
void UnEquip(typename F::Kind k) {
    // Taking off an AK47 stores and announces the default MP7, which turns the AK47 tile's glow
    // off; tracking still reports AK47, the gun removed.
    F::SetEquipped(Profile(), F::kDefault);
    typename F::EquipEvent e;
    F::Set(e, F::kDefault);
    EventManager::Instance().Raise(e);
    TrackingManager::TrackEvent("unequip_skin", "skin_type", NameOf(k));
}

inline void ShowCongratulation(const platform::Image* picture) {
    if (picture) Hud().ShowCongratulation(picture->sprite);
}

// Owned, equipped at once, congratulated and reported; the end of a purchase of either kind.
template <class F, class Item>
void Obtain(Item& item, typename F::Kind k, const char* event) {
    // Comes before OnEquip, so the gun is already owned when the equip event goes out.
    F::SetOwned(Profile(), k);
    item.OnEquip();
    ShowCongratulation(item.itemImg.Get());
    TrackingManager::TrackEvent(event, "buy_type", NameOf(item.buyType()), F::kTypeParam,
                                NameOf(k));
}

template <class F, class Item>
void BuyGold(Item& item, typename F::Kind k, const typename F::Data& data) {
    PlayerProfiles& p = Profile();
    // A balance equal to the price is enough: 1200 gold passes for a price of 1200, while 1199
    // only plays the HUD's gold animation and changes nothing.
    if (p.Gold < data.Gold) {
        Hud().AnimateGold();
        return;
    }
    p.ChangeGold(-data.Gold);
    // Both families report under this one name.
    Obtain<F>(item, k, "buy_pitstol");
}

template <class F>
void WatchVideo(std::function<void()> onReward) {
    // Without an ad manager the callback is dropped and no reward is given.
    if (auto* ads = Korvex::Ads::AdManager::Instance())
        ads->ShowRewardedVideo(std::move(onReward), nullptr, F::kVideoPlacement);
}

}  // namespace game::weapon_item
