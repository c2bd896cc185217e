#pragma once
#include <array>
#include <glm/glm.hpp>

#include "game/flow/data/game_enums.h"
#include "platform/canvas/graphic.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/shooter/v_damage.h"
#include "platform/shooter/v_shooter_weapon_base.h"

namespace game {

// What the crosshair shows for one of the player's bullets.
enum class HitMarkerKind { None, Hit, Kill };
HitMarkerKind HitMarkerFor(const platform::vShooterWeaponBase::HitReport& hit);

// Where `source` lies for a view at `eye` looking along `forward`, as the HUD draws it:
// degrees clockwise from the top of the screen (ahead 0, right 90, behind 180, left 270).
// Height is ignored: the arc says which way to turn.
float DamageBearing(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& source);

// The camera's kick of a shot: each shot raises the view by the weapon's kick, up to a ceiling,
// and the view eases back to rest on its own, so a burst climbs a little and settles after.
class Recoil {
  public:
    float maxPitch = 4.f;     // degrees
    float settleRate = 14.f;  // per second: the share of the kick left falls as exp(-rate t)

    void Kick(float degrees);
    void Step(float dt);
    void Reset() { pitch_ = 0.f; }
    float pitch() const { return pitch_; }
    bool atRest() const { return pitch_ == 0.f; }

  private:
    float pitch_ = 0.f;
};

// Degrees one shot of the weapon kicks the view.
float RecoilKick(WeaponType type);

// Raises the first-person camera by its recoil: on the camera's object, after the look has set
// the head's pitch.
class CameraRecoil : public platform::Component {
  public:
    Recoil recoil;
    void Kick(WeaponType type) { recoil.Kick(RecoilKick(type)); }
    void LateUpdate() override;
    void OnDisable() override;
};

// An arc of a ring around the centre of its rect: the rect's width is the outer diameter.
class ArcGraphic : public platform::Graphic {
  public:
    float bearing = 0.f;  // degrees clockwise from the top
    float span = 50.f;    // degrees
    float thickness = 10.f;
    void Populate(const platform::UiRect& rect, platform::UiMeshSink& sink) const override;
};

// Four diagonal ticks around the centre of its rect (the crosshair's hit marker).
class HitMarkGraphic : public platform::Graphic {
  public:
    float gap = 9.f;  // from the centre to each tick's inner end
    float length = 11.f;
    float width = 3.f;
    void Populate(const platform::UiRect& rect, platform::UiMeshSink& sink) const override;
};

// The crosshair's reports of the fight: a hit marker for each of the player's bullets that
// strikes a character (a distinct, larger red one for the hit that kills), and an arc around the
// crosshair pointing to the shooter of each hit the player takes, which keeps pointing at the
// shooter as the player turns and fades out. On the player's aiming canvas.
class ShotFeedback : public platform::Component {
  public:
    static constexpr int kArcs = 4;
    static constexpr float kHitTime = 0.25f, kKillTime = 0.45f;  // seconds shown
    static constexpr float kArcHold = 0.6f, kArcFade = 0.8f;     // seconds
    // A hit from within this many degrees of an arc's shooter renews that arc.
    static constexpr float kSameSource = 25.f;

    platform::Ref<HitMarkGraphic> marker;
    std::array<platform::Ref<ArcGraphic>, kArcs> arcs;
    platform::Ref<platform::Transform> owner;  // the player: whose guns, whose hits
    platform::Ref<platform::Transform> view;   // the camera whose forward the arcs are read from

    // Builds the marker and the arcs under `aim` (the player's aiming canvas).
    static ShotFeedback* Build(platform::GameObject* aim, platform::Transform* owner,
                               platform::Transform* view);

    void ShowHit(HitMarkerKind kind);
    void ShowDamage(const platform::vDamage& damage);
    HitMarkerKind shownMarker() const {
        return markerAge_ < markerTime_ ? shownKind_ : HitMarkerKind::None;
    }
    // Bearings of the arcs showing now (tests).
    int ShowingArcs() const;
    float ArcBearing(int i) const;

    void Awake() override;
    void Update() override;

  private:
    struct Source {
        platform::Ref<platform::Transform> shooter;
        glm::vec3 last{0.f};
        float age = 1e9f;
    };
    void Apply();
    std::array<Source, kArcs> sources_;
    HitMarkerKind shownKind_ = HitMarkerKind::None;
    float markerAge_ = 1e9f, markerTime_ = 0.f;
};

}  // namespace game
