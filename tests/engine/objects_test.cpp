/*
 * Checks the object model: copying trees with Instantiate, templates built from registered
 * prefabs, lookups through the hierarchy, transform math and weak Ref handles. Pointer gives the
 * copy tests references to follow and serves elsewhere as a component to look for, while Counter
 * shows how often Awake ran. Creating, copying, reparenting and DestroyImmediate act at once, so
 * nearly all checks follow directly without a driver step.
 */
#include <cmath>

#include "engine_fixture.h"
#include "platform/engine/resources.h"

using namespace platform;

namespace {
// The copy test aims target inside the copied tree and outside beyond it, since the two must be
// treated differently.
struct Pointer : Component {
    Ref<GameObject> target;
    Ref<Transform> outside;
    int value = 0;
};
struct Counter : Component {
    // Static, so the count outlives a single test; reset it before counting.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

// Compares each axis with a tolerance of 1e-4, because positions that pass through rotations carry
// rounding error.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST_F(EngineTest, InstantiateCopiesTheTreeAndRepointsInnerReferences) {
    GameObject* outsider = GameObject::Create("Outsider");
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    child->transform()->SetLocalPosition({1, 2, 3});
    child->SetTag("Enemy");
    auto* p = root->AddComponent<Pointer>();
    p->target = child;
    p->outside = outsider->transform();
    p->value = 7;

    // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation. The root lands at (10, 0,
    // 0), and the child's local (1, 2, 3) puts the copied child at (11, 2, 3).
    GameObject* copy = Instantiate(root, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    auto* cp = copy->GetComponent<Pointer>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->value, 7);
    // Looked up below the copy, so this is the new child and can be told apart from the original
    // one.
    GameObject* copiedChild = copy->transform()->Find("Child")->gameObject();
    EXPECT_NE(copiedChild, child);
    EXPECT_EQ(cp->target.Get(), copiedChild) << "inner references follow the copy";
    EXPECT_EQ(cp->outside.Get(), outsider->transform()) << "outer references stay";
    EXPECT_EQ(copiedChild->tag(), "Enemy");
    ExpectNear(copiedChild->transform()->position(), {11, 2, 3});
}

TEST_F(EngineTest, TemplatesNeverRunAndEveryCloneAwakes) {
    Counter::awakes = 0;
    // The builder makes its objects with the ordinary Create call, yet what it returns is kept as
    // a template and must not awake.
    Resources::RegisterPrefab("Thing", [] {
        GameObject* go = GameObject::Create("Thing");
        go->AddComponent<Counter>();
        return go;
    });
    GameObject* t = Resources::Load("Thing");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsTemplate());
    EXPECT_EQ(Counter::awakes, 0);
    EXPECT_TRUE(FindObjectsOfType<Counter>().empty()) << "templates are not found";
    // Two clones take the count from 0 to 2; the template adds nothing to either the Awake count
    // or the search result.
    Instantiate("Thing");
    Instantiate("Thing");
    EXPECT_EQ(Counter::awakes, 2);
    EXPECT_EQ(FindObjectsOfType<Counter>().size(), 2u);
    // An unknown name gives null and a log message, so callers have to check the result.
    EXPECT_EQ(Instantiate("Missing"), nullptr);
    EXPECT_TRUE(driver->LogContains("no template called 'Missing'"));
}

TEST_F(EngineTest, FindObjectsOfTypeSkipsInactiveAndComponentLookupsWalkTheTree) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->transform());
    GameObject* c = GameObject::Create("C", b->transform());
    // C gets its component before A, so the first lookup can't pass by creation order. Both
    // lookups begin with the starting object itself: a finds pa although pc lies below, and c
    // finds pc although pa lies above.
    auto* pc = c->AddComponent<Pointer>();
    auto* pa = a->AddComponent<Pointer>();
    EXPECT_EQ(a->GetComponentInChildren<Pointer>(), pa);
    EXPECT_EQ(b->GetComponentInChildren<Pointer>(), pc);
    EXPECT_EQ(c->GetComponentInParent<Pointer>(), pc);
    EXPECT_EQ(b->GetComponentInParent<Pointer>(), pa);
    EXPECT_EQ(a->GetComponentsInChildren<Pointer>().size(), 2u);
    // Switching B off also makes C inactive in the hierarchy, so only pa is left for default
    // searches. Passing true counts pc again.
    b->SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Pointer>().size(), 1u);
    EXPECT_EQ(a->GetComponentsInChildren<Pointer>().size(), 1u);
    EXPECT_EQ(a->GetComponentsInChildren<Pointer>(true).size(), 2u);
    // GameObject::Find doesn't reach through the inactive B, while the driver's own Find still
    // returns C.
    EXPECT_EQ(GameObject::Find("A/B/C"), nullptr);
    EXPECT_EQ(driver->Find("A/B/C"), c);
}

