/*
 * Runs camera shake, the change between menu and follow camera, pooled effects and sound switches
 * inside a live engine, moving it forward with the test driver and then reading the components'
 * state. The camera tests build their few objects by hand, while the sound tests use the flow
 * fixture and instantiate the SoundManager. Components find services such as the GameManager
 * without being handed them, so these have to exist before the calls that use them. Times are
 * counted in frames of 1/60 s, with room left for rounding to whole frames.
 */
#include <glm/gtx/norm.hpp>

#include "core/fast_pool_extensions.h"
#include "core/fast_pool_manager.h"
#include "flow_fixture.h"
#include "game/flow/services/effect.h"
#include "game/flow/services/game_manager.h"
#include "game/flow/services/sound_manager.h"
#include "game/player/camera_controller.h"
#include "game/player/camera_shake.h"
#include "platform/camera_rig/camera_rig_brain.h"
#include "platform/camera_rig/virtual_camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"

namespace {

using game::CameraShake;
using game::WeaponType;
using platform::GameObject;

// The driver takes the engine by reference, so engine_ must be declared first: members are built
// in declaration order and destroyed in reverse.
class CameraTest : public ::testing::Test {
  protected:
    CameraTest() : engine_(flow_test::Quiet()), driver_(engine_) {
        platform::PlayerPrefs::Open("");
    }
    ~CameraTest() override {
        // Shuts down before the preferences close, so objects torn down here still find them open.
        // Logging is switched back on for the tests that follow in the same process.
        engine_.Shutdown();
        platform::Log::SetEnabled(true);
        platform::PlayerPrefs::Close();
    }
    platform::Engine engine_;
    platform::TestDriver driver_;
};

TEST_F(CameraTest, BeginRestartsTheShakeAndTheCameraRestsOnlyAfterTheLastOne) {
    auto* shake = GameObject::Create("Eye")->AddComponent<CameraShake>();
    shake->_time = 0.1f;  // six frames of 1/60 s
    shake->_distance = 0.2f;
    // The shake moves its own transform, and the object was created at the origin, so the local
    // position is the offset itself.
    const auto offset = [&] { return shake->transform()->localPosition(); };
    shake->Begin();
    driver_.Step(3);
    EXPECT_NE(offset(), glm::vec3(0.f));
    EXPECT_LE(glm::length(offset()), 0.2f + 1e-5f);
    shake->Begin();  // restarts the timer mid-shake
    // Three frames had brought the timer to about 0.05, so a smaller value shows that it went back
    // to the start.
    EXPECT_LT(shake->_timer, 0.05f);
    // This makes seven frames since the first Begin, whose shake lasts six, but only four since
    // the second. Had the first end time been kept, the camera would already be at rest.
    driver_.Step(4);  // past the end of the first shake, inside the second
    EXPECT_NE(offset(), glm::vec3(0.f));
    // Eight frames after the second Begin its six are over, and the offset must be exactly zero,
    // with no remainder of the last shake.
    driver_.Step(4);
    EXPECT_EQ(offset(), glm::vec3(0.f));
}

TEST_F(CameraTest, SetInfoTakesTheWeaponsShakeAndKeepsThePreviousOneForAWeaponWithoutAnEntry) {
    auto* gm = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    // The three numbers are duration, distance and delay between shakes. SetInfo is given only a
    // weapon, so it takes the entry from this GameManager.
    gm->gameConfig.weaponShakeDict = {{WeaponType::AK47, {0.3f, 0.05f, 0.02f}}};
    auto* shake = GameObject::Create("Eye")->AddComponent<CameraShake>();
    shake->SetInfo(WeaponType::AK47);
    EXPECT_FLOAT_EQ(shake->_time, 0.3f);
    EXPECT_FLOAT_EQ(shake->_distance, 0.05f);
    EXPECT_FLOAT_EQ(shake->_delayBetweenShakes, 0.02f);
    // This weapon has no entry, and the values of the one before stay in place; they are not
    // zeroed.
    shake->SetInfo(WeaponType::KnifeBase);
    EXPECT_FLOAT_EQ(shake->_time, 0.3f);
    EXPECT_FLOAT_EQ(shake->_distance, 0.05f);
    EXPECT_FLOAT_EQ(shake->_delayBetweenShakes, 0.02f);
}

TEST_F(CameraTest, HomePoseComesBackExactlyAfterAFollowView) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<platform::Camera>();
    // Without a blend the view cuts over at once, so the ten frames below are enough to see the
    // follow view.
    camGo->AddComponent<platform::CameraRigBrain>()->blendTime = 0.f;
    camGo->transform()->SetLocalPosition({1.f, 2.f, -6.f});
    camGo->transform()->SetLocalEulerAngles({12.f, 30.f, 0.f});
    // Read back from the transform, so later checks compare with what it really holds and not with
    // the literals above.
    const glm::vec3 homePos = camGo->transform()->localPosition();
    const glm::vec3 homeRot = camGo->transform()->localEulerAngles();

