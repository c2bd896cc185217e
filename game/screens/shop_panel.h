#pragma once
#include <vector>

#include "core/bar_type.h"
#include "core/equip_pistol_event.h"
#include "core/equip_rifle_event.h"
#include "core/gold_event.h"
#include "core/select_pistol_event.h"
#include "core/select_rifle_event.h"
#include "core/select_tap_event.h"
#include "game/flow/data/game_enums.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "ui/base_ui.h"

namespace game {

class BarItem;
class MouseOverPlayer;
class PistolItem;
class RifleItem;

// The weapon shop: tabs of rifles and pistols (and two tabs of other content), the selected
// weapon's name and three stats, its 3D preview, and the buy, video, equip and unequip buttons.
class ShopPanel : public Korvex::UI::BaseUI {
  public:
    using BarType = Korvex::Core::Runtime::EventManager::BarType;

    // The action buttons, switched on and off as a whole; the daily one only ever goes off.
    platform::Ref<platform::GameObject> btnBuyGold, btnEquip, btnUnEquip, btnBuyVideo, btnDaily;
    platform::Ref<platform::Text> goldTxt;         // price of the selected weapon
    platform::Ref<platform::Text> goldProfileTxt;  // the player's gold as shown here
    platform::Ref<platform::Text> gunNameTxt;
    platform::Ref<platform::Image> gunImg;  // the selected weapon's drawn picture
    platform::Ref<platform::Text> ammoText, damageText, speedText;
    platform::Ref<platform::Image> ammoFillBar, damageFillBar, speedFillBar;
    platform::Ref<MouseOverPlayer> mouseOverPlayer;
    std::vector<platform::Ref<BarItem>> barItems;                  // item i is tab i
    std::vector<platform::Ref<platform::GameObject>> barContents;  // by BarType
    std::vector<platform::Ref<RifleItem>> rifleItems;
    std::vector<platform::Ref<PistolItem>> pistolItems;
    BarType _tapSelectType = BarType::Rifle;
    // The weapon last previewed in each family (not necessarily owned or equipped).
    Rifle _rifleType = Rifle::MP7;
    Pistol _pistolType = Pistol::Pistol;
    int gold = 0;  // the value displayed

    void OnInAnimationStart() override;
    void OnOutAnimationStart() override;
    void OnOutAnimationFinish() override;

    // The equipped rifle on the stand, with its name and stats.
    void SetSkin();
    void SetInfo();
    void SetRifleInfo();
    void SetPistolInfo();
    // The three stats; a value of 100 fills its bar.
    void UpdateWeaponInfo(int ammo, int damage, int speed);
    void SetDisiableAllBarItem();

    void OnBuyGold();
    void OnWatchVideo();
    void OnEquip();
    void OnUnEquip();
    void OnClose();
    void OnRewardCompleteRifle();
    void OnRewardCompletePistol();

    void SelectTapEventCallback(const Korvex::Core::Runtime::EventManager::SelectTapEvent& e);
    void SelectRifleEventCallback(const Korvex::Core::Runtime::EventManager::SelectRifleEvent& e);
    void SelectPistolEventCallback(const Korvex::Core::Runtime::EventManager::SelectPistolEvent& e);
    void EquipRifleEventCallback(const Korvex::Core::Runtime::EventManager::EquipRifleEvent& e);
    void EquipPistolEventCallback(const Korvex::Core::Runtime::EventManager::EquipPistolEvent& e);
    void GoldEventCallback(const Korvex::Core::Runtime::EventManager::GoldEvent& e);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // Which of the equip, unequip, video and gold buttons show.
    void SetButtons(bool equip, bool unEquip, bool video, bool buyGold);
    template <class F>
    void OnSelectWeapon(typename F::Kind k, bool soundFirst);
    // Makes `k` the selection and shows its name, stats, picture and buttons; true when it is
    // neither equipped nor owned (its buttons offer to get it).
    template <class F>
    bool ShowWeapon(typename F::Kind k);
    template <class F>
    void EquipSelected(typename F::Kind k);
    template <class F>
    void UnEquipSelected(typename F::Kind k, const char* event, const char* param);
    template <class F>
    void OnRewardComplete(typename F::Kind k, const char* event);

    bool goldListening_ = false;
};

}  // namespace game
