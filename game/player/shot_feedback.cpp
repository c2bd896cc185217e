/*
 * Shows the effect of shots on screen: a mark when the player's bullet hits a character, arcs that
 * point to whoever hurt the player, and an upward kick of the view. Hits reported by the guns
 * reach ShowHit and damage reaches ShowDamage; both record what happened with an age of zero.
 * Update ages these records each frame, and Apply turns them into the colours, sizes and bearings
 * the two graphics draw. Recoil runs apart from this: Kick adds pitch, and CameraRecoil lets it
 * settle and writes it to its own transform.
 */
#include "game/player/shot_feedback.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/rect_transform.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace game {

HitMarkerKind HitMarkerFor(const platform::vShooterWeaponBase::HitReport& hit) {
    // Walls and props give None, which ShowHit ignores, so only hits on characters leave a mark.
    if (!hit.character) return HitMarkerKind::None;
    return hit.killed ? HitMarkerKind::Kill : HitMarkerKind::Hit;
}

float DamageBearing(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& source) {
    const glm::vec2 f(forward.x, forward.z), to(source.x - eye.x, source.z - eye.z);
    // Height is ignored. A source directly above or below, or a view straight up or down, has no
    // direction on the ground and counts as dead ahead.
    if (glm::length(f) < 1e-5f || glm::length(to) < 1e-5f) return 0.f;
    // The view's right on the ground: forward turned a quarter clockwise seen from above (the
    // world is left-handed, y up: +x is the right of a view along +z).
    const glm::vec2 right(f.y, -f.x);
    // Looking along +z, a source towards +x gives 90. One towards -x gives -90, which the next
    // line turns into 270, so results count clockwise from 0 and stay non-negative.
    const float deg = glm::degrees(std::atan2(glm::dot(to, right), glm::dot(to, f)));
    return deg < 0.f ? deg + 360.f : deg;
}

void Recoil::Kick(float degrees) {
    // A negative kick counts as none, and the sum is capped so that sustained fire cannot tip the
    // view ever higher.
    pitch_ = std::min(pitch_ + std::max(degrees, 0.f), maxPitch);
}

void Recoil::Step(float dt) {
    if (pitch_ == 0.f) return;
    // Exponential decay makes the settling independent of frame rate: two steps of 10 ms leave the
    // same pitch as one of 20 ms. It would not reach zero by itself, hence the cut-off below.
    pitch_ *= std::exp(-settleRate * std::max(dt, 0.f));
    // Below what a pixel shows, the view is at rest.
    if (pitch_ < 0.01f) pitch_ = 0.f;
}

float RecoilKick(WeaponType type) {
    switch (type) {
        case WeaponType::AWM:
            return 3.f;
        case WeaponType::PistolBase:
            return 1.2f;
        case WeaponType::AK47:
            return 0.9f;
        case WeaponType::P90:
        case WeaponType::MP7:
            return 0.6f;
        default:
            return 0.f;
    }
}

void CameraRecoil::LateUpdate() {
    // Tested before the step, so the frame in which the pitch reaches zero still writes a level
    // rotation; after that the transform is left alone.
    if (recoil.atRest()) return;
    recoil.Step(platform::Time::deltaTime());
    // Negative pitch looks up.
    transform()->SetLocalEulerAngles({-recoil.pitch(), 0.f, 0.f});
}

void CameraRecoil::OnDisable() {
    // Clears the stored pitch and the rotation together, so the view does not come back tilted
    // when enabled again.
    recoil.Reset();
    transform()->SetLocalEulerAngles(glm::vec3(0.f));
}

