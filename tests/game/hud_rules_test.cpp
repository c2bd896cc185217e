/*
 * Checks how the mission HUD reacts to values, weapon choices, button presses and timed effects.
 * Apart from the time format, which is tested without a running game, each test starts mission 3
 * through the fixture and freezes the enemies before touching the HUD. Input goes in either as a
 * direct call to a HUD handler or as a button press by scene path, and the driver then steps
 * frames where the result needs them. Results are read back from the HUD's widgets, the weapon in
 * hand, the player's profile and the shared ad, audio and analytics services.
 */
#include <gtest/gtest.h>

#include "game/flow/services/sound_manager.h"
#include "game/player/v_fps_controller.h"
#include "game/player/v_fps_weapon_manager.h"
#include "game/player/weapon.h"
#include "game/player/weapon_animation.h"
#include "game/screens/ingame_main_panel.h"
#include "game/screens/pause_panel.h"
#include "game/screens/shop_panel.h"
#include "platform/audio/audio_mixer.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/analytics_service.h"
#include "test_missions_fixture.h"

namespace {

using game::IngameMainPanel;
using game::WeaponType;
using missions_test::MissionFixture;

// Fractions of a second are dropped, not rounded: 59.9 gives "0:59", so the display never jumps to
// a full minute early. Minutes carry no leading zero, and 600 gives "10:00".
TEST(HudFormatTest, CountdownIsMinutesAndTwoDigitSeconds) {
    const std::pair<float, const char*> cases[] = {
        {90.f, "1:30"}, {5.f, "0:05"}, {0.f, "0:00"}, {59.9f, "0:59"}, {600.f, "10:00"}};
    for (auto [t, text] : cases) EXPECT_EQ(IngameMainPanel::FormatTime(t), text) << t;
}

class HudTest : public MissionFixture {};

TEST_F(HudTest, BarsRoundHalvesToEvenAndTheBulletBarFollowsTheWeaponKind) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    IngameMainPanel* h = hud();
    // 49.5 and 48.5 are exact in a float, so both are true ties. Rounding half up would turn 48.5
    // into 49, and cutting the fraction would turn 49.5 into 49; only half-to-even gives 50 and
    // 48.
    const std::pair<float, const char*> health[] = {{49.5f, "50"}, {48.5f, "48"}, {100.f, "100"}};
    for (auto [v, text] : health) {
        h->UpdateHealth(v, 100.f);
        EXPECT_EQ(h->HealthText->text, text) << v;
        // The fill uses the unrounded value: 49.5 of 100 fills 0.495 although the text says 50.
        EXPECT_FLOAT_EQ(h->HealthFill->fillAmount(), v / 100.f);
    }
    // A plain division would be 0/0 here, which is NaN and equals nothing, so the exact comparison
    // with 0 also catches a missing guard.
    h->UpdateShield(0.f, 0.f);
    EXPECT_EQ(h->ShieldFill->fillAmount(), 0.f) << "no shield maximum shows an empty bar";

    struct Kind {
        WeaponType kind;
        bool magazine, aim, swap;
    };
    // The rows run on one HUD without a reset, so each call has to switch off what the previous
    // row left on. AK47 after AWM, for example, must hide the aim button again.
    const Kind kinds[] = {{WeaponType::KnifeBase, false, false, false},
                          {WeaponType::SmokeGrenade, false, false, true},
                          {WeaponType::Grenade, false, false, false},
                          {WeaponType::AWM, true, true, true},
                          {WeaponType::AK47, true, false, true}};
    for (const Kind& k : kinds) {
        h->ActiveBulletBarInfo(k.kind, false);
        EXPECT_EQ(h->bulletBar->activeSelf(), k.magazine) << int(k.kind);
        EXPECT_EQ(h->AimBtn->activeSelf(), k.aim) << int(k.kind);
        EXPECT_EQ(h->swapBtn->activeSelf(), k.swap) << int(k.kind);
    }
}

