#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/canvas/rect_transform.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "test_missions_fixture.h"

namespace {

using missions_test::MissionFixture;

// The HUD's objective arrow, read off the screen, against where the objective stands around
// the player's view; and the objective's progress bar against the rest of the HUD.
class HudObjectiveTest : public MissionFixture {
  protected:
    platform::Camera* Eye() { return platform::Camera::main(); }

    // Where the arrow's tip points on the screen (y up): the icon's local +x, as drawn.
    glm::vec2 ArrowOnScreen() {
        platform::Transform* t = hud()->transform()->Find("Mission/Compass/Arrow");
        if (!t) return glm::vec2(0.f);
        glm::vec3 c[4];
        t->gameObject()->GetComponent<platform::RectTransform>()->GetWorldCorners(c);
        return glm::normalize(glm::vec2(c[3]) - glm::vec2(c[0]));
    }

    // Turns the player so that `goal` lies `bearing` degrees from the view (positive: to the
    // right), with the view pitched by `pitch` degrees, and lets the HUD follow.
    void Face(const glm::vec3& goal, float bearing, float pitch) {
        const glm::vec3 to = goal - Eye()->transform()->position();
        const float toGoal = glm::degrees(std::atan2(to.x, to.z));
        player()->transform()->SetEulerAngles({0.f, toGoal - bearing, 0.f});
        Eye()->transform()->SetLocalEulerAngles({pitch, 0.f, 0.f});
        driver_.Step(2);
    }

    // From the spawn point (far) and from two metres off (near), the arrow points ahead, right,
    // behind and left as the objective lies; an objective in view is on the arrow's side of it.
    void CheckAround(const glm::vec3& goal, const std::string& what) {
        struct Case {
            float bearing;
            glm::vec2 screen;
        };
        const float h = std::sqrt(0.5f);
        const Case cases[] = {{0.f, {0.f, 1.f}},    {90.f, {1.f, 0.f}},       {180.f, {0.f, -1.f}},
                              {-90.f, {-1.f, 0.f}}, {-40.f, {-0.64f, 0.77f}}, {45.f, {h, h}}};
        for (const char* where : {"far", "near"}) {
            if (std::string(where) == "near") {
                glm::vec3 dir = goal - player()->transform()->position();
                dir.y = 0.f;
                dir = glm::normalize(dir);
                Teleport(goal - dir * 2.f);
            }
            glm::vec3 flat = goal - Eye()->transform()->position();
            flat.y = 0.f;
            const float distance = glm::length(flat);
            if (std::string(where) == "far")
                ASSERT_GT(distance, 20.f) << what;
            else
                ASSERT_LT(distance, 3.f) << what;
            for (const Case& c : cases)
                for (float pitch : {0.f, 35.f}) {
                    Face(goal, c.bearing, pitch);
                    const glm::vec2 arrow = ArrowOnScreen();
                    const std::string label = what + " " + where + " bearing " +
                                              std::to_string(int(c.bearing)) + " pitch " +
                                              std::to_string(int(pitch));
                    EXPECT_GT(glm::dot(arrow, glm::normalize(c.screen)), 0.99f)
                        << label << ": arrow (" << arrow.x << ", " << arrow.y << ")";
                    const glm::vec3 seen = Eye()->WorldToScreenPoint(goal);
                    if (pitch == 0.f && c.screen.x != 0.f && c.screen.y > 0.f && seen.z > 0.f) {
                        EXPECT_EQ(seen.x > platform::Screen::width() * 0.5f, arrow.x > 0.f)
                            << label << ": drawn at x " << seen.x;
                    }
                }
        }
    }
};

TEST_F(HudObjectiveTest, ArrowPointsAtTheBombAndTheHostageNearAndFar) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(1));
    FreezeEnemies();
    ASSERT_TRUE(map()->c4);
    CheckAround(map()->GetPositionC4(), "bomb");

    ASSERT_TRUE(Play(2));
    FreezeEnemies();
    platform::GameObject* hostage = platform::GameObject::Find("Hostage");
    ASSERT_NE(hostage, nullptr);
    CheckAround(hostage->transform()->position(), "hostage");
}

}  // namespace
