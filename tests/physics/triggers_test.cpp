/*
 * Checks which trigger callbacks arrive, for whom and in what order. TriggerTest puts a trigger
 * zone on the floor and a character at the origin, and gives both a TriggerLog that writes to one
 * shared list, so the order between the two sides can be compared. WalkTo moves the character by
 * small steps and lets the engine deliver the callbacks.
 */
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

using namespace platform;

namespace {

// Records every trigger callback its object receives as "Enter:<tag>" / "Exit:<tag>".
struct TriggerLog : Component {
    // Borrowed from the fixture and used without a null check, so it has to be set before the
    // first callback. The list outlives the components, because TearDown destroys the engine
    // before the fixture's members go.
    std::vector<std::string>* lines = nullptr;
    void OnTriggerEnter(Component* other) override {
        lines->push_back(name() + ".Enter:" + other->tag());
    }
    void OnTriggerExit(Component* other) override {
        lines->push_back(name() + ".Exit:" + other->tag());
    }
};

class TriggerTest : public PhysicsTest {
  protected:
    void SetUp() override {
        // The base comes first, since Floor and Box need its engine and world.
        PhysicsTest::SetUp();
        Floor();
        zone = Box("Zone", {0, 1, 10}, {4, 2, 4});
        zone->SetIsTrigger(true);
        zone->gameObject()->AddComponent<TriggerLog>()->lines = &lines;
        auto* go = GameObject::Create("Player");
        go->SetTag("Player");
        go->transform()->SetPosition({0, 0, 0});
        player = go->AddComponent<CharacterController>();
        player->SetCenter({0, 1, 0});
        go->AddComponent<TriggerLog>()->lines = &lines;
    }
    void WalkTo(float z) {
        // Each move is at most 0.1 m, so 10 m takes about 100 frames and the walk cannot jump over
        // the 4 m zone. The frame limit ends the loop if the character is blocked.
        for (int i = 0; i < 600 && std::abs(player->transform()->position().z - z) > 0.05f; ++i) {
            const float dz = glm::clamp(z - player->transform()->position().z, -0.1f, 0.1f);
            player->Move({0, -0.01f, dz});
            driver->Step();
        }
        driver->Step(2);
    }
    BoxCollider* zone = nullptr;
    CharacterController* player = nullptr;
    std::vector<std::string> lines;
};

TEST_F(TriggerTest, OneEnterAndOneExitWithTheOtherTag) {
    WalkTo(10);
    EXPECT_EQ(lines, (std::vector<std::string>{"Zone.Enter:Player", "Player.Enter:Untagged"}));
    driver->Step(20);  // staying inside reports nothing more
    WalkTo(20);
    EXPECT_EQ(lines, (std::vector<std::string>{"Zone.Enter:Player", "Player.Enter:Untagged",
                                               "Zone.Exit:Player", "Player.Exit:Untagged"}));
}

TEST_F(TriggerTest, DisablingOrDestroyingInsideCountsAsLeaving) {
    WalkTo(10);
    lines.clear();
    player->SetEnabled(false);  // as when the player dies inside the bomb's volume
    // Checked with no step in between: disabling reports the exit on both sides at once.
    EXPECT_EQ(lines, (std::vector<std::string>{"Zone.Exit:Player", "Player.Exit:Untagged"}));
    driver->Step(5);
    EXPECT_EQ(lines.size(), 2u);
    player->SetEnabled(true);
    driver->Step(2);
    EXPECT_EQ(lines.back(), "Player.Enter:Untagged");  // the volume's side hears first
    lines.clear();
    Destroy(player->gameObject());
    driver->Step(2);
    // The destroyed player gets no exit callback of its own; the zone still hears that it left.
    EXPECT_EQ(lines, (std::vector<std::string>{"Zone.Exit:Player"}));
}

TEST_F(TriggerTest, StaticCollidersInsideAVolumeReportNothing) {
    Box("Crate", {0, 0.5f, 10}, {1, 1, 1});
    driver->Step(10);
    EXPECT_TRUE(lines.empty());
}

TEST_F(TriggerTest, FallingBodyEntersAndIgnoredLayerDoesNot) {
    auto makeBall = [&](int layer) {
        auto* go = GameObject::Create("Ball");
        go->SetTag("Grenade");
        go->SetLayer(layer);
        go->transform()->SetPosition({0, 4, 10});
        go->AddComponent<SphereCollider>()->SetRadius(0.2f);
        go->AddComponent<Rigidbody>();
        return go;
    };
    makeBall(0);
    driver->Step(60);
    // The ball has no log, so one line is expected. It comes to rest inside the zone, hence no
    // exit.
    EXPECT_EQ(lines, (std::vector<std::string>{"Zone.Enter:Grenade"}));
    lines.clear();
    // Zone and floor are on the default layer 0, so ignoring the pair 0 and 9 takes both away from
    // the second ball.
    Physics::IgnoreLayerCollision(0, 9);
    GameObject* ghost = makeBall(9);
    driver->Step(60);
    EXPECT_TRUE(lines.empty());
    // An ignored layer also falls through the floor.
    EXPECT_LT(ghost->transform()->position().y, -1.f);
    Physics::IgnoreLayerCollision(0, 9, false);
}

}  // namespace
