/*
 * Drives a player built by the fixture through simulated fingers, direct calls and counted frames,
 * then checks movement, shooting, reloads, swaps, damage, death, victory and grenades. A fire
 * request goes through OnAttack, the following engine frame advances cool-downs and clips, and the
 * results are read from the gun's ammo, the log and the event bus. A Recorder counts bus events
 * from the moment it is created, so each test makes it before the events it wants to count. Frames
 * stand for time at 60 per second. The last test renders pictures and runs when an environment
 * variable names a folder.
 */
#include <cstdlib>
#include <glm/geometric.hpp>

#include "core/event_manager.h"
#include "game/player/camera_controller.h"
#include "game/player/camera_shake.h"
#include "game/player/grenade.h"
#include "game/player/weapon_animation.h"
#include "platform/camera_rig/virtual_camera.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/shooter/v_damage.h"
#include "test_player_fixture.h"

namespace {

using game::WeaponType;
using Korvex::Core::Runtime::EventManager::EventManager;
using Korvex::Core::Runtime::EventManager::ReloaDoneEvent;
using Korvex::Core::Runtime::EventManager::ShotEvent;
using Korvex::Core::Runtime::EventManager::SwapWeaponEvent;
using player_test::PlayerFixture;

// Counts the bus events the player's weapons raise.
struct Recorder : platform::Component {
    // lastAmmo starts at -1 to mean that no shot has been seen, which keeps it apart from 0, the
    // count reported by the last round of a magazine.
    int shots = 0, reloads = 0, lastAmmo = -1;
    int wins = 0;
    void GameWinEventCallback(const Korvex::Core::Runtime::EventManager::GameWinEvent&) { ++wins; }
    void ShotEventCallback(const ShotEvent& e) {
        ++shots;
        lastAmmo = e.CurrentAmmo;
    }
    void ReloaDoneEventCallback(const ReloaDoneEvent&) { ++reloads; }
    void Awake() override {
        EventManager::Instance().AddListener<&Recorder::ShotEventCallback>(this);
        EventManager::Instance().AddListener<&Recorder::ReloaDoneEventCallback>(this);
        EventManager::Instance().AddListener<&Recorder::GameWinEventCallback>(this);
    }
    // Mirrors Awake one for one. A listener left registered would have the bus call into a
    // recorder that no longer exists.
    void OnDestroy() override {
        EventManager::Instance().RemoveListener<&Recorder::ShotEventCallback>(this);
        EventManager::Instance().RemoveListener<&Recorder::ReloaDoneEventCallback>(this);
        EventManager::Instance().RemoveListener<&Recorder::GameWinEventCallback>(this);
    }
};

// Adds to the player fixture the actions that several tests share: swapping weapons, holding fire,
// building a hit, and creating a camera rig or an event recorder.
class PlayerFlowTest : public PlayerFixture {
  protected:
    // What the HUD's weapon buttons do: equip by model name and raise the swap.
    void Swap(WeaponType type) {
        // Both halves are needed: the manager changes the model by name, while the event tells the
        // bus's listeners which type is now in hand.
        Manager()->EquipWeapon(NameOf(type));
        swap_.WeaponSwap = type;
        EventManager::Instance().Raise(swap_);
    }
    // Holds the fire button for `frames` frames.
    void HoldFire(int frames) {
        // The request comes before the frame, so HoldFire(1) is one press followed by one update.
        // The cool-down and the reload state decide how many of the requests become shots.
        for (int i = 0; i < frames; ++i) {
            player_->OnAttack();
            driver_.Step();
        }
    }
    static platform::vDamage Hit(float value) {
        platform::vDamage d;
        // Just the amount is set; the other fields of the damage keep their defaults.
        d.damageValue = value;
        return d;
    }
    // A camera rig for the session controller, its virtual camera switched off.
    game::CameraController* AddCameraRig() {
        platform::GameObject* rig = platform::GameObject::Create("CameraRig");
        auto* cc = rig->AddComponent<game::CameraController>();
        platform::GameObject* vcam =
            platform::GameObject::Create("VirtualCamera", rig->transform());
        cc->virtualCamera = vcam->AddComponent<platform::VirtualCamera>();
        // Starting switched off makes the later checks meaningful: if the virtual camera is found
        // active, the death code turned it on.
        vcam->SetActive(false);
        // The session controller has to know the rig before the player dies, as the tests then
        // expect this rig's virtual camera to be switched on.
        gc_->_cameraController = cc;
        return cc;
    }
    Recorder& NewRecorder() {
        // The scene object owns the component, so the reference is good while that object lives.
        // Callers raise events without stepping a frame first, so they rely on the listeners being
        // registered when this returns.
        return *platform::GameObject::Create("Recorder")->AddComponent<Recorder>();
    }
    // One event object reused by each Swap, with WeaponSwap rewritten before it is raised.
    SwapWeaponEvent swap_;
};

// Equips each configured name in turn and compares the resulting gun with the weapon table, so a
// name without a model or a model with the wrong type fails under that name's trace.
TEST_F(PlayerFlowTest, TemplateAssemblesOneModelPerWeaponNameWithTableMagazineAndDamage) {
    ASSERT_NE(player_, nullptr);
    ASSERT_TRUE(player_->gameController);
    EXPECT_EQ(Fps()->walkSpeed, Config().walkSpeed);
    EXPECT_EQ(Fps()->runSpeed, Config().runSpeed);
    EXPECT_TRUE(player_->armsWeapon->activeSelf());
    EXPECT_FALSE(player_->policeMesh->activeSelf());
    for (const auto& [type, name] : Config().weaponNameDict) {
        SCOPED_TRACE(name);
        Manager()->EquipWeapon(name);
        game::Weapon* w = Manager()->weaponInfo.Get();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->_weaponType, type);
        EXPECT_TRUE(w->gameObject()->activeInHierarchy());
        // The table is indexed by the numeric value of the weapon type, so its row order has to
        // follow the enum.
        const auto& row =
            game::GameManager::Instance()->RawWeaponDataData.rawWeaponDatas[size_t(type)];
        // A weapon without a shooter component skips these checks. For the others the minimum
        // damage and its distance both come from half the table's damage: a row with Damage 30
        // gives minDamage 15 and minDamageDistance 15.
        if (platform::vShooterWeaponBase* gun = w->_vShooterWeaponBase.Get()) {
            EXPECT_EQ(gun->ammo, row.Ammo);
            EXPECT_EQ(w->_weaponAmmo->maxAmmo, row.Ammo);
            EXPECT_EQ(gun->maxDamage, row.Damage);
            EXPECT_EQ(gun->minDamage, row.Damage / 2);
            EXPECT_EQ(gun->minDamageDistance, float(row.Damage / 2));
        }
    }
    for (const auto& [rifle, name] : Config().rifleNameDict) {
        Manager()->EquipWeapon(name);
        ASSERT_NE(Manager()->weaponInfo.Get(), nullptr) << name;
        EXPECT_EQ(Manager()->weaponInfo->_weaponType, Config().convertRifleToWeaponType.at(rifle));
    }
    // An unknown name must leave the current weapon in hand. The loop above equipped the
    // dictionary's names in order, so the one still held is its last entry, which rbegin() gives.
    Manager()->EquipWeapon("no such gun");
    EXPECT_EQ(Manager()->GetCurrentWeapon()->weaponName, Config().rifleNameDict.rbegin()->second);
}

