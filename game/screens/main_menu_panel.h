#pragma once

#include <vector>

#include "core/gold_event.h"
#include "game/flow/data/game_enums.h"
#include "platform/canvas/image.h"
#include "platform/canvas/sprite.h"
#include "platform/canvas/text.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/render/camera.h"
#include "ui/base_ui.h"

namespace game {

class GameItemUI;

// The first screen of a session: equipped guns, one tile per game type, the shop and settings
// buttons, with the 3D character and map behind it.
class MainMenuPanel : public Korvex::UI::BaseUI {
  public:
    std::vector<platform::Ref<GameItemUI>> gameItemUis;  // in GameType order
    Rifle rifleType = Rifle::AK47;
    Pistol pistolType = Pistol::Pistol;
    platform::Ref<platform::Image> MainWeapon, SubWeapon;
    platform::Ref<platform::GameObject> ShopBtn;
    platform::Ref<platform::GameObject> modelChar;  // the character behind the menu
    platform::Ref<platform::GameObject> modelMap;   // the map behind the menu and the list
    platform::Ref<platform::GameObject> Player;     // shown while the campaign list is open
    platform::Ref<platform::Camera> Camera;
    // The player's gold, beside the settings button; follows every change of the balance.
    platform::Ref<platform::Text> goldTxt;
    int gold = 0;  // the value displayed

    // Prepares and shows the menu.
    void SetInfo();
    void ShowMainGunCurrentlyEquip();
    void ShowSubGunCurrentlyEquip();
    void SetMainWeaponImage(const platform::Sprite& sp2);
    void SetSubWeaponImage(const platform::Sprite& sp2);
    // True shows the model (the flag is the active state, whatever its name says).
    void HideModel(bool isHide);
    void HideMap(bool isHide);
    void ActiveModel(bool Show);

    void OnShop();
    void OnMainGunShop();
    void OnSecondaryGunShop();
    void OnKnifeShop();
    void OnGrenadeShop();
    void OnSetting();
    // Desktop only: leaves the game (the profile is saved on the way out).
    void OnQuit();

    void GoldEventCallback(const Korvex::Core::Runtime::EventManager::GoldEvent& e);
    void Start() override;
    void OnDestroy() override;

  private:
    platform::Routine IeShow();
};

}  // namespace game
