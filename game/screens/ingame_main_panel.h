#pragma once
#include <array>
#include <optional>
#include <string>

#include "core/aim_shot_event.h"
#include "core/enemy_dead_event.h"
#include "core/reloa_done_event.h"
#include "core/shot_event.h"
#include "core/swap_weapon_event.h"
#include "game/flow/data/game_enums.h"
#include "game/flow/data/raw_level_main_game.h"
#include "game/flow/data/raw_weapon_tables.h"
#include "game/screens/mouse_over_fire.h"
#include "platform/canvas/image.h"
#include "platform/canvas/pointer_events.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/sprite.h"
#include "platform/canvas/text.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/tween/tween.h"
#include "ui/base_ui.h"

namespace game {

class HudLayout;

// The screen of a mission in play (scene lifetime; SetInfo resets it per mission): weapon bar,
// fire, aim, reload and jump, health and shield, blood overlay, kill counter and the kill win
// rule, the bomb countdown and explosion, the hostage counter, the boosts and the grenades.
class IngameMainPanel : public Korvex::UI::BaseUI {
  public:
    platform::Ref<game::MouseOverFire> mouseOverFire;
    platform::Ref<platform::Text> levelTxt;
    RawLevelMainGame rawLevelMainGame;
    platform::Ref<platform::Image> MainWeapon, SubWeapon;
    platform::Ref<platform::Image> HealthFill, ShieldFill;
    platform::Ref<platform::Image> DamageBlood;
    platform::Ref<platform::Image> KillShown;
    platform::Ref<platform::RectTransform> Nade;
    platform::Ref<platform::Text> HealthText, ShieldText;
    platform::Ref<platform::Text> MainAmmo, SubAmmo;
    platform::Ref<platform::Text> Killedtext;
    platform::Ref<platform::Text> GrenadeCount;
    platform::Ref<platform::Text> bulletCount;
    platform::Ref<platform::Text> bombCount;
    platform::Ref<platform::Text> hostageCount;
    platform::Ref<platform::GameObject> bombTime;
    platform::Ref<platform::GameObject> AdImage;
    platform::Ref<platform::GameObject> HealthAd, RunAd;
    platform::Ref<platform::GameObject> crosshairGo;
    platform::Ref<platform::GameObject> HostageBar;
    platform::Ref<platform::GameObject> AimBtn, swapBtn, bulletBar, enemyBar, runFlashBtn,
        runFullHpBtn;
    // The strip under each weapon-bar slot that marks the weapon in hand: main gun, secondary
    // gun, knife, grenade.
    std::array<platform::Ref<platform::GameObject>, 4> weaponMarks;

    // Mission start, from the map set-up.
    void SetInfo(const RawLevelMainGame& _rawLevelMainGame);

    // Buttons.
    void OnMainGun();
    void OnSecondaryGun();
    // The swap button: the main gun while the secondary one is held, else the secondary gun.
    void OnSwapGun();
    void OnKnife();
    void OnGrenade();
    void OnAnim();
    void OnReload();
    void OnJump();
    void OnPause();
    void OnHome();
    void BoostHealth();
    void RunFlash();
    void BuyNade();
    void OnRewardFullHealthComplete();
    void OnRewardRunFlashComplete();
    void OnGrenadeBuyComplete();

    // From the player.
    void UpdateHealth(float currentHealth, float maxHealth);
    void UpdateShield(float currentShield, float maxShield);
    void GotHit();
    void GotKill();
    void AnimationNade();
    void OnReive();

    void UpdateBulletCount(int currentBullet, int maxBullet);
    void ActiveBulletBarInfo(WeaponType weaponType, bool isStart);
    void UpdateKillText(int killCount);
    void UpdateGrenadeCount(int count);
    void UpdateHostageCount(int hostage);
    void SetMainImage(const platform::Sprite& sprite);
    void SetSubImage(const platform::Sprite& sprite);
    void ShowMainGunCurrentlyEquip();
    void ShowSubGunCurrentlyEquip();
    void EquipWeaponStart();
    void ActiveBar(ModeType modeType);
    void DecreaseKillCount();
    void CheckWin();

    // The bomb countdown.
    void StartBombCountdown();
    void UpdateBombCount(float time);
    static std::string FormatTime(float timeInSeconds);
    void StopAndResetBombCountdown();
    void OnBombCountdownFinished();
    platform::Routine IeC4Explosive(glm::vec3 c4Pos);
    bool isFinishBoom() const { return isFinishBoom_; }

    // Read by tests and the autoplay bot.
    int currentKillCount() const { return currentKillCount_; }
    int startTimeC4() const { return startTimeC4_; }
    bool isCountdownRunning() const { return bombCountdownTween_.IsActive(); }
    bool isShowingDamageBlood() const { return isShowingDamageBlood_; }
    // The mission's figures for the win screen: enemies down, and game seconds in play from its
    // start to its end (the tutorial card and the pause hold the clock; a death stops it).
    int missionKills() const { return missionKills_; }
    float missionSeconds() const;

    // Bus handlers, subscribed while the screen is active.
    void ShotEventCallback(const Korvex::Core::Runtime::EventManager::ShotEvent& e);
    void ReloaDoneEventCallback(const Korvex::Core::Runtime::EventManager::ReloaDoneEvent& e);
    void SwapWeaponEventCallback(const Korvex::Core::Runtime::EventManager::SwapWeaponEvent& e);
    void AimShotEventCallback(const Korvex::Core::Runtime::EventManager::AimShotEvent& e);
    void EnemyDeadEventCallback(const Korvex::Core::Runtime::EventManager::EnemyDeadEvent& e);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Builds the screen's layout on its object (the screen builder calls it once).
    void BuildLayout();

  private:
    // The groups of the layout, in the order they are drawn.
    void BuildOverlays(platform::Transform* p);
    void BuildStats(platform::Transform* p, HudLayout* layout);
    void BuildMissionPanel(platform::Transform* p, HudLayout* layout);
    void BuildPause(platform::Transform* p, HudLayout* layout);
    void BuildBoosts(platform::Transform* p, HudLayout* layout);
    void BuildWeaponBar(platform::Transform* p, HudLayout* layout);
    void BuildControls(platform::Transform* p, HudLayout* layout);

    platform::Routine IeFade(platform::Ref<platform::Image> image, bool isBlood);
    void StartFade(platform::Image* image, float startAlpha, bool isBlood);
    void EquipByName(const std::string& modelName);
    void RaiseSwap(WeaponType kind);
    void MarkWeapon(WeaponType kind);
    void RefreshBars();
    // `grant` once a rewarded video shown at `placement` has paid, if this panel still exists.
    void AfterRewardedVideo(const char* placement, void (IngameMainPanel::*grant)());
    // A boost that is free once (`freeUsed` then set and saved) and paid by a video after that.
    void OfferBoost(bool& freeUsed, const char* placement, void (IngameMainPanel::*grant)());

    RawRifleData data;
    RawPistolData pistolData;
    bool isShowingDamageBlood_ = false;
    bool ShowingKill = false;
    platform::RoutineHandle damageBloodCoroutine, showKillCoroutine;
    float lastNadeAnimationTime = -1e9f;
    platform::Tween bombCountdownTween_;
    int currentKillCount_ = 10;
    int startTimeC4_ = 0, currentTimeC4_ = 0;
    bool isFinishBoom_ = false;
    std::optional<Korvex::Core::Runtime::EventManager::SwapWeaponEvent> swapWeaponEvent;
    int animClick = 0;
    int missionKills_ = 0;
    double missionStart_ = 0.0, missionEnd_ = 0.0;
};

}  // namespace game