TEST_F(PlayerFlowTest, JoystickWalksAtWalkSpeedAndDiagonalsAtSevenTenthsPerAxis) {
    struct Case {
        float dx, dy;  // finger offset from the stick's centre, pixels
        bool diagonal;
    } cases[] = {{100.f, 0.f, false},
                 {0.f, 100.f, false},
                 {0.f, -100.f, false},
                 {70.f, 70.f, true},
                 {-60.f, 80.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        driver_.FingerDown(5, 200.f, Y(200.f));
        driver_.Step();
        driver_.FingerMove(5, 200.f + c.dx, Y(200.f + c.dy));
        driver_.Step(2);
        // The expected path uses the axes the stick really reports, so the check does not depend
        // on how many pixels make a full deflection. They are read after two frames, once the drag
        // has reached the stick.
        const glm::vec2 axes = stick_->axes();
        const glm::vec3 start = player_->transform()->position();
        driver_.Step(60);
        const glm::vec3 moved = player_->transform()->position() - start;
        // A diagonal is scaled on each axis on top of the stick's own values. With axes of 0.7 and
        // 0.7, each axis moves at 0.7 * 0.7071, about 0.495 of the walk speed; a straight push of
        // 1 moves at the full walk speed.
        const float f = c.diagonal ? 0.7071f : 1.f;
        const float walk = Config().walkSpeed;
        EXPECT_NEAR(moved.x, axes.x * f * walk, 0.05f);
        EXPECT_NEAR(moved.z, axes.y * f * walk, 0.05f);
        EXPECT_NEAR(moved.y, 0.f, 0.02f) << "stays on the ground";
        // Lifting the finger and stepping twice lets the stick return to rest, so the next case
        // starts from a standing player.
        driver_.FingerUp(5, 200.f + c.dx, Y(200.f + c.dy));
        driver_.Step(2);
    }
}

TEST_F(PlayerFlowTest, JumpLeavesTheGroundOnceAndLandsAgain) {
    Fps()->OnJump();
    driver_.Step(5);
    EXPECT_GT(player_->transform()->position().y, 0.2f);
    EXPECT_TRUE(player_->isJump) << "rewritten as not grounded";
    // With the five frames above this makes a little over a second, enough for the jump to end on
    // the ground.
    driver_.Step(60);
    EXPECT_NEAR(player_->transform()->position().y, 0.f, 0.05f);
    EXPECT_FALSE(player_->isJump);
}

TEST_F(PlayerFlowTest, HoldingFireEmptiesTheMagazineAtTheCoolDownAndReloadsOnce) {
    Swap(WeaponType::MP7);
    const int full = TableAmmo(WeaponType::MP7);
    ASSERT_EQ(Gun()->ammo, full);
    const float coolDown = Manager()->GetCurrentWeapon()->attackFrequency;
    Recorder& rec = NewRecorder();
    // Half a second of fire: one shot per cool-down (the frame after each cool-down ends).
    HoldFire(30);
    // The first shot needs no wait, hence the + 1. With a cool-down of 0.12 s, 0.5 / 0.12 is 4.17,
    // cut to 4, so 5 shots are expected. The tolerance of one covers shots that slip to the next
    // frame boundary.
    const int expected = int(0.5f / coolDown) + 1;
    EXPECT_NEAR(rec.shots, expected, 1);
    EXPECT_EQ(Gun()->ammo, full - rec.shots);
    EXPECT_EQ(rec.lastAmmo, Gun()->ammo);

    // With 30 rounds and 0.12 s this is about 246 frames. The hold must outlast the magazine but
    // end before the reload does: a finished reload would let more rounds out, and the shot count
    // would pass the magazine size.
    HoldFire(int(full * coolDown * 60.f) + 30);  // long enough to empty it and keep pressing
    EXPECT_EQ(rec.shots, full);
    EXPECT_EQ(rec.lastAmmo, 0) << "the last shot reports 0";
    // Several presses meet the empty magazine, yet the reload starts once; pressing on during a
    // reload must not restart it.
    EXPECT_GT(driver_.LogCount("Empty ammo!!!"), 5u);
    EXPECT_EQ(driver_.LogCount("Reload!"), 1u);
    EXPECT_TRUE(player_->isReloading());

    // The reload clip ends in its event: full magazine, ReloaDoneEvent, reload state over.
    ASSERT_TRUE(driver_.StepUntil([&] { return rec.reloads == 1; }, 180));
    EXPECT_EQ(Gun()->ammo, full);
    EXPECT_FALSE(player_->isReloading());
    EXPECT_TRUE(driver_.LogContains("Reload done!"));
    EXPECT_TRUE(driver_.LogContains("WeaponType:MP7"));
    // One more shot shows that the end of the reload frees the trigger, not just that the count
    // was refilled.
    HoldFire(1);
    EXPECT_EQ(rec.shots, full + 1);
}

TEST_F(PlayerFlowTest, ReloadButtonOnlyWithAMagazineNotFullAndFireWaitsForIt) {
    Swap(WeaponType::AK47);
    player_->ReloadNotEmptyBullet();
    EXPECT_FALSE(player_->isReloading()) << "full magazine";
    EXPECT_EQ(driver_.LogCount("Reload!"), 0u);

    Recorder& rec = NewRecorder();
    // One spent round is what turns the refused reload above into an allowed one. It also leaves
    // the magazine far from empty, which Reload() needs in order to refuse.
    HoldFire(1);
    ASSERT_EQ(rec.shots, 1);
    player_->Reload();
    EXPECT_FALSE(player_->isReloading()) << "Reload() only for an empty magazine";
    player_->ReloadNotEmptyBullet();
    EXPECT_TRUE(player_->isReloading());
    HoldFire(20);
    EXPECT_EQ(rec.shots, 1) << "no fire while reloading, bullets or not";
    ASSERT_TRUE(driver_.StepUntil([&] { return rec.reloads == 1; }, 180));
    EXPECT_EQ(Gun()->ammo, TableAmmo(WeaponType::AK47));
}

TEST_F(PlayerFlowTest, SwappingDuringAReloadCancelsItAndKeepsTheOldCount) {
    Swap(WeaponType::PistolBase);
    Recorder& rec = NewRecorder();
    // Setting the count directly saves firing the magazine off; the next fire request then finds
    // it empty and starts the reload.
    Gun()->ammo = 0;
    HoldFire(1);
    ASSERT_TRUE(player_->isReloading());
    Swap(WeaponType::AK47);
    EXPECT_FALSE(player_->isReloading());
    EXPECT_TRUE(driver_.LogContains("AK47"));
    // 180 frames is the limit the other tests give a reload to finish, so one that had survived
    // the swap would show up here.
    driver_.Step(180);
    EXPECT_EQ(rec.reloads, 0) << "the cancelled reload never completes";
    Swap(WeaponType::PistolBase);
    // Each weapon keeps its own count across swaps, so the pistol comes back as empty as it was
    // left.
    EXPECT_EQ(Gun()->ammo, 0);
    HoldFire(1);
    EXPECT_TRUE(player_->isReloading()) << "a new reload starts";
}

TEST_F(PlayerFlowTest, KnifeAndGrenadeReloadEndRaisesNothingButEndsTheReloadState) {
    Swap(WeaponType::KnifeBase);
    Recorder& rec = NewRecorder();
    // Calls the handler that the reload clip's event would reach, without playing a clip. The
    // knife has no magazine to fill, so no event may go out.
    player_->weaponAnimation->OnReloadDone();
    EXPECT_EQ(rec.reloads, 0);
    EXPECT_TRUE(driver_.LogContains("Reload done!"));
    EXPECT_FALSE(player_->isReloading());
}

TEST_F(PlayerFlowTest, ReloadEndWithoutATableRowKeepsTheMagazineAndEndsTheReload) {
    Swap(WeaponType::MP7);
    Gun()->ammo = 0;
    HoldFire(1);
    ASSERT_TRUE(player_->isReloading());
    Recorder& rec = NewRecorder();
    // Cutting the table to this size keeps indices 0 to MP7 - 1, which makes MP7's own row the
    // first one missing. It happens after the swap and the start of the reload, so the end of the
    // reload is the step that meets the gap.
    game::GameManager::Instance()->RawWeaponDataData.rawWeaponDatas.resize(size_t(WeaponType::MP7));
    player_->weaponAnimation->OnReloadDone();
    EXPECT_EQ(Gun()->ammo, 0);
    EXPECT_EQ(rec.reloads, 0);
    EXPECT_FALSE(player_->isReloading());
    EXPECT_TRUE(driver_.LogContains("no weapon table row for MP7"));
}

TEST_F(PlayerFlowTest, ShieldTakesDoubleWeightThenHealthTakesTheHits) {
    game::vHealthControllerOverride* h = Health();
    ASSERT_EQ(h->currentShield(), 100.f);
    // Running totals that are never reset, so each row of the table below states the sums so far
    // and not what its own hit added.
    int healthHits = 0, shieldHits = 0, starts = 0;
    h->onReceiveDamage.AddListener([&](const platform::vDamage&) { ++healthHits; });
    h->onStartReceiveDamage.AddListener([&](const platform::vDamage&) { ++starts; });
    h->onReceiveDamageShied().AddListener([&](const platform::vDamage&) { ++shieldHits; });
    struct Step {
        float hit, shield, health;
        bool hasShield;
        int shieldHits, healthHits, starts;
    } steps[] = {
        {0.f, 100.f, 100.f, true, 0, 0, 0},  // a hit of 0 on the shield: nothing
        {30.f, 40.f, 100.f, true, 1, 0, 0},
        {30.f, 0.f, 100.f, false, 2, 0, 0},  // the excess is lost
        {0.f, 0.f, 100.f, false, 2, 0, 1},   // a hit of 0 on health: start notification only
        {30.f, 0.f, 70.f, false, 2, 1, 2},
    };
    // The shield loses twice the hit: 100 - 2 * 30 = 40. The second hit would take 60, so the
    // shield stops at 0 and the remaining 20 does not pass to health. The next hit of 30 takes
    // health from 100 to 70 at single weight.
    for (const Step& s : steps) {
        const platform::vDamage d = Hit(s.hit);
        h->TakeDamage(&d);
        SCOPED_TRACE(s.hit);
        EXPECT_EQ(h->currentShield(), s.shield);
        EXPECT_EQ(h->currentHealth(), s.health);
        EXPECT_EQ(player_->hasShield, s.hasShield);
        EXPECT_EQ(shieldHits, s.shieldHits);
        EXPECT_EQ(healthHits, s.healthHits);
        EXPECT_EQ(starts, s.starts);
    }
    // A null hit must be ignored; the health of 70 checked below covers this call as well as the
    // immortal one.
    h->TakeDamage(nullptr);
    // The shield is already at 0 here, so nothing but this flag stands between the hit of 500 and
    // health.
    h->isImmortal = true;
    const platform::vDamage big = Hit(500.f);
    h->TakeDamage(&big);
    EXPECT_EQ(h->currentHealth(), 70.f) << "immortal";
    player_->ReFillFullHp();
    EXPECT_EQ(h->currentShield(), 100.f);
    EXPECT_EQ(h->currentHealth(), 100.f);
}

TEST_F(PlayerFlowTest, HitsInPreGameChangeNothingAndLookAndWalkStop) {
    // The same hit and finger drags would have an effect in play; the game state alone has to stop
    // them.
    gc_->SetGameState(game::GameState::PreGame);
    const platform::vDamage d = Hit(30.f);
    Health()->TakeDamage(&d);
    EXPECT_EQ(Health()->currentShield(), 100.f);
    EXPECT_EQ(Health()->currentHealth(), 100.f);
    driver_.FingerDown(5, 200.f, Y(200.f));
    driver_.FingerDown(6, 900.f, Y(400.f));
    driver_.Step();
    driver_.FingerMove(5, 300.f, Y(200.f));
    driver_.FingerMove(6, 1000.f, Y(500.f));
    // Taken after the drags are sent but before a frame handles them, so movement or turning in
    // any of the 30 frames would show. The comparison is exact, with no tolerance for drift.
    const glm::vec3 pos = player_->transform()->position();
    const glm::quat rot = player_->transform()->rotation();
    driver_.Step(30);
    EXPECT_EQ(player_->transform()->position(), pos);
    EXPECT_EQ(player_->transform()->rotation(), rot);
}

TEST_F(PlayerFlowTest, DeathByDamageFramesTheBodyDeathByTheBombKeepsTheCamera) {
    game::CameraController* cc = AddCameraRig();
    platform::GameObject* vcam = cc->virtualCamera->gameObject();
    driver_.Step();

    for (bool bomb : {false, true}) {
        SCOPED_TRACE(bomb ? "bomb" : "damage");
        if (bomb) {
            player_->OnDead(true);
        } else {
            // With the shield up it would take the whole hit and its excess would be lost, so the
            // player would survive 200 damage.
            player_->hasShield = false;
            const platform::vDamage d = Hit(200.f);
            Health()->TakeDamage(&d);  // the health controller's death notification
        }
        EXPECT_TRUE(driver_.LogContains("OnDead"));
        EXPECT_FALSE(player_->collider->enabled());
        EXPECT_FALSE(player_->armsWeapon->activeSelf());
        EXPECT_FALSE(player_->gunAimGo->activeSelf());
        EXPECT_TRUE(player_->policeMesh->activeSelf());
        // Death by damage switches to the outside camera that follows the body, while the bomb
        // leaves the view where it is.
        EXPECT_EQ(vcam->activeSelf(), !bomb);
        if (!bomb) {
            EXPECT_EQ(cc->virtualCamera->follow.Get(), player_->centerTrans.Get());
        }

        // Revive: full magazine, shield and health, first person again.
        Swap(WeaponType::AK47);
        // A partly used magazine, so that the full count after the revive proves a refill.
        Gun()->ammo = 3;
        player_->OnRevive();
        EXPECT_EQ(Gun()->ammo, TableAmmo(WeaponType::AK47));
        EXPECT_TRUE(player_->hasShield);
        EXPECT_EQ(Health()->currentShield(), 100.f);
        EXPECT_EQ(Health()->currentHealth(), 100.f);
        EXPECT_FALSE(Health()->isDead());
        EXPECT_FALSE(vcam->activeSelf());
        EXPECT_TRUE(player_->armsWeapon->activeSelf());
        EXPECT_FALSE(player_->policeMesh->activeSelf());
        EXPECT_TRUE(player_->collider->enabled());
        EXPECT_EQ(gc_->GetGameState(), game::GameState::InGame);
        // The second pass looks for the same OnDead line, and the one from the first pass would
        // satisfy it.
        driver_.ClearLog();
    }
}

TEST_F(PlayerFlowTest, VictoryRoutineRunsItsStepsOnTime) {
    Recorder& counter = NewRecorder();
    player_->OnWin();
    EXPECT_EQ(gc_->GetGameState(), game::GameState::PreGame);
    EXPECT_EQ(counter.wins, 1);
    EXPECT_FALSE(player_->gunAimGo->activeSelf());
    // The change to the outside view is due at 1.2 s. The checks fall at 1.1 s (not yet), 1.25 s
    // (view changed, first confetti) and 1.5 s (second confetti, due at 1.4 s), so each step is
    // caught between two readings.
    driver_.StepSeconds(1.1f);  // 0.2 s + 1 s not yet over
    EXPECT_TRUE(player_->armsWeapon->activeSelf());
    EXPECT_FALSE(player_->policeMesh->activeSelf());
    driver_.StepSeconds(0.15f);
    EXPECT_FALSE(player_->armsWeapon->activeSelf());
    EXPECT_TRUE(player_->policeMesh->activeSelf());
    EXPECT_TRUE(player_->confetitFx[0]->activeSelf());
    EXPECT_FALSE(player_->confetitFx[1]->activeSelf()) << "one every 0.2 s";
    driver_.StepSeconds(0.25f);
    EXPECT_TRUE(player_->confetitFx[1]->activeSelf());
    const platform::vDamage d = Hit(30.f);
    Health()->TakeDamage(&d);
    EXPECT_EQ(Health()->currentShield(), 100.f) << "hits after victory change nothing";
}

TEST_F(PlayerFlowTest, GrenadeFliesTwiceAsFastWhileMovingForwardExplodesAndShakes) {
    // A target near the landing point and one far away.
    auto target = [](const char* name, glm::vec3 at) {
        platform::GameObject* go = platform::GameObject::Create(name);
        go->transform()->SetPosition(at);
        // The capsule gives the blast a body to find, raised one metre so that it is not centred
        // on the ground.
        auto* cap = go->AddComponent<platform::CapsuleCollider>();
        cap->SetCenter({0.f, 1.f, 0.f});
        return go->AddComponent<platform::vHealthController>();
    };
    platform::vHealthController* near = target("Near", {0.f, 0.f, 6.f});
    platform::vHealthController* far = target("Far", {0.f, 0.f, 40.f});
    driver_.Step();

    // One grenade for each of the two measured throws, which leaves none for the last fire
    // request.
    Profile()->GrenadeCount = 2;
    Swap(WeaponType::Grenade);
    // Throws one grenade and returns its horizontal speed one frame later. The vertical part is
    // left out because gravity changes it and walking does not add to it. If no grenade appeared
    // it records a failure and returns 0 instead of reading an empty list.
    auto throwSpeed = [&] {
        player_->OnAttack();
        driver_.Step();
        auto grenades = platform::FindObjectsOfType<game::Grenade>();
        EXPECT_FALSE(grenades.empty());
        if (grenades.empty()) return 0.f;
        const glm::vec3 v = grenades.back()->rigibody->velocity();
        return glm::length(glm::vec2(v.x, v.z));
    };
    const float standing = throwSpeed();
    EXPECT_EQ(Profile()->GrenadeCount, 1);
    // Without this wait the cool-down could refuse the second throw, and the first grenade would
    // still be in the list that throwSpeed reads.
    driver_.Step(200);  // fuse burnt, its shake and the cool-down over
    EXPECT_LT(near->currentHealth(), float(near->maxHealth)) << "inside the radius";
    EXPECT_EQ(far->currentHealth(), float(far->maxHealth)) << "outside the radius";
    EXPECT_TRUE(platform::FindObjectsOfType<game::Grenade>().empty()) << "removed by the blast";

    driver_.FingerDown(5, 200.f, Y(200.f));
    driver_.Step();
    driver_.FingerMove(5, 200.f, Y(300.f));
    // The stick must already be pushed forward when the throw happens, as the grenade's speed
    // depends on the movement at that moment.
    driver_.Step(2);
    const float moving = throwSpeed();
    EXPECT_NEAR(moving, 2.f * standing, 0.5f);
    EXPECT_EQ(Profile()->GrenadeCount, 0);
    driver_.FingerUp(5, 200.f, Y(300.f));
    auto* shake = player_->cameraShake.Get();
    bool shook = false;
    // The shake is brief and its offset changes from frame to frame, so each frame is inspected,
    // for up to 2.5 s, instead of one chosen moment.
    for (int i = 0; i < 150 && !shook; ++i) {
        driver_.Step();
        shook = shake->transform()->localPosition() != glm::vec3(0.f);
    }
    EXPECT_TRUE(shook) << "an explosion this close shakes the camera";

    // Lets the throw's cool-down pass, so that a missing grenade is down to the empty count and
    // not to a request that came too early.
    driver_.Step(100);
    HoldFire(1);
    EXPECT_TRUE(platform::FindObjectsOfType<game::Grenade>().empty())
        << "no grenade left: the fire request only flashes the counter";
}

}  // namespace

