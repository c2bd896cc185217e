#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/engine/transform.h"
#include "platform/physics/character_controller.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "test_missions_fixture.h"

namespace {

class PersonalSpaceTest : public missions_test::MissionFixture {
  protected:
    // The first enemy of the map of that kind, switched on and standing `ahead` metres in
    // front of the player; the map's others hold still.
    game::EnemyAI* Face(game::EnemyType type, float ahead) {
        FreezeEnemies();
        for (auto& e : map()->enemyAis)
            if (e && e->enemyType == type) {
                const glm::vec3 feet = player()->transform()->position();
                e->transform()->SetPosition(feet + player()->transform()->forward() * ahead);
                e->Controller()->customAction = false;
                return e.Get();
            }
        return nullptr;
    }
    // Horizontal distance between the player's and the enemy's axes.
    float Apart(const game::EnemyAI* e) const {
        glm::vec3 d = e->transform()->position() - player()->transform()->position();
        d.y = 0.f;
        return glm::length(d);
    }
    // Distance from the camera to the nearest point of any of the enemy's meshes.
    static float Nearest(const game::EnemyAI* e, const glm::vec3& eye) {
        float best = 1e9f;
        for (auto* r : e->gameObject()->GetComponentsInChildren<platform::MeshRenderer>()) {
            if (!r->mesh) continue;
            const platform::Transform* t = r->transform();
            const glm::vec3 local = t->InverseTransformPoint(eye);
            const glm::vec3 p = glm::clamp(local, r->mesh->boundsMin, r->mesh->boundsMax);
            best = std::min(best, glm::length(t->TransformPoint(p) - eye));
        }
        return best;
    }
};

// The player runs at a fighting enemy, head on and a little to either side, then kills it at
// arm's length: the two capsules never overlap, and no part of the enemy (its raised gun or
// knife, its falling body) comes inside the camera's near plane.
TEST_F(PersonalSpaceTest, AnEnemyAtArmsLengthNeverOverlapsThePlayerNorReachesIntoTheView) {
    ASSERT_TRUE(ok_);
    for (game::EnemyType type :
         {game::EnemyType::Knife, game::EnemyType::Pistol, game::EnemyType::MP7}) {
        for (float side : {-0.5f, 0.f, 0.5f}) {
            SCOPED_TRACE(testing::Message() << game::EnumName(type) << " side " << side);
            ASSERT_TRUE(Play(3));
            game::EnemyAI* e = Face(type, 4.f);
            ASSERT_NE(e, nullptr);
            const platform::Camera* cam = player()->mainCamera.Get();
            auto* body = player()->GetComponent<platform::CharacterController>();
            const float touching =
                body->radius() + e->GetComponent<platform::CharacterController>()->radius();
            const glm::vec3 right =
                glm::cross(glm::vec3(0.f, 1.f, 0.f), player()->transform()->forward());
            float closest = 1e9f, nearestPart = 1e9f;
            for (int frame = 0; frame < 4 * 60; ++frame) {
                if (frame == 2 * 60) Kill(e);
                glm::vec3 to =
                    e->transform()->position() + right * side - player()->transform()->position();
                to.y = 0.f;
                if (frame < 2 * 60 && glm::length(to) > 0.05f)
                    body->Move(glm::normalize(to) * (8.f / 60.f));  // a run at the enemy
                driver_.Step();
                closest = std::min(closest, Apart(e));
                nearestPart = std::min(nearestPart, Nearest(e, cam->transform()->position()));
            }
            EXPECT_GE(closest, touching - 1e-3f) << "the capsules overlapped";
            EXPECT_LT(closest, touching + 0.1f) << "the run reached the enemy";
            EXPECT_GT(nearestPart, cam->nearClipPlane + 0.1f);
        }
    }
}

}  // namespace
