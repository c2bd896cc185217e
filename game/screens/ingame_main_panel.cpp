/*
 * Runs the in-mission HUD: it turns button presses into calls on the player, shows ammo, health,
 * kills and time, and ends a mission by kill count or by the bomb. SetInfo has to run at each
 * mission start, since it sets the counters, weapon and mode bar that later calls build on. Weapon
 * buttons equip first and then raise a swap event; the ammo display and slot mark follow from that
 * event, which is heard only between OnEnable and OnDisable. Player, profile and config are looked
 * up afresh on each use and may be null.
 */
#include "game/screens/ingame_main_panel.h"

#include <fmt/format.h>

#include <cmath>

#include "ads/ad_manager.h"
#include "core/event_manager.h"
#include "game/flow/services/game_manager.h"
#include "game/flow/services/session_port.h"
#include "game/flow/services/sound_manager.h"
#include "game/missions/main_game_map_controller.h"
#include "game/missions/mission_effects.h"
#include "game/player/camera_controller.h"
#include "game/player/camera_shake.h"
#include "game/player/player_controller.h"
#include "game/player/v_fps_controller.h"
#include "game/player/v_fps_weapon_manager.h"
#include "game/player/v_health_controller_override.h"
#include "game/player/weapon.h"
#include "game/player/weapon_ammo.h"
#include "game/screens/lose_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/pause_panel.h"
#include "game/screens/tutorial_manager.h"
#include "game/screens/ui_main_manager.h"
#include "game/shop/reward_picture.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/shooter/v_shooter_weapon_base.h"
#include "platform/tween/canvas_tweens.h"
#include "platform/tween/transform_tweens.h"
#include "tracking/tracking_manager.h"