TEST_F(HudTest, SwapButtonGoesByTheGunInHand) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    IngameMainPanel* h = hud();
    const WeaponType main = config().convertRifleToWeaponType.at(profile()->rifleType);
    const WeaponType secondary = config().convertPistolToWeaponType.at(profile()->pistolType);
    // If both slots held the same weapon type, the checks below could not tell a swap from no
    // swap.
    ASSERT_NE(main, secondary);
    // Gives -1 when no weapon is held, so a missing gun fails the comparison instead of
    // dereferencing null.
    auto held = [&] {
        const game::Weapon* w = player()->vFPSWeaponManager->weaponInfo.Get();
        return w ? int(w->_weaponType) : -1;
    };
    ASSERT_EQ(held(), int(main)) << "a mission starts on the main gun";
    // What the weapon bar picked last, then the gun the swap button must give.
    const std::pair<void (IngameMainPanel::*)(), WeaponType> cases[] = {
        {&IngameMainPanel::OnMainGun, secondary},
        {&IngameMainPanel::OnSecondaryGun, main},
        {&IngameMainPanel::OnSecondaryGun, main},
        {&IngameMainPanel::OnMainGun, secondary},
    };
    // The picks carry on from one another. Starting on the main gun, the swaps give secondary,
    // main, main, secondary; the third case changes guns by the pick itself. A button that merely
    // alternated between two answers would give secondary there and fail.
    for (const auto& [pick, expected] : cases) {
        (h->*pick)();
        ASSERT_TRUE(driver_.PressButton(
            "UIMainManager/IngameMainPanelCanvas/IngameMainPanel/Controls/SwapBtn"));
        driver_.Step();
        EXPECT_EQ(held(), int(expected));
    }
    // No pick comes before this press: the last case left the secondary in hand, so the swap must
    // go by its own previous result.
    ASSERT_TRUE(driver_.PressButton(
        "UIMainManager/IngameMainPanelCanvas/IngameMainPanel/Controls/SwapBtn"));
    driver_.Step();
    EXPECT_EQ(held(), int(main)) << "a second press swaps back";
}

TEST_F(HudTest, WeaponBarMarksOnlyTheWeaponInHand) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    IngameMainPanel* h = hud();
    // Joins the indices of all lit marks, so a single expected digit also proves that nothing else
    // is lit: two marks would read "01" and none would read as empty. One character per index is
    // enough below ten.
    auto marked = [&] {
        std::string on;
        for (size_t i = 0; i < h->weaponMarks.size(); ++i)
            if (h->weaponMarks[i] && h->weaponMarks[i]->activeSelf()) on += char('0' + i);
        return on;
    };
    EXPECT_EQ(marked(), "0") << "a mission starts on the main gun";
    const std::string bar = "UIMainManager/IngameMainPanelCanvas/IngameMainPanel/WeaponBar/";
    // The main gun comes last, which puts the mark back on 0 before the swap button has to move it
    // to 1.
    const std::pair<const char*, const char*> presses[] = {
        {"KnifeBtn", "2"}, {"SubGunBtn", "1"}, {"GrenadeBtn", "3"}, {"MainGunBtn", "0"}};
    for (const auto& [button, expected] : presses) {
        ASSERT_TRUE(driver_.PressButton(bar + button)) << button;
        driver_.Step();
        EXPECT_EQ(marked(), expected) << button;
    }
    ASSERT_TRUE(driver_.PressButton(
        "UIMainManager/IngameMainPanelCanvas/IngameMainPanel/Controls/SwapBtn"));
    driver_.Step();
    EXPECT_EQ(marked(), "1") << "the swap button moves the mark with the gun";
}

TEST_F(HudTest, ControlsStayAboveTheBannerOnDenseScreens) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    auto& ads = platform::AdMediationService::Get();
    for (float density : {1.f, 2.f, 3.f, 4.f}) {
        ads.settings().screenDensity = density;
        // The new density needs frames to reach the layout before the corners are measured.
        for (int i = 0; i < 3; ++i) driver_.Step();
        const float banner = ads.BottomBannerPixels();
        ASSERT_GT(banner, 0.f) << "the banner shows during a mission";
        for (const char* name : {"WeaponBar", "JoystickMove"}) {
            auto* go = platform::GameObject::Find(name);
            ASSERT_TRUE(go && go->activeInHierarchy()) << name;
            glm::vec3 corners[4];
            go->GetComponent<platform::RectTransform>()->GetWorldCorners(corners);
            // Corner 0 is the lower left one and y grows upwards, so this compares the control's
            // bottom edge with the banner's height in pixels.
            EXPECT_GE(corners[0].y, banner) << name << " at density " << density;
        }
    }
    // The ad service is shared, so the density set by the loop would otherwise stay in force for
    // the check below and for later tests.
    ads.settings().screenDensity = 1.f;
    for (int i = 0; i < 3; ++i) driver_.Step();
    glm::vec3 corners[4];
    hud()->GetComponent<platform::RectTransform>()->GetWorldCorners(corners);
    EXPECT_FLOAT_EQ(corners[0].y, 0.f) << "a banner the layout already clears lifts nothing";
}