void ArcGraphic::Populate(const platform::UiRect& rect, platform::UiMeshSink& sink) const {
    const glm::vec2 c(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
    // The rect's width is the arc's diameter. At 300 wide and 16 thick, the band runs from radius
    // 134 to 150.
    const float outer = rect.width * 0.5f, inner = std::max(outer - thickness, 0.f);
    constexpr int kSteps = 8;
    // The span is centred on the bearing: at 90 with a span of 46 it runs from 67 to 113 in steps
    // of 5.75 degrees. Sine for x and cosine for y put 0 at the top and count clockwise, matching
    // DamageBearing.
    const float from = glm::radians(bearing - span * 0.5f), step = glm::radians(span) / kSteps;
    auto at = [&](float a, float r) { return c + r * glm::vec2(std::sin(a), std::cos(a)); };
    for (int i = 0; i < kSteps; ++i) {
        const float a0 = from + step * float(i), a1 = a0 + step;
        // The arc is brightest in its middle and fades to its tips.
        const float m0 = 1.f - std::abs(float(i) / kSteps * 2.f - 1.f);
        const float m1 = 1.f - std::abs(float(i + 1) / kSteps * 2.f - 1.f);
        // Opacity runs from 0.25 at the tips to 1 in the middle; i = 2 gives m0 = 0.5 and so
        // 0.625. Each step's m1 equals the next one's m0, so neighbouring pieces join without a
        // visible edge.
        const platform::UiPolyVertex q[4] = {{at(a0, inner), {0.f, 0.f}, 0.25f + 0.75f * m0},
                                             {at(a0, outer), {0.f, 0.f}, 0.25f + 0.75f * m0},
                                             {at(a1, outer), {0.f, 0.f}, 0.25f + 0.75f * m1},
                                             {at(a1, inner), {0.f, 0.f}, 0.25f + 0.75f * m1}};
        sink.AddPolygon(q, 4, color);
    }
}

void HitMarkGraphic::Populate(const platform::UiRect& rect, platform::UiMeshSink& sink) const {
    const glm::vec2 c(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
    const float scale = rect.width / 48.f;  // the rect's 48 units are the marker's own size
    for (const glm::vec2 d :
         {glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(-1, -1)}) {
        const glm::vec2 along = glm::normalize(d), side(-along.y, along.x);
        // Build makes the rect 64 wide, so a length of 11 is drawn as 11 * 64 / 48, about 14.7.
        const glm::vec2 a = c + along * gap * scale, b = c + along * (gap + length) * scale;
        const glm::vec2 w = side * (width * 0.5f * scale);
        const platform::UiPolyVertex q[4] = {
            {a - w, {0.f, 0.f}}, {b - w, {0.f, 0.f}}, {b + w, {0.f, 0.f}}, {a + w, {0.f, 0.f}}};
        sink.AddPolygon(q, 4, color);
    }
}

ShotFeedback* ShotFeedback::Build(platform::GameObject* aim, platform::Transform* owner,
                                  platform::Transform* view) {
    auto centred = [aim](const char* name, float size) {
        auto* rt = platform::GameObject::Create(name, aim->transform())
                       ->AddComponent<platform::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.5f);
        rt->sizeDelta = glm::vec2(size);
        return rt->gameObject();
    };
    auto* fb = aim->AddComponent<ShotFeedback>();
    fb->owner = owner;
    fb->view = view;
    // Arc i always shows source slot i, the pairing Apply relies on.
    for (int i = 0; i < kArcs; ++i) {
        auto* arc = centred("DamageArc", 300.f)->AddComponent<ArcGraphic>();
        arc->thickness = 16.f;
        arc->span = 46.f;
        arc->raycastTarget = false;
        // Starts with zero alpha, so nothing shows until Apply raises it.
        arc->color = {0.95f, 0.12f, 0.08f, 0.f};
        fb->arcs[size_t(i)] = arc;
    }
    auto* mark = centred("HitMarker", 64.f)->AddComponent<HitMarkGraphic>();
    mark->raycastTarget = false;
    mark->color = glm::vec4(0.f);
    fb->marker = mark;
    return fb;
}

void ShotFeedback::Awake() {
    // Every gun of the player's reports its bullets here (guns stay in the player while held
    // or not, so one subscription each lasts the player's life).
    platform::Transform* root = owner ? owner.Get() : transform()->root();
    // The true argument includes inactive objects, so guns that are put away are subscribed as
    // well.
    for (auto* gun :
         root->gameObject()->GetComponentsInChildren<platform::vShooterWeaponBase>(true)) {
        platform::Ref<platform::vShooterWeaponBase> g(gun);
        // The event's own arguments do not tell a kill from a hit, so the gun's last report is
        // read instead; it must be filled in before the event is raised.
        gun->onHit.AddListener([this, g](platform::Collider*, const glm::vec3&) {
            if (g) ShowHit(HitMarkerFor(g->lastHit()));
        });
    }
}

void ShotFeedback::ShowHit(HitMarkerKind kind) {
    if (kind == HitMarkerKind::None) return;
    // A kill stays on the marker until its own time is up: the next bullet's plain hit on
    // another enemy must not hide it at once.
    if (kind == HitMarkerKind::Hit && shownMarker() == HitMarkerKind::Kill) return;
    shownKind_ = kind;
    markerAge_ = 0.f;
    markerTime_ = kind == HitMarkerKind::Kill ? kKillTime : kHitTime;
    Apply();
}

void ShotFeedback::ShowDamage(const platform::vDamage& damage) {
    platform::Transform* shooter = damage.sender.Get();
    // Damage without a sender has no direction to show, and damage from the player's own hierarchy
    // gets no arc.
    if (!shooter || (owner && shooter->IsChildOf(owner.Get()))) return;
    const glm::vec3 at = shooter->position();
    platform::Transform* v = view.Get();
    const glm::vec3 eye = v ? v->position() : transform()->position();
    const glm::vec3 fwd = v ? v->forward() : transform()->forward();
    const float bearing = DamageBearing(eye, fwd, at);
    Source* slot = nullptr;
    for (Source& s : sources_) {
        if (s.age >= kArcHold + kArcFade) continue;
        // The remainder wraps the difference to within 180 degrees: bearings of 350 and 10 are 20
        // apart, not 340. A live arc of the same shooter, or one close enough in direction, is
        // refreshed instead of taking another slot.
        const float d = std::abs(std::remainder(DamageBearing(eye, fwd, s.last) - bearing, 360.f));
        if (s.shooter.Get() == shooter || d < kSameSource) {
            slot = &s;
            break;
        }
    }
    // Finished slots are older than any still showing, so taking the oldest replaces a visible arc
    // only when all are in use.
    if (!slot)
        slot = &*std::max_element(sources_.begin(), sources_.end(),
                                  [](const Source& a, const Source& b) { return a.age < b.age; });
    slot->shooter = shooter;
    slot->last = at;
    slot->age = 0.f;
    Apply();
}

int ShotFeedback::ShowingArcs() const {
    int n = 0;
    for (const Source& s : sources_) n += s.age < kArcHold + kArcFade ? 1 : 0;
    return n;
}

float ShotFeedback::ArcBearing(int i) const {
    const ArcGraphic* a = arcs[size_t(i)].Get();
    return a ? a->bearing : 0.f;
}

void ShotFeedback::Update() {
    const float dt = platform::Time::deltaTime();
    markerAge_ += dt;
    for (Source& s : sources_) {
        s.age += dt;
        // Follows the shooter while it exists; once it is gone, the arc keeps pointing at its last
        // known place.
        if (platform::Transform* t = s.shooter.Get()) s.last = t->position();
    }
    Apply();
}

void ShotFeedback::Apply() {
    if (HitMarkGraphic* m = marker.Get()) {
        const HitMarkerKind k = shownMarker();
        // The time is zero until the first hit, which the test keeps out of the division.
        // Multiplied by 1.6 and clamped below, the mark stays fully opaque for the first 37.5% of
        // its time and then fades evenly.
        const float left = markerTime_ > 0.f ? 1.f - markerAge_ / markerTime_ : 0.f;
        const glm::vec3 rgb =
            k == HitMarkerKind::Kill ? glm::vec3(1.f, 0.22f, 0.16f) : glm::vec3(1.f, 1.f, 0.96f);
        m->color =
            glm::vec4(rgb, k == HitMarkerKind::None ? 0.f : std::clamp(left * 1.6f, 0.f, 1.f));
        // The kill's marker is drawn larger and thicker.
        const bool kill = k == HitMarkerKind::Kill;
        m->length = kill ? 15.f : 11.f;
        m->width = kill ? 4.5f : 3.f;
    }
    platform::Transform* v = view.Get();
    const glm::vec3 eye = v ? v->position() : transform()->position();
    const glm::vec3 fwd = v ? v->forward() : transform()->forward();
    for (int i = 0; i < kArcs; ++i) {
        ArcGraphic* a = arcs[size_t(i)].Get();
        if (!a) continue;
        const Source& s = sources_[size_t(i)];
        // Full strength through the hold time, then an even fade that reaches zero at kArcHold +
        // kArcFade, the same limit at which ShowDamage and ShowingArcs stop counting the slot.
        const float fade = s.age <= kArcHold ? 1.f : 1.f - (s.age - kArcHold) / kArcFade;
        a->color[3] = 0.85f * std::clamp(fade, 0.f, 1.f);
        // Worked out again on every call, so a visible arc swings round as the player turns.
        if (a->color[3] > 0.f) a->bearing = DamageBearing(eye, fwd, s.last);
    }
}

}  // namespace game
