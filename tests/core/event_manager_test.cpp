/*
 * Exercises subscribing, unsubscribing and raising on the event bus with subscribers that append a
 * tag to one shared log, so comparing the log shows who was called, in which order and with which
 * ammo value. A subscription is identified by its target together with its function, and the
 * subscription count is checked next to the log. Several tests plant a hook in a subscriber to act
 * on the bus in the middle of a raise.
 */
#include "core/event_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game_events.h"
#include "platform/engine/component.h"

namespace {

using namespace Korvex::Core::Runtime::EventManager;

// Global because FreeShotCallback and PlainSubscriber write to it too and have no link to the
// fixture.
std::vector<std::string> g_calls;

class Subscriber : public platform::Component {
  public:
    explicit Subscriber(std::string name) : name_(std::move(name)) {}
    // Logs before running the hook, so the entry is there even if the hook throws, and it precedes
    // the entries of a nested raise.
    void ShotEventCallback(const ShotEvent& e) {
        g_calls.push_back(name_ + ":" + std::to_string(e.CurrentAmmo));
        if (onShot) onShot();
    }
    void GoldEventCallback(const GoldEvent&) { g_calls.push_back(name_ + ":gold"); }
    void AnyEventCallback(const GameEvent&) { g_calls.push_back(name_ + ":any"); }
    // Runs inside the raise; tests use it to change subscriptions, raise again or throw.
    std::function<void()> onShot;