// The fourth press tells state from counting. The presses go on, off, on, then the shot switches
// the scope off; a handler that counted presses would switch off again on the fourth, while one
// that goes by the current state zooms in.
TEST_F(HudTest, AimTogglesAndASniperShotDropsTheScope) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    IngameMainPanel* h = hud();
    h->OnAnim();
    EXPECT_TRUE(h->crosshairGo->activeSelf());
    h->OnAnim();
    EXPECT_FALSE(h->crosshairGo->activeSelf());
    h->OnAnim();
    Korvex::Core::Runtime::EventManager::AimShotEvent shot;
    h->AimShotEventCallback(shot);
    EXPECT_FALSE(h->crosshairGo->activeSelf());
    h->OnAnim();
    EXPECT_TRUE(h->crosshairGo->activeSelf()) << "the next press zooms in again";
}

// A gun shows one magazine everywhere: the shop's stat, the HUD's slot, the bar when drawn
// and the count after a reload; and the shop's damage is what the gun in hand deals.
TEST_F(HudTest, EveryGunsMagazineIsTheSameInTheShopTheSlotAndTheRefill) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    IngameMainPanel* h = hud();
    game::ShopPanel* shop = ui_->ShopPanel.Get();
    const game::GameConfig& cfg = config();
    // The table is indexed by the numeric value of the weapon type, so its order has to match the
    // enum.
    const auto& weapons = game::GameManager::Instance()->RawWeaponDataData.rawWeaponDatas;
    auto check = [&](const std::string& gun, WeaponType kind, const std::string& slot) {
        SCOPED_TRACE(gun);
        const std::string magazine = std::to_string(weapons[size_t(kind)].Ammo);
        EXPECT_EQ(shop->ammoText->text, magazine) << "shop";
        EXPECT_EQ(slot, magazine) << "HUD slot";
        EXPECT_EQ(h->bulletCount->text, magazine + "/" + magazine) << "drawn";
        platform::vShooterWeaponBase* held =
            player()->vFPSWeaponManager->weaponInfo->_vShooterWeaponBase.Get();
        // A fatal assertion inside the lambda leaves only the lambda, so the loops below still go
        // on to the next gun.
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(shop->damageText->text, std::to_string(held->maxDamage)) << "damage";
        // One round left is neither empty nor full, so the reload has something to refill and runs
        // through the not-empty path.
        held->ammo = 1;
        player()->ReloadNotEmptyBullet();
        ASSERT_TRUE(player()->isReloading());
        // Calling the end of the clip directly refills the gun without stepping frames, and it
        // finishes this reload before the next gun is checked.
        player()->weaponAnimation->OnReloadDone();  // the reload clip's end
        EXPECT_EQ(std::to_string(held->ammo), magazine) << "refilled";
    };
    for (const auto& [rifle, name] : cfg.rifleNameDict) {
        // The profile is set first because the three calls after it are not told which rifle to
        // show or equip.
        profile()->rifleType = rifle;
        shop->SetSkin();
        h->ShowMainGunCurrentlyEquip();
        h->OnMainGun();
        check(name, cfg.convertRifleToWeaponType.at(rifle), h->MainAmmo->text);
    }
    for (const auto& [pistol, name] : cfg.pistolNameDict) {
        profile()->pistolType = pistol;
        // The shop learns of the pistol through the event, while the HUD calls take no argument;
        // both need the same pistol or the texts would describe different guns.
        Korvex::Core::Runtime::EventManager::SelectPistolEvent selected;
        selected.PistolType = pistol;
        shop->SelectPistolEventCallback(selected);
        h->ShowSubGunCurrentlyEquip();
        h->OnSecondaryGun();
        check(name, cfg.convertPistolToWeaponType.at(pistol), h->SubAmmo->text);
    }
}