    GameObject* rig = GameObject::Create("CameraRig");
    auto* controller = rig->AddComponent<game::CameraController>();
    GameObject* vcGo = GameObject::Create("VirtualCamera", rig->transform());
    auto* vc = vcGo->AddComponent<platform::VirtualCamera>();
    // Switched off so that it does not drive the main camera before the follow view is asked for.
    vcGo->SetActive(false);
    controller->mainCam = cam;
    controller->virtualCamera = vc;
    GameObject* target = GameObject::Create("Body");
    target->transform()->SetPosition({20.f, 0.f, 20.f});
    // The controller's references are set after AddComponent, so a frame passes before it is used,
    // with the camera still in its home pose.
    driver_.Step();

    controller->SetTarget(target->transform());
    controller->SetActiveVirtualCamera();
    driver_.Step(10);
    // The target stands about 32 units from the home position, so a camera that follows it ends up
    // well beyond 5.
    EXPECT_GT(glm::distance(camGo->transform()->localPosition(), homePos), 5.f)
        << "the follow camera drove the menu camera";

    // Switched off first, so the check that it is active below shows that SetCameraInHome turns it
    // on.
    camGo->SetActive(false);
    controller->SetCameraInHome();
    EXPECT_FALSE(vcGo->activeSelf());
    EXPECT_EQ(vc->follow.Get(), nullptr);
    EXPECT_EQ(vc->lookAt.Get(), nullptr);
    EXPECT_TRUE(camGo->activeSelf());
    EXPECT_EQ(camGo->transform()->localPosition(), homePos);
    // The position must match exactly, but the angles get a tolerance of about 0.001 degrees for
    // rounding in their conversion.
    EXPECT_LT(glm::distance2(camGo->transform()->localEulerAngles(), homeRot), 1e-6f);
    // A brain that still followed the virtual camera would move the pose away again during these
    // frames.
    driver_.Step(3);
    EXPECT_EQ(camGo->transform()->localPosition(), homePos) << "nothing moves it afterwards";
}