namespace game {

using namespace Korvex::Core::Runtime::EventManager;
using platform::GameObject;

namespace {

// Null without a session, and possibly with one, so callers test the result on each use instead of
// keeping it.
PlayerController* Player() {
    SessionPort* gc = SessionPort::Current();
    return gc ? gc->playerController() : nullptr;
}

PlayerProfiles* Profile() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->PlayerProfile() : nullptr;
}

// In a mission the save waits for the next screen change.
void SavePoint() {
    if (GameManager* gm = GameManager::Instance()) gm->SavePoint();
}

const GameConfig* Config() {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->gameConfig : nullptr;
}

std::string GameTypeName() {
    SessionPort* gc = SessionPort::Current();
    return std::string(EnumName(gc ? gc->GetGameType() : GameType::Main));
}

void SetShown(const platform::Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Works by exclusion: a kind added to WeaponType counts as a firearm, with ammo bar and all,
// unless it is named here.
bool IsFirearm(WeaponType kind) {
    return kind != WeaponType::Grenade && kind != WeaponType::SmokeGrenade &&
           kind != WeaponType::KnifeBase;
}

// Halves to the even neighbour, without decimals (49.5 shows 50, 48.5 shows 48).
std::string WholeNumber(float v) {
    return fmt::format("{:.0f}", std::nearbyint(v));
}

// Follows the chain from player to weapon manager to held weapon to its shooter part, and gives
// null as soon as one link is missing.
platform::vShooterWeaponBase* EquippedGun(PlayerController* p) {
    if (!p) return nullptr;
    vFPSWeaponManager* wm = p->vFPSWeaponManager.Get();
    Weapon* w = wm ? wm->weaponInfo.Get() : nullptr;
    return w ? w->_vShooterWeaponBase.Get() : nullptr;
}

}  // namespace

// ---- mission start -------------------------------------------------------------------------

void IngameMainPanel::SetInfo(const RawLevelMainGame& level) {
    // The countdown that ActiveBar starts further down runs from these seconds, so they are set
    // first. Level ID 1 gets C4TimeStart, other levels get C4Time, and without a config the value
    // is 0.
    const GameConfig* cfg = Config();
    // 1. Bomb seconds.
    startTimeC4_ = currentTimeC4_ = cfg ? (level.LevelID == 1 ? cfg->C4TimeStart : cfg->C4Time) : 0;
    isFinishBoom_ = false;
    missionKills_ = 0;
    // With start and end equal, missionSeconds gives 0 until Update sees the game in play and
    // moves the end on.
    missionStart_ = missionEnd_ = platform::Time::time();
    // 2-3.
    UpdateKillText(level.KillTerrorist);
    swapWeaponEvent.emplace();
    // 4.
    animClick = 0;
    // OnAnim goes by whether animClick is even, so an even count has to go with a hidden
    // crosshair. Resetting both here makes the mission's first press zoom in.
    SetShown(crosshairGo, false);
    SetShown(runFlashBtn, true);
    SetShown(runFullHpBtn, true);
    // 5-6.
    rawLevelMainGame = level;
    int levelIndex = 0;
    if (SessionPort* gc = SessionPort::Current())
        levelIndex = gc->CurrentLevel().value_or(levelIndex);
    // The session counts levels from 0 and the label from 1: index 4 reads "Lv 5", and no session
    // or no current level reads "Lv 1".
    if (levelTxt) levelTxt->text = fmt::format("Lv {}", levelIndex + 1);
    // 7.
    ShowMainGunCurrentlyEquip();
    ShowSubGunCurrentlyEquip();
    // 8.
    if (UIMainManager* ui = UIMainManager::Instance()) {
        if (ui->TutorialManager) ui->TutorialManager->SetInfor(level.ModeType);
        if (ui->LosePanel) ui->LosePanel->SetBtn(level.ModeType);
    }
    // 9-10.
    EquipWeaponStart();
    PlayerProfiles* profile = Profile();
    // The rifle is equipped before this point because ActiveBulletBarInfo, called with isStart,
    // writes the starting ammo into the gun the player holds. EquipWeaponStart raises no swap
    // event, so the ammo bar and the slot mark are set directly here. MP7 is used when the rifle
    // has no mapping.
    WeaponType startKind = WeaponType::MP7;
    if (cfg && profile) {
        auto it = cfg->convertRifleToWeaponType.find(profile->rifleType);
        if (it != cfg->convertRifleToWeaponType.end()) startKind = it->second;
    }
    ActiveBulletBarInfo(startKind, true);
    MarkWeapon(startKind);
    // 11-12.
    StopAndResetBombCountdown();
    // Has to follow the reset, which hides the bomb timer and clears its text; in C4 mode this
    // call shows the timer again and starts the countdown.
    ActiveBar(level.ModeType);
    // 13.
    UpdateHostageCount(1);
    // 14.
    SetShown(AdImage, false);
    // Despite their names, these flags are set once the free use is spent (see OfferBoost), so the
    // ad badge appears when the next boost costs a video.
    SetShown(HealthAd, profile && profile->IsFreeFullHealth);
    SetShown(RunAd, profile && profile->IsFreeRun);
    // 15.
    if (profile) {
        // Reset before reading, so the label shows this mission's grenades and not the count left
        // from the previous one.
        profile->ResetGrenadeCount();
        UpdateGrenadeCount(profile->GrenadeCount);
    }
    RefreshBars();
}

// Draws the shield from its maximum for both values, so it shows full, while health shows its
// current value. Callers that change health do so before calling this.
void IngameMainPanel::RefreshBars() {
    PlayerController* p = Player();
    vHealthControllerOverride* h = p ? p->vHealthController.Get() : nullptr;
    if (!h) return;
    UpdateShield(float(h->maxShield), float(h->maxShield));
    UpdateHealth(h->currentHealth(), float(h->maxHealth));
}

// ---- weapons -------------------------------------------------------------------------------

void IngameMainPanel::ShowMainGunCurrentlyEquip() {
    GameManager* gm = GameManager::Instance();
    PlayerProfiles* profile = Profile();
    if (!gm || !profile) return;
    SetMainImage(RewardSprite(RewardType::Rifle, int(profile->rifleType)));
    const auto& rows = gm->RawRifleData.rawRifleDatas;
    // The rifle's enum value is also its row number, so the table has to keep the enum's order.
    // For a value past the table's end, data and the ammo label keep what they had.
    const size_t i = size_t(profile->rifleType);
    if (i < rows.size()) {
        data = rows[i];
        if (MainAmmo) MainAmmo->text = fmt::format("{}", data.Ammo);
    }
}

void IngameMainPanel::ShowSubGunCurrentlyEquip() {
    GameManager* gm = GameManager::Instance();
    PlayerProfiles* profile = Profile();
    if (!gm || !profile) return;
    SetSubImage(RewardSprite(RewardType::Pistol, int(profile->pistolType)));
    const auto& rows = gm->RawPistolData.rawPistolDatas;
    const size_t i = size_t(profile->pistolType);
    if (i < rows.size()) {
        pistolData = rows[i];
        if (SubAmmo) SubAmmo->text = fmt::format("{}", pistolData.Ammo);
    }
}

void IngameMainPanel::SetMainImage(const platform::Sprite& sprite) {
    if (MainWeapon) MainWeapon->sprite = sprite;
}

void IngameMainPanel::SetSubImage(const platform::Sprite& sprite) {
    if (SubWeapon) SubWeapon->sprite = sprite;
}

void IngameMainPanel::EquipByName(const std::string& modelName) {
    if (PlayerController* p = Player())
        if (vFPSWeaponManager* wm = p->vFPSWeaponManager.Get()) wm->EquipWeapon(modelName);
}

// The model name and the weapon kind come from separate tables, and each lookup stands alone: a
// rifle missing from one still gets the other's half, the model in hand or the matching camera
// shake.
void IngameMainPanel::EquipWeaponStart() {
    const GameConfig* cfg = Config();
    PlayerProfiles* profile = Profile();
    if (!cfg || !profile) return;
    if (auto it = cfg->rifleNameDict.find(profile->rifleType); it != cfg->rifleNameDict.end())
        EquipByName(it->second);
    if (auto it = cfg->convertRifleToWeaponType.find(profile->rifleType);
        it != cfg->convertRifleToWeaponType.end())
        if (PlayerController* p = Player())
            if (p->cameraShake) p->cameraShake->SetInfo(it->second);
}

// The event comes back to this panel through SwapWeaponEventCallback, which updates the ammo bar
// and the slot mark. Callers equip before raising, because that callback reads the ammo of the gun
// then held. The event object is created here if SetInfo has not yet done so.
void IngameMainPanel::RaiseSwap(WeaponType kind) {
    if (!swapWeaponEvent) swapWeaponEvent.emplace();
    swapWeaponEvent->WeaponSwap = kind;
    EventManager::Instance().Raise(*swapWeaponEvent);
    PlaySound(MusicSoundType::button_press);
}

void IngameMainPanel::OnMainGun() {
    const GameConfig* cfg = Config();
    PlayerProfiles* profile = Profile();
    if (!cfg || !profile) return;
    auto name = cfg->rifleNameDict.find(profile->rifleType);
    auto kind = cfg->convertRifleToWeaponType.find(profile->rifleType);
    // Both lookups have to succeed before anything changes; otherwise the player could hold one
    // weapon while the bar shows another.
    if (name == cfg->rifleNameDict.end() || kind == cfg->convertRifleToWeaponType.end()) return;
    EquipByName(name->second);
    RaiseSwap(kind->second);
}

void IngameMainPanel::OnSecondaryGun() {
    const GameConfig* cfg = Config();
    PlayerProfiles* profile = Profile();
    if (!cfg || !profile) return;
    auto name = cfg->pistolNameDict.find(profile->pistolType);
    auto kind = cfg->convertPistolToWeaponType.find(profile->pistolType);
    if (name == cfg->pistolNameDict.end() || kind == cfg->convertPistolToWeaponType.end()) return;
    EquipByName(name->second);
    RaiseSwap(kind->second);
}

void IngameMainPanel::OnSwapGun() {
    // Decided by what the player holds, so the weapon bar's own buttons cannot put it out of step.
    const GameConfig* cfg = Config();
    PlayerProfiles* profile = Profile();
    PlayerController* p = Player();
    vFPSWeaponManager* wm = p ? p->vFPSWeaponManager.Get() : nullptr;
    const Weapon* held = wm ? wm->weaponInfo.Get() : nullptr;
    // True only when the held weapon is the profile's pistol. With the main gun, knife or grenade
    // in hand, or nothing known, it stays false and the button brings out the secondary gun.
    bool onSecondary = false;
    if (cfg && profile && held)
        if (auto kind = cfg->convertPistolToWeaponType.find(profile->pistolType);
            kind != cfg->convertPistolToWeaponType.end())
            onSecondary = held->_weaponType == kind->second;
    if (onSecondary)
        OnMainGun();
    else
        OnSecondaryGun();
}

void IngameMainPanel::OnKnife() {
    const GameConfig* cfg = Config();
    if (!cfg) return;
    if (auto it = cfg->weaponNameDict.find(WeaponType::KnifeBase); it != cfg->weaponNameDict.end())
        EquipByName(it->second);
    RaiseSwap(WeaponType::KnifeBase);
}

void IngameMainPanel::OnGrenade() {
    const GameConfig* cfg = Config();
    if (!cfg) return;
    if (auto it = cfg->weaponNameDict.find(WeaponType::Grenade); it != cfg->weaponNameDict.end())
        EquipByName(it->second);
    RaiseSwap(WeaponType::Grenade);
    // The label is redrawn from the profile, which holds the count; this method itself uses up no
    // grenade.
    if (PlayerProfiles* profile = Profile()) UpdateGrenadeCount(profile->GrenadeCount);
}

// Called in two ways. With isStart it loads the gun with its table ammo; on a later swap it only
// reads what the gun still has, so changing weapons back and forth does not refill them. Weapons
// that are not firearms hide the ammo bar, and the aim button shows for the AWM alone.
void IngameMainPanel::ActiveBulletBarInfo(WeaponType kind, bool isStart) {
    if (IsFirearm(kind)) {
        SetShown(AimBtn, kind == WeaponType::AWM);
        SetShown(bulletBar, true);
        platform::vShooterWeaponBase* gun = EquippedGun(Player());
        if (isStart) {
            int ammo = 0;
            if (GameManager* gm = GameManager::Instance()) {
                const auto& rows = gm->RawWeaponDataData.rawWeaponDatas;
                if (size_t(kind) < rows.size()) ammo = rows[size_t(kind)].Ammo;
            }
            // Current and maximum ammo are both stored on the gun, because later swaps read them
            // from there. A kind with no table row starts at 0.
            if (gun) {
                gun->ammo = ammo;
                if (auto* wa = gun->GetComponent<WeaponAmmo>()) wa->maxAmmo = ammo;
            }
            UpdateBulletCount(ammo, ammo);
        } else if (gun) {
            // A gun with 12 of 30 rounds left reads 12/30. Without a WeaponAmmo component the
            // current count serves as the maximum too, giving 12/12.
            auto* wa = gun->GetComponent<WeaponAmmo>();
            UpdateBulletCount(gun->ammo, wa ? wa->maxAmmo : gun->ammo);
        }
    } else {
        SetShown(bulletBar, false);
        SetShown(AimBtn, false);
    }
    SetShown(swapBtn, kind != WeaponType::Grenade && kind != WeaponType::KnifeBase);
}

void IngameMainPanel::UpdateBulletCount(int current, int max) {
    if (bulletCount) bulletCount->text = fmt::format("{}/{}", current, max);
}

// ---- controls ------------------------------------------------------------------------------

void IngameMainPanel::OnAnim() {
    PlayerController* p = Player();
    // A toggle by parity: an even count zooms in and shows the crosshair, an odd one undoes both.
    // Code that hides the crosshair elsewhere has to keep the count in step, as
    // AimShotEventCallback does.
    if (animClick % 2 == 0) {
        SetShown(crosshairGo, true);
        if (p) p->SetZoomAim();
    } else {
        SetShown(crosshairGo, false);
        if (p) p->SetZoomNormal();
    }
    ++animClick;
}

void IngameMainPanel::OnReload() {
    if (PlayerController* p = Player()) p->ReloadNotEmptyBullet();
}

void IngameMainPanel::OnJump() {
    if (PlayerController* p = Player())
        if (vFPSController* c = p->vFPSController.Get()) c->OnJump();
}

void IngameMainPanel::OnPause() {
    if (UIMainManager* ui = UIMainManager::Instance())
        if (ui->pausePanel) ui->pausePanel->SetInfo();
    PlaySound(MusicSoundType::button_press);
}

void IngameMainPanel::OnHome() {
    Hide();
    if (UIMainManager* ui = UIMainManager::Instance()) {
        ui->JoyStick(false);
        if (ui->mainMenuUI) ui->mainMenuUI->Show();
    }
}

void IngameMainPanel::Update() {
    // The mission's clock runs while the mission is in play: it stops at the win (not after
    // the victory sequence that follows) and while the player lies dead.
    if (SessionPort* gc = SessionPort::Current(); gc && gc->GetGameState() == GameState::InGame)
        missionEnd_ = platform::Time::time();
    // Polled instead of driven by a press event, so OnAttack is called on each frame for as long
    // as the button reports IsOver.
    if (mouseOverFire && mouseOverFire->IsOver)
        if (PlayerController* p = Player()) p->OnAttack();
}

// ---- health, blood, kills ------------------------------------------------------------------

void IngameMainPanel::UpdateHealth(float current, float max) {
    // A maximum of 0 gives an empty bar instead of a division by zero.
    if (HealthFill) HealthFill->SetFillAmount(max > 0.f ? current / max : 0.f);
    if (HealthText) HealthText->text = WholeNumber(current);
}

void IngameMainPanel::UpdateShield(float current, float max) {
    if (ShieldFill) ShieldFill->SetFillAmount(max > 0.f ? current / max : 0.f);
    if (ShieldText) ShieldText->text = WholeNumber(current);
}

// The image must not be null; callers check. A fade already running is left to finish, so a burst
// of hits neither restarts it nor holds the image at full strength. Blood and kill images have
// separate flags and handles, so the two can overlap.
void IngameMainPanel::StartFade(platform::Image* image, float startAlpha, bool isBlood) {
    image->gameObject()->SetActive(true);
    bool& showing = isBlood ? isShowingDamageBlood_ : ShowingKill;
    if (showing) return;
    showing = true;
    image->color[3] = startAlpha;
    platform::RoutineHandle& handle = isBlood ? damageBloodCoroutine : showKillCoroutine;
    if (handle) StopCoroutine(handle);
    handle = StartCoroutine(IeFade(platform::Ref<platform::Image>(image), isBlood));
}

// Holds the image for 1 s, then fades it out over 0.5 s. It takes a Ref and tests it after each
// wait, because the image may be destroyed while the routine is suspended.
platform::Routine IngameMainPanel::IeFade(platform::Ref<platform::Image> image, bool isBlood) {
    co_await platform::WaitForSeconds(1.f);
    const float duration = 0.5f;
    float elapsed = 0.f;
    const glm::vec4 from = image ? image->color : glm::vec4(1.f);
    const glm::vec4 to{glm::vec3(from), 0.f};
    while (elapsed < duration) {
        // The clamp matters on the last step, where a long frame can carry elapsed past the
        // duration. From a starting alpha of 0.4, a kill image stands at 0.2 after 0.25 s of
        // fading.
        elapsed += platform::Time::deltaTime();
        if (image) image->color = glm::mix(from, to, glm::clamp(elapsed / duration, 0.f, 1.f));
        co_await platform::NextFrame{};
    }
    if (image) {
        image->color[3] = 0.f;
        image->gameObject()->SetActive(false);
    }
    (isBlood ? isShowingDamageBlood_ : ShowingKill) = false;
}

void IngameMainPanel::GotHit() {
    if (DamageBlood) StartFade(DamageBlood.Get(), 1.f, true);
    // A hit is felt too: the short all-purpose unit (a pad's rumble on desktop).
    if (GameManager* gm = GameManager::Instance()) gm->VibrationData.SetVibra(VibraType::all);
}

void IngameMainPanel::GotKill() {
    if (KillShown) StartFade(KillShown.Get(), 0.4f, false);
}

// Sets the count as well as the text, so CheckWin goes by whatever was passed here last.
void IngameMainPanel::UpdateKillText(int killCount) {
    currentKillCount_ = killCount;
    if (Killedtext) Killedtext->text = fmt::format(" x  {}", killCount);
}

void IngameMainPanel::DecreaseKillCount() {
    // The count drops at once, so a win check right after this sees it, while the text waits for
    // the punch to end. It stops at 0 when more enemies die than the level asked for.
    currentKillCount_ = std::max(currentKillCount_ - 1, 0);
    GotKill();
    if (!Killedtext) return;
    platform::Ref<IngameMainPanel> self(this);
    platform::Text* text = Killedtext.Get();
    // A punch cut short can leave the text enlarged, so the scale goes back to 1 before the next
    // one starts from it.
    platform::Tween::KillTarget(text->transform());
    text->transform()->SetLocalScale(glm::vec3(1.f));
    // Reads the count when the punch ends, not when it began, so kills that follow quickly end on
    // the latest number.
    platform::PunchScale(text->transform(), glm::vec3(0.2f), 0.3f, 10, 1.f).OnComplete([self] {
        if (self) self->UpdateKillText(self->currentKillCount_);
    });
    platform::TweenColor(text, {1.f, 0.f, 0.f, 1.f}, 0.1f).SetLoops(2, platform::LoopType::Yoyo);
}

// Only a death match is won here, and only while the game is in play, so a kill after the mission
// has ended cannot win it again.
void IngameMainPanel::CheckWin() {
    SessionPort* gc = SessionPort::Current();
    if (rawLevelMainGame.ModeType != ModeType::DeathMatch || !gc ||
        gc->GetGameState() != GameState::InGame || currentKillCount_ > 0)
        return;
    platform::Log::Info("Win");
    if (PlayerController* p = Player()) p->OnWin();
}

float IngameMainPanel::missionSeconds() const {
    return float(std::max(missionEnd_ - missionStart_, 0.0));
}

// The count has to drop before CheckWin, or the last kill would still leave 1 and miss the win.
// missionKills_ counts up in every mode, independently of the target.
void IngameMainPanel::EnemyDeadEventCallback(const EnemyDeadEvent&) {
    ++missionKills_;
    DecreaseKillCount();
    GotKill();
    CheckWin();
}

void IngameMainPanel::ShotEventCallback(const ShotEvent& e) {
    UpdateBulletCount(e.CurrentAmmo, e.MaxAmmo);
}

void IngameMainPanel::ReloaDoneEventCallback(const ReloaDoneEvent& e) {
    UpdateBulletCount(e.Ammo, e.Ammo);
}

void IngameMainPanel::SwapWeaponEventCallback(const SwapWeaponEvent& e) {
    ActiveBulletBarInfo(e.WeaponSwap, false);
    MarkWeapon(e.WeaponSwap);
}

// Slots are 0 main gun, 1 secondary, 2 knife and 3 grenade. A kind counts as secondary only if it
// matches the profile's pistol; anything else, including a missing config or profile, marks the
// main gun.
void IngameMainPanel::MarkWeapon(WeaponType kind) {
    size_t slot = 0;
    if (kind == WeaponType::KnifeBase) {
        slot = 2;
    } else if (kind == WeaponType::Grenade || kind == WeaponType::SmokeGrenade) {
        slot = 3;
    } else if (const GameConfig* cfg = Config()) {
        if (PlayerProfiles* profile = Profile())
            if (auto it = cfg->convertPistolToWeaponType.find(profile->pistolType);
                it != cfg->convertPistolToWeaponType.end() && it->second == kind)
                slot = 1;
    }
    for (size_t i = 0; i < weaponMarks.size(); ++i) SetShown(weaponMarks[i], i == slot);
}

void IngameMainPanel::AimShotEventCallback(const AimShotEvent&) {
    // The shot ends the zoom without a press of the aim button. Counting it as one, while the
    // crosshair is still showing, keeps the next press a zoom in; the test therefore comes before
    // the crosshair is hidden.
    if (crosshairGo && crosshairGo->activeSelf()) ++animClick;
    if (PlayerController* p = Player()) p->SetZoomNormal();
    SetShown(crosshairGo, false);
}

// Each listener added here needs its match in OnDisable; one left behind would go on being called
// for a hidden panel.
void IngameMainPanel::OnEnable() {
    auto& bus = EventManager::Instance();
    bus.AddListener<&IngameMainPanel::ShotEventCallback>(this);
    bus.AddListener<&IngameMainPanel::ReloaDoneEventCallback>(this);
    bus.AddListener<&IngameMainPanel::SwapWeaponEventCallback>(this);
    bus.AddListener<&IngameMainPanel::AimShotEventCallback>(this);
    bus.AddListener<&IngameMainPanel::EnemyDeadEventCallback>(this);
}

void IngameMainPanel::OnDisable() {
    auto& bus = EventManager::Instance();
    bus.RemoveListener<&IngameMainPanel::ShotEventCallback>(this);
    bus.RemoveListener<&IngameMainPanel::ReloaDoneEventCallback>(this);
    bus.RemoveListener<&IngameMainPanel::SwapWeaponEventCallback>(this);
    bus.RemoveListener<&IngameMainPanel::AimShotEventCallback>(this);
    bus.RemoveListener<&IngameMainPanel::EnemyDeadEventCallback>(this);
}

// ---- mode bars, bomb, hostage --------------------------------------------------------------

void IngameMainPanel::ActiveBar(ModeType mode) {
    // The three bars exclude one another, so each case sets all of them instead of relying on what
    // the last mission left. C4 also starts the countdown, which needs startTimeC4_ set
    // beforehand.
    switch (mode) {
        case ModeType::C4:
            SetShown(enemyBar, false);
            SetShown(HostageBar, false);
            SetShown(bombTime, true);
            StartBombCountdown();
            break;
        case ModeType::Hostage:
            SetShown(enemyBar, false);
            SetShown(bombTime, false);
            SetShown(HostageBar, true);
            break;
        case ModeType::DeathMatch:
            SetShown(enemyBar, true);
            SetShown(bombTime, false);
            SetShown(HostageBar, false);
            break;
    }
}

void IngameMainPanel::UpdateHostageCount(int hostage) {
    if (hostageCount) hostageCount->text = fmt::format(" x  {}", hostage);
}

// Rounds down to whole seconds and pads them to two digits: 125.9 gives 2:05 and 59 gives 0:59.
std::string IngameMainPanel::FormatTime(float t) {
    const int minutes = int(std::floor(t / 60.f));
    const int seconds = int(std::floor(std::fmod(t, 60.f)));
    return fmt::format("{:d}:{:02d}", minutes, seconds);
}

// Besides showing the time, this stores it as the new starting point, with fractions dropped. That
// is how a countdown started again goes on from the last second shown.
void IngameMainPanel::UpdateBombCount(float time) {
    if (bombCount) bombCount->text = FormatTime(time);
    startTimeC4_ = currentTimeC4_ = int(time);
}

// Begins at startTimeC4_, which is the full time at mission start and the remaining time
// afterwards. A bomb of 60 s restarted with 37 showing runs from 37 to 0 over 37 s, so the number
// falls by one each second.
void IngameMainPanel::StartBombCountdown() {
    StopAndResetBombCountdown();
    SetShown(bombTime, true);
    UpdateBombCount(float(startTimeC4_));
    platform::Ref<IngameMainPanel> self(this);
    const int from = startTimeC4_;
    // Shared by the tween's getter and setter, which both outlive this function; a plain local
    // would be gone by the first step.
    auto value = std::make_shared<int>(from);
    bombCountdownTween_ = platform::Tween::To([value] { return *value; },
                                              [value, self](int v) {
                                                  *value = v;
                                                  // The tween can deliver the same whole number on
                                                  // many frames. UpdateBombCount moves startTimeC4_ to
                                                  // each number shown, so the comparison lets the text
                                                  // be rebuilt only when the second changes.
                                                  if (self && v != self->startTimeC4_)
                                                      self->UpdateBombCount(float(v));
                                              },
                                              0, float(currentTimeC4_))
                              .SetEase(platform::Ease::Linear)
                              .SetTarget(this)
                              .OnComplete([self] {
                                  if (self) {
                                      self->UpdateBombCount(0.f);
                                      self->OnBombCountdownFinished();
                                  }
                              });
}

// Leaves startTimeC4_ alone, so the remaining time survives the stop. Kill(false) ends the tween
// without completing it, which keeps the explosion from going off.
void IngameMainPanel::StopAndResetBombCountdown() {
    bombCountdownTween_.Kill(false);
    bombCountdownTween_ = platform::Tween();
    SetShown(bombTime, false);
    if (bombCount) bombCount->text.clear();
}

void IngameMainPanel::OnBombCountdownFinished() {
    isFinishBoom_ = true;
    // The tween has completed, so its handle is dropped and a later stop has nothing left to kill.
    bombCountdownTween_ = platform::Tween();
    glm::vec3 at(0.f);
    if (MainGameMapController* map = MainGameMapController::Instance()) at = map->GetPositionC4();
    // The routine runs on the map's controller when there is one, so it outlives this screen
    // being hidden; otherwise on this screen.
    if (MainGameMapController* map = MainGameMapController::Instance())
        map->StartCoroutine(IeC4Explosive(at));
    else
        StartCoroutine(IeC4Explosive(at));
}

// Turns the camera to the bomb, waits 1 s, then sets off the blast and kills the player. The body
// uses no member of this panel, which matters because it may be running on the map's controller;
// keep it that way or guard the access with a Ref.
platform::Routine IngameMainPanel::IeC4Explosive(glm::vec3 c4Pos) {
    PlayerController* p = Player();
    if (p && p->armsWeapon) p->armsWeapon->SetActive(false);
    MainGameMapController* map = MainGameMapController::Instance();
    platform::Transform* bomb = map && map->c4 ? map->c4->transform() : nullptr;
    SessionPort* gc = SessionPort::Current();
    if (CameraController* cam = gc ? gc->cameraController() : nullptr) {
        if (bomb) cam->SetTarget(bomb);
        cam->SetActiveVirtualCamera();
    }
    co_await platform::WaitForSeconds(1.f);
    if (GameObject* fx = MissionEffects::Spawn(EffectType::Explosive, c4Pos))
        fx->transform()->SetLocalScale(fx->transform()->localScale() * 2.f);
    // Fetched again because the map may have gone during the wait, when the earlier pointer would
    // dangle. The player is looked up again for the same reason.
    map = MainGameMapController::Instance();
    if (map && map->c4) map->c4->gameObject()->SetActive(false);
    if (PlayerController* player = Player()) player->OnDead(true);
    platform::Log::Info("Bomb countdown finished!");
}

// ---- revive --------------------------------------------------------------------------------

void IngameMainPanel::OnReive() {
    // In a C4 mission of the main game the countdown resumes from the last second shown, not from
    // the full time.
    RefreshBars();
    SessionPort* gc = SessionPort::Current();
    if (gc && gc->GetGameType() == GameType::Main && rawLevelMainGame.ModeType == ModeType::C4)
        StartBombCountdown();
    Show();
}

// ---- boosts and grenades -------------------------------------------------------------------

void IngameMainPanel::AfterRewardedVideo(const char* placement, void (IngameMainPanel::*grant)()) {
    // The reward callback runs at a later time, when this panel may no longer exist, so it holds a
    // Ref and tests it. Without an ad manager nothing happens and nothing is granted.
    platform::Ref<IngameMainPanel> self(this);
    if (auto* ads = Korvex::Ads::AdManager::Instance())
        ads->ShowRewardedVideo(
            [self, grant] {
                if (self) (self.Get()->*grant)();
            },
            nullptr, placement);
}

// freeUsed refers to the flag inside the profile, so setting it here changes the player's own
// record. The first use grants at once; each later one goes through a video.
void IngameMainPanel::OfferBoost(bool& freeUsed, const char* placement,
                                 void (IngameMainPanel::*grant)()) {
    if (freeUsed) {
        AfterRewardedVideo(placement, grant);
        return;
    }
    // Marked and passed to SavePoint before the grant, so the free use is already spent when the
    // boost takes effect.
    freeUsed = true;
    SavePoint();
    (this->*grant)();
}

void IngameMainPanel::BoostHealth() {
    PlaySound(MusicSoundType::button_press);
    if (PlayerProfiles* profile = Profile())
        OfferBoost(profile->IsFreeFullHealth, "Full_Health",
                   &IngameMainPanel::OnRewardFullHealthComplete);
}

void IngameMainPanel::OnRewardFullHealthComplete() {
    PlayerController* p = Player();
    if (p) p->hasShield = true;
    SetShown(runFullHpBtn, false);
    // The refill comes before RefreshBars, which would otherwise draw the old health.
    if (p) p->ReFillFullHp();
    RefreshBars();
    Korvex::Tracking::TrackingManager::TrackEvent("reward_complete", "game_mode", GameTypeName());
}

void IngameMainPanel::RunFlash() {
    PlaySound(MusicSoundType::button_press);
    if (PlayerProfiles* profile = Profile())
        OfferBoost(profile->IsFreeRun, "run_flash", &IngameMainPanel::OnRewardRunFlashComplete);
}

void IngameMainPanel::OnRewardRunFlashComplete() {
    SetShown(runFlashBtn, false);
    if (PlayerController* p = Player())
        if (vFPSController* c = p->vFPSController.Get()) {
            // Multiplies the speeds in place, so a second call would stack: 4 becomes 6, then 9.
            // Hiding the button is what holds it back, until SetInfo shows it again.
            c->walkSpeed *= 1.5f;
            c->runSpeed *= 1.5f;
        }
    Korvex::Tracking::TrackingManager::TrackEvent("reward_complete", "game_mode", GameTypeName());
}

void IngameMainPanel::BuyNade() {
    PlayerProfiles* profile = Profile();
    // A video is offered only when no grenade is left; with one in hand the press just plays its
    // sound.
    if (profile && profile->GrenadeCount == 0)
        AfterRewardedVideo("Buy_nade", &IngameMainPanel::OnGrenadeBuyComplete);
    PlaySound(MusicSoundType::button_press);
}

void IngameMainPanel::OnGrenadeBuyComplete() {
    PlayerProfiles* profile = Profile();
    // Sets the count to 1 instead of adding, which fits because BuyNade starts a video only at 0.
    if (profile) profile->GrenadeCount = 1;
    SavePoint();
    SetShown(AdImage, false);
    UpdateGrenadeCount(profile ? profile->GrenadeCount : 1);
    Korvex::Tracking::TrackingManager::TrackEvent("reward_complete", "Buy_Nade", GameTypeName());
}

void IngameMainPanel::UpdateGrenadeCount(int count) {
    if (GrenadeCount) GrenadeCount->text = fmt::format("{}", count);
}

void IngameMainPanel::AnimationNade() {
    const float now = float(platform::Time::time());
    // Growing for 1 s and shrinking for 0.5 s takes 1.5 s in all, so calls during that time are
    // ignored and the animation is not restarted halfway.
    if (now - lastNadeAnimationTime < 1.5f) return;
    lastNadeAnimationTime = now;
    if (GrenadeCount) GrenadeCount->color = {1.f, 0.f, 0.f, 1.f};
    if (!Nade) return;
    platform::Transform* t = Nade->transform();
    platform::Tween::KillTarget(t);
    platform::Ref<IngameMainPanel> self(this);
    platform::TweenLocalScale(t, 1.5f, 1.f)
        .SetEase(platform::Ease::OutBounce)
        .SetTarget(t)
        .OnComplete([self, t = platform::Ref<platform::Transform>(t)] {
            if (!self || !t) return;
            platform::TweenLocalScale(t.Get(), 1.f, 0.5f)
                .SetEase(platform::Ease::InOutQuad)
                .SetTarget(t.Get())
                .OnComplete([self] {
                    // The count stays red through both tweens and turns white only when the icon
                    // is back at its normal size.
                    if (self && self->GrenadeCount) self->GrenadeCount->color = glm::vec4(1.f);
                });
        });
}

}  // namespace game
