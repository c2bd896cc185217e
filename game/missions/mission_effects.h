#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "game/flow/data/game_enums.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace game {

// A floating damage number (pooled): rises, fades over its last seconds and returns to its
// pool. A hit on the same owner while its newest number has not yet risen a line above where
// numbers start adds up into that number, so one enemy's numbers are always at least a line
// apart (all rise at one speed) and never overlap, however fast the hits come.
class FloatingNumber : public platform::Component {
  public:
    float riseSpeed = 1.2f;    // metres per second
    float lifetime = 1.1f;     // seconds
    float fadeTime = 0.4f;     // seconds at the end of its life over which it fades out
    float popScale = 1.25f;    // a hit grows the text by this much, easing back over popTime
    float popTime = 0.15f;     // seconds
    std::string templateName;  // whose pool takes it back
    platform::Ref<platform::Component> owner;  // whose hits it counts

    void SetNumber(int value);
    int value() const { return value_; }
    // Adds a hit of `from` to this number while it is still within a line of `start` (where
    // from's next number would appear); false, changing nothing, otherwise.
    bool Add(const platform::Component* from, const glm::vec3& start, int value);
    // Vertical distance between the centres of two consecutive numbers of one owner, metres.
    float LineSpacing() const { return baseHeight_ * popScale; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void Apply() const;
    float age_ = 0.f;
    float pop_ = 0.f;  // 1 right after a hit, easing to 0
    float baseHeight_ = 0.4f;
    int value_ = 0;
};

// The mission's world effects, taken from the object pool's FastPools (one per template) and
// put back by their Effect when they have played. Templates missing from the resources store
// are registered on first use: the damage number and the effects the object-pool table names,
// plus the game's own flash, tracer, impact and confetti.
class MissionEffects {
  public:
    // An effect of the table at `position`, switched on; null when the template is unknown.
    static platform::GameObject* Spawn(EffectType type, const glm::vec3& position);
    static platform::GameObject* Take(const std::string& templateName, const glm::vec3& position);
    // `from`'s hit of `value` above it at `position`: added to `last` (from's newest number)
    // while that is near enough, else a new number, which `last` then names.
    static void ShowDamageNumber(platform::Component* from, const glm::vec3& position, int value,
                                 platform::Ref<FloatingNumber>& last);
    // A flash `size` metres across (0: the template's) at a gun's muzzle, for the gun's
    // `round`-th shot.
    static void MuzzleFlash(const glm::vec3& position, float size = 0.f, int round = 0);
    static void Tracer(const glm::vec3& from, const glm::vec3& to);
    static void Impact(const glm::vec3& position);
    // A bullet hole on a surface at `position` facing along `normal`.
    static void Decal(const glm::vec3& position, const glm::vec3& normal);
    static void Confetti(const glm::vec3& position);
    // A soft dark disc on the ground under a character, `radius` metres: dark in its middle,
    // clear at its rim. A child of `feet` (the character's root, at ground level).
    static platform::GameObject* AddBlobShadow(platform::Transform* feet, float radius);
    // At most this many copies of each show at once; a new one takes the place of the oldest.
    static constexpr int kMaxTracers = 8, kMaxImpacts = 12, kMaxDecals = 32;
    // Copies of a template showing now (tests).
    static int ShowingCount(const std::string& templateName);
    // Registers the templates now (idempotent).
    static void RegisterTemplates();
    static const char* const kDecal;
    static const char* const kImpactName;
    static const char* const kTracerName;
};

// A gun's shots as they read: a flash at the muzzle on every shot, a tracer on every few
// rounds, a puff where each bullet lands and a hole left in the surface it struck (not in a
// character or a body that moves). On the enemies' guns and on the player's.
class GunEffects : public platform::Component {
  public:
    int tracerEvery = 3;    // rounds per tracer
    float flashSize = 0.f;  // metres across; 0: the template's
    void Start() override;
    // The count of rounds fired so far decides which carry a tracer.
    static bool CarriesTracer(int round, int every) { return every > 0 && round % every == 0; }

  private:
    int rounds_ = 0;
};

}  // namespace game
