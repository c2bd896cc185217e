/*
 * Builds enemies from their templates in the booted gameplay scene, against a bare collider that
 * plays the player, and checks how they shoot, throw, take damage and die. SetUp boots the scene
 * and places ground and target; Make then builds an enemy, hands it the target and the table
 * values, and runs one frame. Several tests switch the AI component off and call its methods
 * directly, so that the shots and throws are only the ones the test asks for. The others follow
 * what a fight leaves on screen, damage numbers and effects, which return to a pool and have to
 * come out of it reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/event_manager.h"
#include "core/fast_pool_manager.h"
#include "flow_fixture.h"
#include "game/flow/services/effect.h"
#include "game/flow/services/game_manager.h"
#include "game/missions/enemy_ai.h"
#include "game/missions/enemy_templates.h"
#include "game/missions/mission_effects.h"
#include "platform/audio/audio_mixer.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/render/particle_system.h"
#include "platform/render/world_text.h"
#include "platform/shooter/v_explosive.h"

namespace {

using Korvex::Core::Runtime::EventManager::EnemyDeadEvent;
using Korvex::Core::Runtime::EventManager::EventManager;
using platform::GameObject;

// Counts the deaths reported on the bus while it is active.
class DeathCounter : public platform::Component {
  public:
    int deaths = 0;
    void OnEnable() override {
        EventManager::Instance().AddListener<&DeathCounter::OnDeadEvent>(this);
    }
    // The bus was given this object's pointer, so the listener has to come off before the
    // component goes away.
    void OnDisable() override {
        EventManager::Instance().RemoveListener<&DeathCounter::OnDeadEvent>(this);
    }
    void OnDeadEvent(const EnemyDeadEvent&) { ++deaths; }
};

// One enemy built from its template in the gameplay scene, with a stand-in player to fight.
class EnemyTest : public flow_test::FlowFixture {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps Google Test from running the test body, so tests can rely
        // on the scene and target_ being there.
        ASSERT_TRUE(ok_);
        ASSERT_NE(Boot(), nullptr);
        // The menu's app-open ad holds the game's clock while it shows.
        CloseAds();
        driver_.Step();
        // Ground under both, so shots that miss land somewhere.
        GameObject* ground = GameObject::Create("TestGround");
        auto* box = ground->AddComponent<platform::BoxCollider>();
        // With a thickness of 0.2 and the centre at -0.1, the top face lies at y = 0, level with
        // the target's feet.
        box->SetSize({60.f, 0.2f, 60.f});
        box->SetCenter({0.f, -0.1f, 0.f});
        target_ = GameObject::Create("TestPlayer");
        target_->SetTag("Player");
        target_->transform()->SetPosition({5.f, 0.f, 0.f});
        auto* cc = target_->AddComponent<platform::CharacterController>();
        cc->SetHeight(1.8f);
        cc->SetRadius(0.4f);
        // Half the height of 1.8, which puts the bottom of the capsule at the object's own
        // position.
        cc->SetCenter({0.f, 0.9f, 0.f});
    }

    // next_ gives each enemy of a test its own index. Target and table values are set before the
    // frame is stepped, so that frame already sees them. The position stays at the MapEnemy
    // default, so a test that needs two enemies apart has to move one.
    game::EnemyAI* Make(game::EnemyType type, int level = 0) {
        game::MapEnemy e;
        e.type = type;
        e.level = level;
        GameObject* go = game::EnemyTemplates::Build(e, next_++, nullptr);
        auto* ai = go->GetComponent<game::EnemyAI>();
        ai->SetTarget(target_->transform());
        ai->SetInfo();
        driver_.Step();
        return ai;
    }

    GameObject* target_ = nullptr;
    int next_ = 0;
};

TEST_F(EnemyTest, AimedShareOfShotsFollowsPercentShotTarget) {
    // Only the two ends are tried, as they leave nothing to chance: 20 hits out of 20, or none.
    for (float percent : {100.f, 0.f}) {
        // The cast is unchecked, so it may be used only for types whose enemy is an EnemyShooter.
        auto* shooter = static_cast<game::EnemyShooter*>(Make(game::EnemyType::AK47));
        auto* ai = shooter->vControlAIShooterOverride.Get();
        ai->SetEnabled(false);  // no moves of its own: only the shots below
        shooter->percentShotTarget = percent;
        int hits = 0;
        // Hits are counted by the object struck, so a shot that lands on the ground does not
        // count.
        shooter->vShooterWeapon->onHit.AddListener([&](platform::Collider* c, const glm::vec3&) {
            if (c->gameObject() == target_) ++hits;
        });
        const int shots = 20;
        for (int i = 0; i < shots; ++i) {
            ai->CheckCanShot();  // standing: in a burst
            ai->Shot();
            driver_.StepSeconds(0.2f);
        }
        EXPECT_EQ(hits, percent > 0.f ? shots : 0) << "percentShotTarget " << percent;
        // Destroyed at once because the listener refers to hits, which ends with this round, and
        // so that the next shooter has the scene to itself.
        platform::DestroyImmediate(shooter->gameObject());
    }
}

TEST_F(EnemyTest, OnlyAStandingShooterStartsABurstUnlessTheDebugSwitchAllowsIt) {
    auto* shooter = static_cast<game::EnemyShooter*>(Make(game::EnemyType::Pistol));
    auto* ai = shooter->vControlAIShooterOverride.Get();
    ai->SetEnabled(false);
    // With both components off and no frame stepped in the loop, the fields set for a case reach
    // CheckCanShot as written.
    shooter->SetEnabled(false);
    struct Case {
        glm::vec3 input;
        bool debug;
        // Added to the current time to form waitingUntil: a negative value means the pause is
        // over, a positive one that it still runs.
        double waitFromNow;
        bool bursts;
    };
    // A standing shooter bursts even with 10 s of pause left. A moving one needs both the debug
    // switch and a pause that has run out.
    const Case cases[] = {
        {{0.f, 0.f, 0.f}, false, 10.0, true},    // standing
        {{0.f, 0.f, 0.05f}, false, 10.0, true},  // shuffling below 0.1
        {{0.f, 0.f, 1.f}, false, -1.0, false},   // moving, wait over
        {{0.f, 0.f, 1.f}, true, -1.0, true},     // moving, debug, wait over
        {{0.f, 0.f, 1.f}, true, 10.0, false},    // moving, debug, still waiting
    };
    for (const Case& c : cases) {
        const double now = platform::Time::time();
        ai->input = c.input;
        ai->doShotDebug = c.debug;
        // Ends any burst left by the case before, so canShot reflects the decision made in this
        // call.
        ai->shootingUntil = 0.0;
        ai->waitingUntil = now + c.waitFromNow;
        ai->CheckCanShot();
        EXPECT_EQ(ai->canShot, c.bursts) << "input z " << c.input.z << " debug " << c.debug;
        if (c.bursts) {
            EXPECT_GT(ai->waitingUntil, now) << "the pause is pushed out";
        }
    }
}

TEST_F(EnemyTest, ADeathIsReportedOnceWithOneSound) {
    GameObject* listener = GameObject::Create("Listener");
    auto* counter = listener->AddComponent<DeathCounter>();
    game::EnemyAI* knife = Make(game::EnemyType::Knife);
    platform::AudioMixer* mixer = platform::AudioMixer::Current();
    // Taken as a baseline, since other sounds may already be playing.
    const int voices = mixer->VoiceCount();
    platform::vDamage hit;
    hit.damageValue = 5000.f;
    // The first blow is meant to kill; the two that follow strike a dead enemy and must add
    // neither an event nor a sound.
    for (int i = 0; i < 3; ++i) knife->Controller()->TakeDamage(&hit);
    EXPECT_EQ(counter->deaths, 1);
    EXPECT_EQ(mixer->VoiceCount(), voices + 1);
}

TEST_F(EnemyTest, DamageNumberIsTruncatedAndFloatsAboveTheEnemy) {
    game::EnemyAI* enemy = Make(game::EnemyType::Pistol);
    platform::vDamage hit;
    // A fraction of .9 tells cutting from rounding, which would show 13.
    hit.damageValue = 12.9f;
    enemy->Controller()->TakeDamage(&hit);
    // No frame is stepped after the hit: the number has to be there at once, and its height is
    // read before it starts to rise.
    auto numbers = platform::FindObjectsOfType<game::FloatingNumber>();
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->GetComponent<platform::WorldText>()->text, "12");
    EXPECT_FLOAT_EQ(numbers[0]->transform()->position().y, enemy->transform()->position().y + 2.f);
    driver_.StepSeconds(1.2f);
    // The pointer may still be used here because a finished number is switched off, not destroyed.
    EXPECT_FALSE(numbers[0]->gameObject()->activeSelf()) << "back in the pool";
    enemy->Controller()->TakeDamage(&hit);
    EXPECT_EQ(platform::FindObjectsOfType<game::FloatingNumber>().size(), 1u) << "reused";
}

// Hits far quicker than a number rises a line (a fast gun on one enemy): at no frame do two of
// the enemy's numbers overlap, no damage goes missing from what they show, and each number
// fades out before it goes.
TEST_F(EnemyTest, DamageNumbersOfOneEnemyNeverOverlapAddUpAndFade) {
    game::EnemyAI* enemy = Make(game::EnemyType::AK47);
    // Its numbers belong to another owner; they must neither mix with those of the first enemy nor
    // count in its sum.
    game::EnemyAI* other = Make(game::EnemyType::AK47);
    other->transform()->SetPosition({-3.f, 0.f, 2.f});
    // 1 << 20 is 1048576, far more than the 30 hits of 12.9 that the first enemy takes.
    // ResetHealth has to follow, so that the current health takes up the new maximum.
    enemy->Controller()->maxHealth = other->Controller()->maxHealth = 1 << 20;
    enemy->Controller()->ResetHealth();
    other->Controller()->ResetHealth();
    platform::vDamage hit;
    hit.damageValue = 12.9f;
    // What a number showed in the last frame it was up. Its end is noticed only once it is gone,
    // so value and opacity must be kept from before.
    struct Seen {
        int value = 0;
        float alpha = 1.f;
    };
    std::map<game::FloatingNumber*, Seen> showing;  // numbers of `enemy` now up
    int dealt = 0, shown = 0, fadedOut = 0, ended = 0;
    // The hits stop after two of the three seconds; the last second lets the remaining numbers run
    // out, so that showing can end empty.
    for (int frame = 0; frame < 3 * 60; ++frame) {
        if (frame < 2 * 60 && frame % 4 == 0) {  // 15 hits a second for 2 s
            enemy->Controller()->TakeDamage(&hit);
            // Each hit counts with its truncated value, so dealt ends at 30 * 12 = 360.
            dealt += 12;
            if (frame % 16 == 0) other->Controller()->TakeDamage(&hit);
        }
        driver_.Step();
        std::vector<game::FloatingNumber*> up;
        for (auto* n : platform::FindObjectsOfType<game::FloatingNumber>())
            if (n->owner.Get() == enemy) up.push_back(n);
        for (auto it = showing.begin(); it != showing.end();)
            if (std::find(up.begin(), up.end(), it->first) == up.end()) {
                // Only the last value is added, because a number stays up for many frames and may
                // change its value meanwhile. erase returns the next entry, so the iterator is not
                // advanced again.
                shown += it->second.value;
                fadedOut += it->second.alpha < 0.1f;
                ++ended;
                it = showing.erase(it);
            } else {
                ++it;
            }
        for (auto* n : up) {
            auto* t = n->GetComponent<platform::WorldText>();
            showing[n] = {n->value(), t->color[3]};
            for (auto* m : up) {
                if (m == n) continue;
                const float gap =
                    std::abs(n->transform()->position().y - m->transform()->position().y);
                const float room =
                    0.5f * (t->height + m->GetComponent<platform::WorldText>()->height);
                EXPECT_GE(gap, room) << "frame " << frame;
            }
        }
    }
    EXPECT_TRUE(showing.empty());
    EXPECT_EQ(shown, dealt);
    EXPECT_GT(ended, 3) << "a steady stream of numbers, not one";
    EXPECT_EQ(fadedOut, ended);
}

TEST_F(EnemyTest, SetInfoTakesHealthAndDamageFromTheTable) {
    const game::EnemyData& table = game::GameManager::Instance()->EnemyData;
    const game::EnemyInfo* row = table.Find(game::EnemyType::AK47, 0);
    ASSERT_NE(row, nullptr);
    auto* shooter = static_cast<game::EnemyShooter*>(Make(game::EnemyType::AK47));
    EXPECT_EQ(shooter->Controller()->maxHealth, row->Hp);
    EXPECT_EQ(shooter->Controller()->currentHealth(), float(row->Hp));
    const platform::vShooterWeapon* w = shooter->vShooterWeapon.Get();
    EXPECT_EQ(w->maxDamage, row->Damage);
    EXPECT_EQ(w->minDamage, row->Damage / 2);
    // The distances come from the Damage column too: a Damage of 20 gives damages of 20 and 10,
    // and distances of 20 and 10 as well.
    EXPECT_FLOAT_EQ(w->maxDamageDistance, float(row->Damage));
    EXPECT_FLOAT_EQ(w->minDamageDistance, float(row->Damage / 2));
    EXPECT_NE(shooter->Material, nullptr);
    // The loop would pass on an empty list, hence the check that follows it.
    for (auto& r : shooter->skinMesh) EXPECT_EQ(r->material, shooter->Material);
    EXPECT_FALSE(shooter->skinMesh.empty());

    // A level the table does not have is a data error: logged, and the enemy keeps its
    // template health instead of the game stopping.
    game::EnemyAI* stray = Make(game::EnemyType::Knife, 999);
    EXPECT_TRUE(driver_.LogContains("Enemy table has no row for Knife level 999"));
    EXPECT_GT(stray->Controller()->currentHealth(), 0.f);
}

}  // namespace

namespace {

TEST_F(EnemyTest, AReusedEffectStartsFromTheTemplatePose) {
    GameObject* blast = game::MissionEffects::Spawn(game::EffectType::Explosive, glm::vec3(1.f));
    ASSERT_NE(blast, nullptr);
    // Changed on purpose: a spawn that only moved the pooled object would hand it back at twice
    // its size.
    blast->transform()->SetLocalScale(blast->transform()->localScale() * 2.f);
    blast->GetComponent<game::Effect>()->DestroyEffect();
    EXPECT_FALSE(blast->activeSelf());
    GameObject* again = game::MissionEffects::Spawn(game::EffectType::Explosive, glm::vec3(2.f));
    EXPECT_EQ(again, blast) << "taken from the pool";
    EXPECT_EQ(again->transform()->localScale(), glm::vec3(1.f)) << "scales do not compound";
    EXPECT_EQ(again->transform()->position(), glm::vec3(2.f));
}

}  // namespace

namespace {

// The game's effects stop emitting after their play time, let their particles fade and only
// then go back to their template's pool, which hands them out again.
TEST_F(EnemyTest, EffectsFadeBeforeTheyReturnToTheirPool) {
    using Korvex::Core::Runtime::Pool::FastPoolManager;
    GameObject* blast = game::MissionEffects::Spawn(game::EffectType::Explosive, glm::vec3(0.f));
    ASSERT_NE(blast, nullptr);
    auto* fx = blast->GetComponent<game::Effect>();
    ASSERT_NE(fx, nullptr);
    // A precondition rather than a result: the timing below is for an effect that lets its
    // particles fade.
    ASSERT_FALSE(fx->clearParticle);
    auto* pool = FastPoolManager::GetPool(platform::Resources::TryLoad(fx->templateName), true);
    ASSERT_NE(pool, nullptr);
    // Read while the blast is out of the pool, so its return must raise the count by exactly one.
    const int cached = pool->Cached();
    // Emission stops after waitToDestroyTime, and the object goes back waitToStopTime later. The
    // three steps look 0.05 s after the first moment, 0.05 s before the second, and 0.05 s after
    // it.
    driver_.StepSeconds(fx->waitToDestroyTime + 0.05f);
    platform::ParticleSystem* ps = fx->particleSystem.Get();
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->isPlaying()) << "stopped emitting";
    EXPECT_TRUE(blast->activeSelf());
    EXPECT_TRUE(ps->IsAlive()) << "its particles are still fading";
    driver_.StepSeconds(fx->waitToStopTime - 0.1f);
    EXPECT_TRUE(blast->activeSelf());
    driver_.StepSeconds(0.1f);
    EXPECT_FALSE(blast->activeSelf());
    EXPECT_EQ(pool->Cached(), cached + 1) << "back in its pool";
    EXPECT_EQ(game::MissionEffects::Spawn(game::EffectType::Explosive, glm::vec3(1.f)), blast);
}

TEST_F(EnemyTest, TheThrowerLobsAGrenadeWithItsTableDamageAndItsSoundFollows) {
    const game::EnemyInfo* row =
        game::GameManager::Instance()->EnemyData.Find(game::EnemyType::Grenade, 0);
    ASSERT_NE(row, nullptr);
    game::EnemyAI* thrower = Make(game::EnemyType::Grenade);
    auto* ai = static_cast<platform::vControlAICombat*>(thrower->Controller());
    // Keeps the enemy from throwing by itself, so the one grenade found below comes from the
    // Attack call.
    ai->SetEnabled(false);
    platform::AudioMixer* mixer = platform::AudioMixer::Current();
    const int voices = mixer->VoiceCount();
    ai->Attack();
    auto grenades = platform::FindObjectsOfType<platform::vExplosive>();
    ASSERT_EQ(grenades.size(), 1u);
    EXPECT_FLOAT_EQ(grenades[0]->damage, float(row->Damage));
    EXPECT_EQ(mixer->VoiceCount(), voices) << "the throw sound waits its delay";
    // The sound follows about a second after the throw: the count is unchanged right after Attack
    // and one higher 1.05 s on.
    driver_.StepSeconds(1.05f);
    EXPECT_EQ(mixer->VoiceCount(), voices + 1);
    // By now 2.25 s have passed since the throw, enough for the grenade to have gone off.
    driver_.StepSeconds(1.2f);
    EXPECT_GE(game::MissionEffects::ShowingCount("Effect_Grenade"), 1) << "the blast shows";
}

// A clone of an enemy (a copied template) reports its own death, not its original's.
TEST_F(EnemyTest, AClonedEnemyBindsItsOwnController) {
    GameObject* listener = GameObject::Create("Listener");
    auto* counter = listener->AddComponent<DeathCounter>();
    game::EnemyAI* original = Make(game::EnemyType::Knife);
    GameObject* copy = platform::Instantiate(original->gameObject());
    auto* clone = copy->GetComponent<game::EnemyAI>();
    // SetInfo runs on the copy itself, which must then listen to its own controller and not to the
    // one it was copied from.
    clone->SetInfo();
    platform::vDamage hit;
    hit.damageValue = 5000.f;
    clone->Controller()->TakeDamage(&hit);
    // No death would mean that nobody listens to the copy's controller, two that both enemies
    // answered one hit.
    EXPECT_EQ(counter->deaths, 1);
}

}  // namespace