TEST_F(EngineTest, TransformHierarchyKeepsOrDropsWorldPose) {
    GameObject* parent = GameObject::Create("P");
    parent->transform()->SetPosition({5, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    GameObject* child = GameObject::Create("C");
    child->transform()->SetPosition({5, 0, 1});
    // With true the world position stays and the local one is recomputed. The child is (0, 0, 1)
    // from the parent in world space; undoing the parent's yaw of 90 turns that into (-1, 0, 0).
    child->transform()->SetParent(parent->transform(), true);
    ExpectNear(child->transform()->position(), {5, 0, 1});
    ExpectNear(child->transform()->localPosition(), {-1, 0, 0});
    GameObject* other = GameObject::Create("O");
    other->transform()->SetLocalPosition({0, 0, 2});
    // With false the local (0, 0, 2) stays. The yaw turns it into (2, 0, 0), and the parent's x of
    // 5 makes it (7, 0, 0).
    other->transform()->SetParent(parent->transform(), false);
    // Yaw 90 turns forward (+Z) to +X.
    ExpectNear(other->transform()->position(), {7, 0, 0});
    ExpectNear(parent->transform()->forward(), {1, 0, 0});
    ExpectNear(parent->transform()->right(), {0, 0, -1});
}

TEST_F(EngineTest, EulerAnglesRoundTripAndPitchLooksDown) {
    struct Case {
        glm::vec3 in;
    };
    for (const Case& c :
         {Case{{10, 20, 30}}, Case{{-30, 200, 0}}, Case{{65, 0, 0}}, Case{{0, 359, 5}}}) {
        GameObject* go = GameObject::Create("E");
        go->transform()->SetEulerAngles(c.in);
        glm::vec3 back = go->transform()->eulerAngles();
        // The angles may read back as other numbers than were set, so they are fed to a second
        // object and the resulting rotations are compared.
        GameObject* again = GameObject::Create("E2");
        again->transform()->SetEulerAngles(back);
        const glm::quat a = go->transform()->rotation(), b = again->transform()->rotation();
        // A quaternion and its negative are the same rotation, so a dot product of -1 is as good
        // as 1.
        EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.f, 1e-4f)
            << c.in.x << "," << c.in.y << "," << c.in.z;
        // Angles read back lie in [0, 360), so an input of -30 can't return unchanged.
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(back[i] >= 0 && back[i] < 360);
    }
    GameObject* cam = GameObject::Create("Cam");
    cam->transform()->SetLocalEulerAngles({30, 0, 0});
    // Positive pitch tips the view down, which gives forward a negative y.
    EXPECT_LT(cam->transform()->forward().y, 0.f);
    // The camera was never moved from the origin, so a target on the -Z axis means a forward of
    // (0, 0, -1).
    cam->transform()->LookAt({0, 0, -10});
    ExpectNear(cam->transform()->forward(), {0, 0, -1});
}

TEST_F(EngineTest, WeakReferencesReadNullAfterDestructionEvenWhenSlotsAreReused) {
    GameObject* a = GameObject::Create("A");
    auto* p = a->AddComponent<Pointer>();
    Ref<GameObject> ra(a);
    Ref<Pointer> rp(p);
    DestroyImmediate(a);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rp);
    // Ten new objects give the engine the chance to hand out the freed slots again; an old handle
    // must not take a new occupant for its own object.
    for (int i = 0; i < 10; ++i) GameObject::Create("Reuse")->AddComponent<Pointer>();
    EXPECT_FALSE(ra) << "a new object in the old slot is not the old object";
    EXPECT_FALSE(rp);
    EXPECT_TRUE(ra == nullptr);
}

TEST_F(EngineTest, ReferencesToComponentsOfADestroyedObjectReadNullAtOnce) {
    GameObject* a = GameObject::Create("A");
    auto* p = a->AddComponent<Pointer>();
    // Unlike in the slot test above, the component has been through a frame before it is
    // destroyed.
    driver->Step();
    Ref<Pointer> rp(p);
    DestroyImmediate(a);
    EXPECT_FALSE(rp) << "even while the engine still holds the component's memory";
    EXPECT_TRUE(FindObjectsOfType<Pointer>().empty());
    driver->Step();
    EXPECT_FALSE(rp);
}
