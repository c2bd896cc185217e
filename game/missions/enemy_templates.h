#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "game/flow/data/map_data.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/render/material.h"
#include "platform/shooter/v_control_ai.h"

namespace game {

// Poses the soldier's limbs every frame from what its AI does: legs and arms swing with its
// speed, the arms come up while it fights, a strike or a shot kicks the right arm, and it
// falls backwards once when it dies. Lives with the enemy.
class EnemyPose : public platform::Component {
  public:
    platform::Ref<platform::Transform> visual;  // the whole body; turned to fall
    platform::Ref<platform::Transform> armL, armR, legL, legR;
    // Metres from the right shoulder to the tip of what the hand holds. The arm is never
    // lifted so far that the tip comes nearer than tipClearance to the target's axis (where
    // the player's eye is): a target at arm's length sees the gun lowered, not poking
    // through the view.
    float reach = 0.f;
    float tipClearance = 0.3f;

    void Start() override;
    void LateUpdate() override;
    void Kick() { kick_ = 1.f; }
    bool fallen() const { return fall_ >= 1.f; }

  private:
    // Degrees the right arm may be lifted from hanging this frame.
    float MaxLift(const platform::vControlAI* ai) const;
    // The axis the body turns about to fall away from its target.
    glm::vec3 FallAxis(const platform::vControlAI* ai) const;
    glm::vec3 fallAxis_{1.f, 0.f, 0.f};
    platform::Ref<platform::vControlAI> ai_;
    float phase_ = 0.f;
    float raise_ = 0.f;
    float kick_ = 0.f;
    float sway_ = 0.f;  // seconds into the aiming arm's wobble
    float fall_ = 0.f;
    glm::vec3 lastPos_{0.f};
    bool hasLast_ = false;
};

// The enemy soldiers of the maps: one build per enemy kind on the same low-poly body. The
// uniform's renderers are named with kSkinPrefix so the enemy can dress them in its skin.
class EnemyTemplates {
  public:
    static constexpr std::string_view kSkinPrefix = "Skin_";

    // A complete enemy under `parent` at the map's place, with AI, weapon and animation.
    static platform::GameObject* Build(const MapEnemy& e, int index, platform::Transform* parent);
    // The uniform material of a skin name of the material collection; an unknown name gets a
    // loud magenta with a logged warning.
    static std::shared_ptr<platform::Material> SkinMaterial(const std::string& name);
    // Gives a grenade thrower's blasts `damage`; false when the enemy throws none.
    static bool ApplyThrowDamage(platform::GameObject* enemy, int damage);
};

}  // namespace game