TEST_F(HudTest, ThePauseButtonPausesWithAButtonSound) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    game::SoundManager* sm = game::SoundManager::Instance();
    ASSERT_NE(sm, nullptr);
    // Only the button sound has a clip, so any new voice is that sound.
    sm->musicClicps = {
        {game::MusicSoundType::button_press,
         std::make_shared<platform::AudioClip>("press", std::vector<float>(44100, 0.1f))}};
    platform::AudioMixer* mixer = platform::AudioMixer::Current();
    // Voices already playing are counted before the press, so only the difference matters.
    const int voices = mixer->VoiceCount();
    ASSERT_TRUE(
        driver_.PressButton("UIMainManager/IngameMainPanelCanvas/IngameMainPanel/PauseBtn"));
    EXPECT_EQ(mixer->VoiceCount(), voices + 1);
    driver_.StepSeconds(0.6f);
    EXPECT_TRUE(ui_->pausePanel->IsVisible());
    EXPECT_EQ(platform::Time::timeScale(), 0.f);
}

TEST_F(HudTest, BloodStaysOneAndAHalfSecondsAfterTheFirstHit) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    IngameMainPanel* h = hud();
    h->GotHit();
    // Hits land at 0 s and then every 0.2 s up to 1.2 s. If each hit restarted the timer, the
    // blood would last until 2.7 s and still show at 1.55 s.
    for (int i = 0; i < 6; ++i) {
        driver_.StepSeconds(0.2f);
        h->GotHit();
    }
    driver_.StepSeconds(0.35f);  // 1.55 s after the first hit
    EXPECT_FALSE(h->isShowingDamageBlood());
    EXPECT_FALSE(h->DamageBlood->gameObject()->activeSelf());
}

TEST_F(HudTest, RefusedThrowsWithinOneAndAHalfSecondsBounceOnce) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    IngameMainPanel* h = hud();
    h->AnimationNade();
    EXPECT_EQ(h->GrenadeCount->color, glm::vec4(1.f, 0.f, 0.f, 1.f));
    driver_.StepSeconds(0.5f);
    h->AnimationNade();  // refused: the first bounce goes on
    // This is 1.6 s after the first bounce and 1.1 s after the refused call. A restarted bounce
    // would run until 2.0 s and the count would still be red.
    driver_.StepSeconds(1.1f);
    EXPECT_EQ(h->GrenadeCount->color, glm::vec4(1.f)) << "one bounce, done after 1.5 s";
    EXPECT_NEAR(h->Nade->transform()->localScale().x, 1.f, 1e-3f);
    h->AnimationNade();
    EXPECT_EQ(h->GrenadeCount->color, glm::vec4(1.f, 0.f, 0.f, 1.f)) << "allowed again";
}

TEST_F(HudTest, GrenadePurchaseOnlyWhenNoneAreLeft) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    auto& ads = platform::AdMediationService::Get();
    EXPECT_EQ(profile()->GrenadeCount, 1) << "every mission starts with one";
    EXPECT_EQ(hud()->GrenadeCount->text, "1");
    // With one grenade left the purchase must not open an ad.
    hud()->BuyNade();
    EXPECT_EQ(ads.ShowingAd(), nullptr);
    profile()->GrenadeCount = 0;
    hud()->BuyNade();
    ASSERT_NE(ads.ShowingAd(), nullptr);
    // The ad runs to its end as frames pass; the limit of 3600 frames keeps a stuck ad from
    // hanging the test.
    EXPECT_TRUE(driver_.StepUntil([&] { return !ads.ShowingAd(); }, 60 * 60));
    // The reward is checked after two more frames, leaving room for it to arrive once the ad has
    // closed.
    driver_.Step(2);
    EXPECT_EQ(profile()->GrenadeCount, 1);
    EXPECT_FALSE(hud()->AdImage->activeSelf());
}

TEST_F(HudTest, RunFlashSpeedsThePlayerUpOncePerMission) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    game::vFPSController* fps = player()->vFPSController.Get();
    ASSERT_NE(fps, nullptr);
    // Both speeds are stored before the boost, because RunFlash changes these same fields and the
    // 1.5 factor is measured against the old values.
    const float walk = fps->walkSpeed, run = fps->runSpeed;
    EXPECT_FLOAT_EQ(walk, config().walkSpeed);
    hud()->RunFlash();  // the first use is free
    EXPECT_TRUE(profile()->IsFreeRun);
    EXPECT_FLOAT_EQ(fps->walkSpeed, walk * 1.5f);
    EXPECT_FLOAT_EQ(fps->runSpeed, run * 1.5f);
    EXPECT_FALSE(hud()->runFlashBtn->activeSelf()) << "no second use in this mission";
    auto events = platform::AnalyticsService::Get().EventsNamed("reward_complete");
    // Exactly one event means the free use was reported once, and the fatal check also protects
    // the access to index 0 below.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters[0].name, "game_mode");
    EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "Main");
}

}  // namespace