  private:
    std::string name_;
};

// Not a Component, so the bus is given a shared_ptr to follow its lifetime.
struct PlainSubscriber {
    void ShotEventCallback(const ShotEvent&) { g_calls.push_back("plain"); }
};

void FreeShotCallback(const ShotEvent&) {
    g_calls.push_back("free");
}

class EventManagerTest : public ::testing::Test {
  protected:
    EventManagerTest() { g_calls.clear(); }
    ShotEvent Shot(int ammo) {
        ShotEvent e;
        e.CurrentAmmo = ammo;
        return e;
    }
    // A new bus for each test, separate from the process-wide instance, so leftover subscriptions
    // don't reach the next test.
    EventManager bus;
    Subscriber a{"A"}, b{"B"}, c{"C"};
};

TEST_F(EventManagerTest, CallsInSubscriptionOrderOnEveryRaise) {
    bus.AddListener(&a, &Subscriber::ShotEventCallback);
    bus.AddListener(&b, &Subscriber::ShotEventCallback);
    bus.Raise(Shot(1));
    bus.Raise(Shot(2));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:1", "B:1", "A:2", "B:2"}));
}

TEST_F(EventManagerTest, SameMemberOfSameObjectIsOneSubscription) {
    bus.AddListener(&a, &Subscriber::ShotEventCallback);
    // The braces build the delegate in place, so the event type has to be named; the result equals
    // the subscription above and the count stays at 1.
    bus.AddListener<ShotEvent>({&a, &Subscriber::ShotEventCallback});
    EXPECT_EQ(bus.DelegateLookupCount(), 1);
    bus.AddListener(&b, &Subscriber::ShotEventCallback);  // same member, other object
    bus.AddListener(&a, &Subscriber::GoldEventCallback);  // same object, other member
    EXPECT_EQ(bus.DelegateLookupCount(), 3);

    bus.RemoveListener(&a, &Subscriber::ShotEventCallback);
    EXPECT_EQ(bus.DelegateLookupCount(), 2);
    // A still has its gold subscription, but a shot now reaches B alone.
    bus.Raise(Shot(7));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B:7"}));

    bus.RemoveListener(&a, &Subscriber::ShotEventCallback);  // no longer there: no-op
    bus.RemoveListener(&c, &Subscriber::ShotEventCallback);  // never added: no-op
    EXPECT_EQ(bus.DelegateLookupCount(), 2);

    // The member fixed at compile time is the same callback as the runtime form.
    bus.AddListener<&Subscriber::ShotEventCallback>(&c);
    // Already subscribed by the compile-time form, so the count goes from 2 to 3 and not to 4, and
    // one runtime-form removal below takes it back to 2.
    bus.AddListener(&c, &Subscriber::ShotEventCallback);
    EXPECT_EQ(bus.DelegateLookupCount(), 3);
    g_calls.clear();
    bus.Raise(Shot(8));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B:8", "C:8"}));
    bus.RemoveListener(&c, &Subscriber::ShotEventCallback);
    EXPECT_EQ(bus.DelegateLookupCount(), 2);
}

TEST_F(EventManagerTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    a.onShot = [&] {
        bus.RemoveListener(&b, &Subscriber::ShotEventCallback);
        bus.AddListener(&c, &Subscriber::ShotEventCallback);
    };
    bus.AddListener(&a, &Subscriber::ShotEventCallback);
    bus.AddListener(&b, &Subscriber::ShotEventCallback);
    // A's hook removes B and adds C while this raise is running, yet B is still called and C has
    // to wait.
    bus.Raise(Shot(1));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:1", "B:1"}));
    // Without the hook the second raise leaves the list alone and shows the outcome of the first:
    // A, then C.
    a.onShot = nullptr;
    g_calls.clear();
    bus.Raise(Shot(2));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:2", "C:2"}));
}

TEST_F(EventManagerTest, NestedRaiseOfTheSameClassSeesItsOwnList) {
    int depth = 0;
    a.onShot = [&] {
        // The nested raise calls A again, so without this guard the hook would recurse without
        // end.
        if (depth++ == 0) {
            bus.RemoveListener(&b, &Subscriber::ShotEventCallback);
            bus.Raise(Shot(9));
        }
    };
    bus.AddListener(&a, &Subscriber::ShotEventCallback);
    bus.AddListener(&b, &Subscriber::ShotEventCallback);
    bus.Raise(Shot(1));
    // The inner raise starts after B was removed and reaches only A, giving A:9; the outer one
    // then carries on with its own list and still calls B with 1.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:1", "A:9", "B:1"}));
}

TEST_F(EventManagerTest, DispatchIsByExactRunTimeClass) {
    bus.AddListener(&a, &Subscriber::AnyEventCallback);
    bus.AddListener(&b, &Subscriber::GoldEventCallback);
    // The reference keeps the temporary alive and hides its static type, so the bus has to look at
    // the object itself to find ShotEvent.
    const GameEvent& asBase = Shot(1);
    bus.Raise(asBase);  // no ShotEvent subscriber, and the base class is not walked
    GoldEvent gold;
    const GameEvent& goldAsBase = gold;
    bus.Raise(goldAsBase);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B:gold"}));
}

TEST_F(EventManagerTest, DestroyedSubscriberIsSkippedButStaysSubscribed) {
    auto gone = std::make_unique<Subscriber>("Gone");
    bus.AddListener(gone.get(), &Subscriber::ShotEventCallback);
    bus.AddListener(&a, &Subscriber::ShotEventCallback);
    gone.reset();
    bus.Raise(Shot(3));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:3"}));
    // The dead entry is passed over but not purged, so it still counts next to A's.
    EXPECT_EQ(bus.DelegateLookupCount(), 2);

    // A new object is never taken for the old one, even at the same address.
    Subscriber fresh{"Fresh"};
    bus.AddListener(&fresh, &Subscriber::ShotEventCallback);
    EXPECT_EQ(bus.DelegateLookupCount(), 3);
}

TEST_F(EventManagerTest, SharedAndFreeFunctionSubscribers) {
    auto plain = std::make_shared<PlainSubscriber>();
    bus.AddListener<ShotEvent>({plain, &PlainSubscriber::ShotEventCallback});
    bus.AddListener<ShotEvent>(EventDelegate<ShotEvent>(&FreeShotCallback));
    // The same free function again is a duplicate, so the count is 2: one for plain and one for
    // the function.
    bus.AddListener<ShotEvent>(EventDelegate<ShotEvent>(&FreeShotCallback));
    EXPECT_EQ(bus.DelegateLookupCount(), 2);
    bus.Raise(Shot(0));
    // Drops the test's reference; the second raise logs just "free", which shows that the
    // subscription doesn't keep the object alive.
    plain.reset();
    bus.Raise(Shot(0));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"plain", "free", "free"}));
}

TEST_F(EventManagerTest, ThrowingCallbackEndsTheRaiseAndReachesTheRaiser) {
    a.onShot = [] { throw std::runtime_error("boom"); };
    bus.AddListener(&a, &Subscriber::ShotEventCallback);
    bus.AddListener(&b, &Subscriber::ShotEventCallback);
    EXPECT_THROW(bus.Raise(Shot(1)), std::runtime_error);
    // B comes after the throwing A and is never reached.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:1"}));

    a.onShot = nullptr;
    bus.RemoveListener(&b, &Subscriber::ShotEventCallback);
    g_calls.clear();
    // The bus must stay usable after the exception: the removal of B took effect and A is called
    // normally.
    bus.Raise(Shot(2));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:2"}));
}

TEST_F(EventManagerTest, RaiseWithoutSubscribersDoesNothing) {
    GoldEvent gold;
    bus.Raise(gold);
    bus.AddListener(&a, &Subscriber::GoldEventCallback);
    bus.RemoveListener(&a, &Subscriber::GoldEventCallback);
    // The first raise covers a class nobody subscribed to, this one a class whose last subscriber
    // has left.
    bus.Raise(gold);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(bus.DelegateLookupCount(), 0);
}

TEST(EventManagerInstanceTest, OneProcessWideBus) {
    EXPECT_EQ(&EventManager::Instance(), &EventManager::Instance());
}

}  // namespace