namespace {

// Pictures of first person, death and victory on the test map, for looking at by eye.
TEST_F(PlayerFlowTest, ScreenshotsOnRequest) {
    const char* folder = std::getenv("BP_PLAYER_SHOTS");
    if (!folder) GTEST_SKIP() << "set BP_PLAYER_SHOTS to a folder to get the pictures";
    platform::Window window;
    // A machine that cannot open the surface skips the pictures and does not fail.
    if (!window.Open({.width = 1280, .height = 720, .offscreen = true, .vsync = false}))
        GTEST_SKIP() << "no off-screen GL surface";
    platform::Renderer renderer(&window);
    engine_.AddSystem(&renderer);
    // The ground, wall and sun are here to be seen. The wall is 3 m high and centred at 1.5 m, so
    // it stands on the ground 8 m in front of the starting point.
    platform::GameObject* ground = platform::GameObject::Create("GroundMesh");
    ground->AddComponent<platform::MeshRenderer>(
        platform::Mesh::Plane({60.f, 60.f}), platform::Material::Create({0.6f, 0.58f, 0.5f, 1.f}));
    platform::GameObject* wall = platform::GameObject::Create("Wall");
    wall->transform()->SetPosition({0.f, 1.5f, 8.f});
    wall->AddComponent<platform::MeshRenderer>(
        platform::Mesh::Box({6.f, 3.f, 0.5f}),
        platform::Material::Create({0.3f, 0.35f, 0.5f, 1.f}));
    platform::GameObject* sun = platform::GameObject::Create("Sun");
    sun->AddComponent<platform::Light>();
    sun->transform()->SetForward(glm::normalize(glm::vec3(0.3f, -1.f, 0.6f)));
    // The death picture needs the rig, whose virtual camera shows the body from outside.
    AddCameraRig();
    const std::string base = std::string(folder) + "/player_";

    for (WeaponType t : {WeaponType::AK47, WeaponType::AWM, WeaponType::KnifeBase}) {
        Swap(t);
        driver_.Step(30);
        EXPECT_TRUE(renderer.SaveScreenshot(base + std::string(game::EnumName(t)) + ".png"));
    }
    Swap(WeaponType::AK47);
    player_->ReloadNotEmptyBullet();
    HoldFire(1);
    driver_.Step(40);
    EXPECT_TRUE(renderer.SaveScreenshot(base + "reload.png"));
    player_->OnDead(false);
    driver_.Step(60);
    EXPECT_TRUE(renderer.SaveScreenshot(base + "dead.png"));
    // Brings the player back into play before the victory starts, so the win picture does not
    // begin from the dead state.
    player_->OnRevive();
    player_->OnWin();
    // Well past the 1.2 s at which victory changes to the outside view, with confetti already
    // started.
    driver_.StepSeconds(3.f);
    EXPECT_TRUE(renderer.SaveScreenshot(base + "win.png"));
    // The renderer is a local object and the engine belongs to the fixture, which outlives this
    // function. Left in place, the engine would hold a pointer to a destroyed system during
    // tear-down.
    engine_.RemoveSystem(&renderer);
}

}  // namespace
