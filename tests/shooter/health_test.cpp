/*
 * Checks how a health controller turns hits into health changes and notifications, and how the
 * notification type copes with a listener that removes itself. The controller tests build a body
 * on the headless engine and step the driver so that start fills its health. Where notifications
 * matter, counting listeners are attached after that step and hits are fed in through Hit. The
 * counters and the health are then compared, so a case covers both what changed and what was
 * announced.
 */
#include <cmath>
#include <limits>

#include "shooter_fixture.h"

using namespace platform;

namespace {

struct Counts {
    int start = 0, damage = 0, dead = 0;
    // Starts at a value that no hit here carries, so a death that was not reported cannot pass for
    // one.
    float lastDeadValue = -1.f;
};

// The listeners hold c by reference and stay attached, so c must outlive the last hit on h.
void Count(vHealthController& h, Counts& c) {
    h.onStartReceiveDamage.AddListener([&c](const vDamage&) { ++c.start; });
    h.onReceiveDamage.AddListener([&c](const vDamage&) { ++c.damage; });
    h.onDead.AddListener([&c](const vDamage& d) {
        ++c.dead;
        c.lastDeadValue = d.damageValue;
    });
}

TEST_F(ShooterTest, TakeDamageAppliesHitsAndRaisesItsNotifications) {
    struct Case {
        const char* name;
        float startHealth;
        float hit;
        bool immortal;
        float health;
        int start, damage, dead;
    };
    // The zero hit still announces its start but no received damage. The lethal hit computes 20 -
    // 50 = -30 and is held at 0. An immortal body reports the damage although its health stays at
    // 100.
    const Case cases[] = {
        {"plain hit", 100, 30, false, 70, 1, 1, 0},
        {"zero hit", 100, 0, false, 100, 1, 0, 0},
        {"lethal hit clamps at 0", 20, 50, false, 0, 1, 1, 1},
        {"exact lethal hit", 20, 20, false, 0, 1, 1, 1},
        {"immortal keeps health", 100, 30, true, 100, 1, 1, 0},
        {"fractional hit", 100, 12.5f, false, 87.5f, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* h = GameObject::Create("Body")->AddComponent<vHealthController>();
        driver->Step();  // Start fills health
        EXPECT_FLOAT_EQ(h->currentHealth(), 100.f);
        h->SetHealth(c.startHealth);
        h->isImmortal = c.immortal;
        Counts n;
        Count(*h, n);
        const vDamage d = Hit(c.hit);
        h->TakeDamage(&d);
        EXPECT_FLOAT_EQ(h->currentHealth(), c.health);
        EXPECT_EQ(n.start, c.start);
        EXPECT_EQ(n.damage, c.damage);
        EXPECT_EQ(n.dead, c.dead);
        EXPECT_EQ(h->isDead(), c.dead == 1);
        DestroyImmediate(h->gameObject());
    }
}

TEST_F(ShooterTest, DeathIsRaisedOnceUntilHealthIsRaisedAgain) {
    auto* h = GameObject::Create("Body")->AddComponent<vHealthController>();
    // Must come before the step, since the start fill takes its amount from the maximum.
    h->maxHealth = 50;
    driver->Step();
    Counts n;
    Count(*h, n);
    const vDamage kill = Hit(80.f);
    h->TakeDamage(&kill);
    // Hitting a dead body still raises the start notification, hence 2 starts, but neither this
    // hit nor setting 0 reports a second death.
    h->TakeDamage(&kill);
    h->SetCurrentHealth(0.f);
    EXPECT_EQ(n.dead, 1);
    EXPECT_FLOAT_EQ(n.lastDeadValue, 80.f);  // the record of the killing hit
    EXPECT_EQ(n.start, 2);
    // Revive through set-health: alive again, and the next death is reported again.
    h->SetHealth(float(h->maxHealth));
    EXPECT_FALSE(h->isDead());
    EXPECT_FLOAT_EQ(h->currentHealth(), 50.f);
    h->SetHealth(500.f);  // clamped to the maximum
    EXPECT_FLOAT_EQ(h->currentHealth(), 50.f);
    h->TakeDamage(&kill);
    EXPECT_EQ(n.dead, 2);
    h->ResetHealth();
    EXPECT_FALSE(h->isDead());
    EXPECT_FLOAT_EQ(h->currentHealth(), 50.f);
}

TEST_F(ShooterTest, BadHitsAndValuesLeaveHealthAlone) {
    auto* h = GameObject::Create("Body")->AddComponent<vHealthController>();
    driver->Step();
    Counts n;
    Count(*h, n);
    h->TakeDamage(nullptr);
    // Null is turned away before the start notification.
    EXPECT_EQ(n.start, 0);
    // A non-finite value would leave health unreadable (never dead, never hurt again).
    const vDamage nan = Hit(std::numeric_limits<float>::quiet_NaN());
    h->TakeDamage(&nan);
    h->SetCurrentHealth(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(h->currentHealth(), 100.f);
    EXPECT_TRUE(driver->LogContains("non-finite health"));
    const vDamage d = Hit(10.f);
    h->TakeDamage(&d);
    EXPECT_FLOAT_EQ(h->currentHealth(), 90.f);
}

TEST_F(ShooterTest, FillHealthOnStartIsOptional) {
    auto* filled = GameObject::Create("A")->AddComponent<vHealthController>();
    auto* kept = GameObject::Create("B")->AddComponent<vHealthController>();
    filled->maxHealth = kept->maxHealth = 80;
    kept->fillHealthOnStart = false;
    // Set before start runs; with the fill off, 30 has to survive the step.
    kept->SetCurrentHealth(30.f);
    driver->Step();
    EXPECT_FLOAT_EQ(filled->currentHealth(), 80.f);
    EXPECT_FLOAT_EQ(kept->currentHealth(), 30.f);
}

TEST_F(ShooterTest, ListenersMayRemoveThemselvesDuringTheCall) {
    Notification<> n;
    int a = 0, b = 0;
    int token = 0;
    // The token is known once AddListener returns, so the listener captures the variable by
    // reference and reads it at call time.
    token = n.AddListener([&] {
        ++a;
        n.RemoveListener(token);
    });
    n.AddListener([&] { ++b; });
    // The first call must still reach the second listener after the first removes itself, giving a
    // = 1 and b = 2 after two calls.
    n.Invoke();
    n.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // A copy (a cloned component) does not call into the original's listeners.
    Notification<> copy(n);
    EXPECT_EQ(copy.listenerCount(), 0);
}

}  // namespace