TEST_F(CameraTest, EffectsReturnToTheirPoolAfterTheirPlayTimeAndFadeOut) {
    using Korvex::Core::Runtime::Pool::FastPoolExtensions;
    GameObject::Create("Pools")->AddComponent<Korvex::Core::Runtime::Pool::FastPoolManager>();
    auto* gm = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->objectPool.effects = {"SmokeFx", "GrenadeFx", "ExplosiveFx"};
    // With clearParticle the effect leaves after waitToDestroyTime, 0.4 s. Without it
    // waitToStopTime is added for the fade, which makes 0.9 s.
    struct Case {
        bool clearParticle;
        float returnsAfter;  // seconds after the spawn
    } cases[] = {{true, 0.4f}, {false, 0.4f + 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clearParticle);
        // Each case has its own prefab name, so the second gets a new template and does not reuse
        // the first one's settings.
        const std::string name = c.clearParticle ? "SmokeFx" : "SlowSmokeFx";
        gm->objectPool.effects[0] = name;
        // The factory refers to this round's name and case, so it must not run once the round has
        // ended.
        platform::Resources::RegisterPrefab(name, [&] {
            GameObject* go = GameObject::Create("Smoke");
            auto* fx = go->AddComponent<game::Effect>();
            fx->particleSystem = go->AddComponent<platform::ParticleSystem>();
            fx->clearParticle = c.clearParticle;
            fx->waitToDestroyTime = 0.4f;
            fx->waitToStopTime = 0.5f;
            return go;
        });
        GameObject* source = platform::Resources::Load(name);
        const glm::quat still(1.f, 0.f, 0.f, 0.f);
        GameObject* spawned = FastPoolExtensions::FastInstantiate(source, glm::vec3(1.f), still);
        ASSERT_NE(spawned, nullptr);
        ASSERT_TRUE(spawned->activeSelf());
        const double start = platform::Time::time();
        // Gives up after 120 frames, or 2 s, which is more than twice the longer case.
        ASSERT_TRUE(driver_.StepUntil([&] { return !spawned->activeSelf(); }, 120));
        // The return is noticed only at the end of a frame, so the measured time may be off by one
        // and a half frames, or 0.025 s.
        EXPECT_NEAR(platform::Time::time() - start, c.returnsAfter, 1.5 / 60.0);
        // Back in its template's pool: the next spawn of that template reuses it.
        std::vector<GameObject*> again;
        // The pool may hold other instances as well, so up to eight are drawn. The loop stops as
        // soon as the returned one appears, which leaves it at the back; otherwise the check below
        // sees the wrong object.
        for (int i = 0; i < 8 && (again.empty() || again.back() != spawned); ++i)
            again.push_back(FastPoolExtensions::FastInstantiate(source, glm::vec3(0.f), still));
        EXPECT_EQ(again.back(), spawned);
    }
}

class SoundTest : public flow_test::FlowFixture {
  protected:
    // Steps one frame after creating the manager so that its start-up code has run before a test
    // uses it. Callers check the result for null.
    game::SoundManager* Make() {
        platform::Instantiate("SoundManager");
        driver_.Step();
        return game::SoundManager::Instance();
    }
    static platform::AudioClipPtr Clip(const char* name) {
        return std::make_shared<platform::AudioClip>(name, std::vector<float>(4410, 0.1f));
    }
};

TEST_F(SoundTest, BackgroundTracksFollowTheScreenAndTheGameType) {
    ASSERT_TRUE(ok_);
    game::SoundManager* sm = Make();
    ASSERT_NE(sm, nullptr);
    ASSERT_NE(sm->BGMenu, nullptr);
    for (auto* list : {&sm->BGGamePlay, &sm->BGWin, &sm->BGLose}) {
        ASSERT_EQ(list->size(), 3u);
        for (auto& c : *list) EXPECT_NE(c, nullptr);
    }
    // Named clips replace the loaded ones so that the chosen list and slot can be read from the
    // clip's name. The menu track keeps its own clip.
    sm->BGGamePlay = {Clip("play0"), Clip("play1"), Clip("play2")};
    sm->BGWin = {Clip("win0"), Clip("win1"), Clip("win2")};
    sm->BGLose = {Clip("lose0"), Clip("lose1"), Clip("lose2")};
    auto* gc = GameObject::Create("GameController")->AddComponent<game::GameController>();
    // The game type picks the slot in a list: Main takes 0, Survivor 1 and DeachMatch 2. Menu and
    // in-game tracks loop, while win and lose tracks play once.
    struct Case {
        game::GameType gameType;
        game::BGSoundType track;
        const char* clip;
        bool loop;
    } cases[] = {
        {game::GameType::Main, game::BGSoundType::Menu, "menu", true},
        {game::GameType::Main, game::BGSoundType::InGame, "play0", true},
        {game::GameType::Main, game::BGSoundType::WIn, "win0", false},
        {game::GameType::Main, game::BGSoundType::Lose, "lose0", false},
        {game::GameType::DeachMatch, game::BGSoundType::WIn, "win2", false},
        {game::GameType::Survivor, game::BGSoundType::InGame, "play1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        gc->SetGameType(c.gameType);
        sm->PlayBg(c.track);
        platform::AudioSource* bg = sm->sound_source.Get();
        ASSERT_NE(bg->clip, nullptr);
        // The word menu in the table is only a label for BGMenu, whose real name is used here.
        // Wrapping it in a string compares the text and not two pointers.
        EXPECT_EQ(bg->clip->name(), c.clip == std::string("menu") ? sm->BGMenu->name() : c.clip);
        EXPECT_EQ(bg->loop, c.loop);
        EXPECT_TRUE(bg->isPlaying());
    }
}

TEST_F(SoundTest, EffectsMuteSwitchesAndTheFootstepLoop) {
    ASSERT_TRUE(ok_);
    game::SoundManager* sm = Make();
    ASSERT_NE(sm, nullptr);
    // Every effect key has its synthesized clip.
    EXPECT_EQ(int(sm->musicClicps.size()), game::EnumCount<game::MusicSoundType>());
    platform::AudioMixer* mixer = platform::AudioMixer::Current();
    // Other voices may already be playing, so the checks below count from this number and not from
    // zero.
    const int before = mixer->VoiceCount();
    sm->PlayMusic(game::MusicSoundType::click);
    sm->PlayMusic(game::MusicSoundType::click);
    EXPECT_EQ(mixer->VoiceCount(), before + 2) << "one-shots overlap";
    sm->musicClicps.erase(game::MusicSoundType::reload);
    sm->PlayMusic(game::MusicSoundType::reload);
    EXPECT_EQ(mixer->VoiceCount(), before + 2) << "a key without a clip is silent";

    // Flips the switch and returns the new state, where 1 means muted. The effects switch below
    // works the same way.
    EXPECT_EQ(sm->ChangeBGSound(), 1);
    EXPECT_TRUE(sm->sound_source->mute);
    EXPECT_EQ(sm->ChangeBGSound(), 0);
    EXPECT_FALSE(sm->sound_source->mute);
    // The effects stay off from here until they are switched back on below; the first footstep
    // checks rely on it.
    EXPECT_EQ(sm->ChangeMusicSound(), 1);
    EXPECT_TRUE(sm->music_source->mute);
    // Unlike the Change calls, this pair sets a fixed state and does not flip it.
    sm->MuteBGSound();
    EXPECT_EQ(sm->stateBG, 1);
    sm->UnmuteBGSound();
    EXPECT_EQ(sm->stateBG, 0);
    EXPECT_FALSE(sm->sound_source->mute);

    // Footsteps sound while running, unless the effects are switched off (as they are now).
    platform::AudioSource* steps = sm->footStep_source.Get();
    // The footstep source keeps looping from the start, and PlayFootStep only changes its mute
    // flag. The sound therefore starts and stops without restarting the clip.
    EXPECT_TRUE(steps->isPlaying() && steps->loop && steps->mute);
    sm->PlayFootStep(true);
    EXPECT_TRUE(steps->mute) << "effects off";
    EXPECT_EQ(sm->ChangeMusicSound(), 0);
    sm->PlayFootStep(true);
    EXPECT_FALSE(steps->mute);
    sm->PlayFootStep(false);
    EXPECT_TRUE(steps->mute);
    // Sets up a run that can be heard, so that the mute checked below comes from the switch alone,
    // without another PlayFootStep call.
    sm->PlayFootStep(true);
    EXPECT_EQ(sm->ChangeMusicSound(), 1);
    EXPECT_TRUE(steps->mute) << "switching the effects off silences a run at once";
}

}  // namespace
