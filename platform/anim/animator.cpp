/*
 * Moves an animator's rig through the states of its controller, one step per Advance call. Advance
 * first matches parameters and state to the assigned controller, then tries transitions, steps the
 * playing state and any state fading in, which fires their clips' events, and last writes the
 * blended pose to the transforms. Time within a state is normalized, 1 being one play through, and
 * goes on counting past 1. The state being left stays in current_ and the one fading in waits in
 * next_ until the fade ends. Parameters of every type are stored as floats and found by name hash.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/anim/animator_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace platform {

// ---- registry of live animators, walked by the AnimatorSystem ------------------------------

namespace detail {
Animator* LiveAnimator::Get() const {
    // The unchecked cast holds because the ids in the list come from Animator::OnEnable. Callers
    // test for null, which stands for an animator that is gone.
    return static_cast<Animator*>(ObjectTable::Lookup(index, generation));
}
namespace {
struct Registry {
    std::vector<LiveAnimator> list;
};
}  // namespace
std::vector<LiveAnimator>& LiveAnimators() {
    return World::Get().Registry<Registry>().list;
}
}  // namespace detail

void Animator::OnEnable() {
    detail::LiveAnimators().push_back({InstanceId(), Generation()});
}

void Animator::OnDisable() {
    // Entries that no longer resolve to an animator are dropped along with this one, so stale ids
    // do not pile up.
    std::erase_if(detail::LiveAnimators(),
                  [this](const detail::LiveAnimator& a) { return a.Get() == this || !a.Get(); });
}

// ---- names and parameters ------------------------------------------------------------------

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return shortNameHash == Animator::StringToHash(name);
}

int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a: stable across runs and builds
    // Bytes are taken as unsigned so that non-ASCII names hash alike whether or not char is
    // signed.
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return int(h);
}

// Const because the getters call it too, hence the mutable fields it rebuilds. A swap drops the
// values that were set, the state and any running fade, and starts again from the new controller's
// defaults. A null controller leaves no parameters and state -1.
void Animator::EnsureParams() const {
    const AnimatorController* c = runtimeAnimatorController.get();
    if (c == paramsFor_) return;
    paramsFor_ = c;
    params_.clear();
    current_ = next_ = {};
    if (!c) return;
    for (const auto& p : c->parameters) params_.push_back({p.nameHash, p.type, p.defaultValue, 0});
    // A default index out of range is pulled to the nearest state: 7 with 3 states becomes 2. With
    // no states current_.state stays -1, which Advance takes as nothing to play.
    if (!c->states.empty())
        current_.state = std::clamp(c->defaultState, 0, int(c->states.size()) - 1);
}

// The pointer is good only until params_ is next rebuilt, so callers use it at once and do not
// keep it.
Animator::Param* Animator::FindParam(int hash, AnimatorParameterType type) {
    EnsureParams();
    for (auto& p : params_)
        if (p.hash == hash && p.type == type) return &p;
    // Setters may run every frame, so an unknown hash is logged just once per animator.
    if (std::find(warned_.begin(), warned_.end(), hash) == warned_.end()) {
        warned_.push_back(hash);
        Log::Warning("Animator on '" + name() + "': no parameter with hash " +
                     std::to_string(hash) + " of that type");
    }
    return nullptr;
}

// Silent, unlike the other overload; the getters turn its null into 0 or false.
const Animator::Param* Animator::FindParam(int hash, AnimatorParameterType type) const {
    EnsureParams();
    for (auto& p : params_)
        if (p.hash == hash && p.type == type) return &p;
    return nullptr;
}

void Animator::SetFloat(int hash, float value) {
    if (Param* p = FindParam(hash, AnimatorParameterType::Float)) {
        p->value = value;
        // A plain set also stops the spring, or a later damped call would start with the old
        // velocity.
        p->velocity = 0;
    }
}

void Animator::SetFloat(int hash, float target, float dampTime, float dt) {
    Param* p = FindParam(hash, AnimatorParameterType::Float);
    if (!p) return;
    // Without a damp time the value jumps to the target. With a damp time but no time passed it
    // stays as it is.
    if (dampTime <= 0.f || dt <= 0.f) {
        if (dampTime <= 0.f) p->value = target, p->velocity = 0;
        return;
    }
    // A critically damped spring: no overshoot, about dampTime to get there.
    const float omega = 2.f / dampTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame does not make
    // the spring diverge. Going from 0 toward 1 with dampTime 0.2 and dt 0.02: omega is 10, x 0.2,
    // decay about 0.819 and temp -0.2, so the velocity becomes about 1.64 and the value about
    // 0.017.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = p->value - target;
    const float temp = (p->velocity + omega * change) * dt;
    p->velocity = (p->velocity - omega * temp) * decay;
    p->value = target + (change + temp) * decay;
}

float Animator::GetFloat(int hash) const {
    const Param* p = FindParam(hash, AnimatorParameterType::Float);
    return p ? p->value : 0.f;
}
void Animator::SetInteger(int hash, int value) {
    // Ints share the float storage, which holds every whole number exactly up to 16777216 in
    // magnitude.
    if (Param* p = FindParam(hash, AnimatorParameterType::Int)) p->value = float(value);
}
int Animator::GetInteger(int hash) const {
    const Param* p = FindParam(hash, AnimatorParameterType::Int);
    return p ? int(p->value) : 0;
}
void Animator::SetBool(int hash, bool value) {
    if (Param* p = FindParam(hash, AnimatorParameterType::Bool)) p->value = value ? 1.f : 0.f;
}
bool Animator::GetBool(int hash) const {
    const Param* p = FindParam(hash, AnimatorParameterType::Bool);
    return p && p->value != 0.f;
}
void Animator::SetTrigger(int hash) {
    if (Param* p = FindParam(hash, AnimatorParameterType::Trigger)) p->value = 1.f;
}
void Animator::ResetTrigger(int hash) {
    if (Param* p = FindParam(hash, AnimatorParameterType::Trigger)) p->value = 0.f;
}

// ---- states --------------------------------------------------------------------------------

int Animator::StateFor(int stateHash) {
    // Syncing first lets Play directly follow a controller swap: the next EnsureParams finds
    // nothing to do and keeps the state chosen here.
    EnsureParams();
    const int s = paramsFor_ ? paramsFor_->FindState(stateHash) : -1;
    if (s < 0)
        Log::Warning("Animator on '" + name() + "': no state with hash " +
                     std::to_string(stateHash));
    return s;
}

void Animator::Play(int stateHash, float normalizedTime) {
    const int s = StateFor(stateHash);
    if (s < 0) return;
    current_ = {s, normalizedTime};
    // Clearing next_ cancels a running crossfade, which would otherwise replace the state just
    // set.
    next_ = {};
}

void Animator::CrossFade(int stateHash, float duration) {
    const int s = StateFor(stateHash);
    if (s < 0) return;
    // With no state to fade from there is nothing to blend, and a zero duration must not reach the
    // division by transitionDuration_, so both cases jump.
    if (duration <= 0.f || current_.state < 0) {
        Play(stateHash);
        return;
    }
    // A fade already running loses its target; the new one starts from current_ at weight 0.
    next_ = {s, 0.f};
    transitionTime_ = 0;
    transitionDuration_ = duration;
}

// During a crossfade this describes the state being left, since next_ moves into current_ only at
// the end.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    EnsureParams();
    AnimatorStateInfo info;
    if (!paramsFor_ || current_.state < 0) return info;
    const AnimatorState& s = paramsFor_->states[size_t(current_.state)];
    info.shortNameHash = s.nameHash;
    info.normalizedTime = current_.normalized;
    info.length = StateLength(current_.state);
    info.speed = s.speed * speed;
    return info;
}

std::vector<AnimationClipPtr> Animator::animationClips() const {
    return runtimeAnimatorController ? runtimeAnimatorController->animationClips()
                                     : std::vector<AnimationClipPtr>{};
}

// An empty list passes, which lets a transition go on exit time alone. A condition on an unknown
// parameter fails, and its transition with it.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const int hash = StringToHash(c.parameter);
        const Param* p = nullptr;
        for (auto& q : params_)
            if (q.hash == hash) p = &q;
        if (!p) return false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (p->value == 0.f) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (p->value != 0.f) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (!(p->value > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(p->value < c.threshold)) return false;
                break;
            case AnimatorConditionMode::Equals:
                if (p->value != c.threshold) return false;
                break;
            case AnimatorConditionMode::NotEqual:
                if (p->value == c.threshold) return false;
                break;
        }
    }
    return true;
}

// Starts at most one transition per call and none while a fade runs, so a trigger set meanwhile
// waits for the fade to end. Within a pass the controller's order decides.
void Animator::CheckTransitions() {
    if (next_.state >= 0 || current_.state < 0) return;
    // Transitions from any state are tried first, then the current state's own.
    for (int pass = 0; pass < 2; ++pass)
        for (const AnimatorTransition& t : paramsFor_->transitions) {
            if ((pass == 0) != (t.from < 0)) continue;
            if (pass == 1 && t.from != current_.state) continue;
            // Ignoring the state already playing keeps an any-state transition whose condition
            // lasts from restarting it every frame.
            if (t.to == current_.state || t.to < 0 || t.to >= int(paramsFor_->states.size()))
                continue;
            // The time is not wrapped, so an exitTime of 1 is met after one play through and stays
            // met, and 2.5 waits for two and a half loops.
            if (t.hasExitTime && current_.normalized < t.exitTime) continue;
            if (t.conditions.empty() && !t.hasExitTime) continue;
            if (!ConditionsHold(t)) continue;
            for (const auto& c : t.conditions)  // the triggers it used are spent
                for (auto& p : params_)
                    if (p.type == AnimatorParameterType::Trigger &&
                        p.hash == StringToHash(c.parameter))
                        p.value = 0.f;
            if (t.duration <= 0.f) {
                current_ = {t.to, 0.f};
            } else {
                next_ = {t.to, 0.f};
                transitionTime_ = 0;
                transitionDuration_ = t.duration;
            }
            return;
        }
}

// Needs the motions sorted by threshold. Outside the range the nearest end motion takes all the
// weight; between two thresholds the neighbours share it linearly. With thresholds 0, 2 and 6 and
// a value of 3, k = (3 - 2) / (6 - 2) = 0.25, so the weights are 0, 0.75 and 0.25.
void Animator::Weights(int state, std::vector<float>& out) const {
    const AnimatorState& s = paramsFor_->states[size_t(state)];
    out.assign(s.motions.size(), 0.f);
    if (s.motions.size() <= 1 || s.blendParameter.empty()) {
        if (!out.empty()) out[0] = 1.f;
        return;
    }
    const float v = GetFloat(StringToHash(s.blendParameter));
    if (v <= s.motions.front().threshold) {
        out.front() = 1.f;
        return;
    }
    if (v >= s.motions.back().threshold) {
        out.back() = 1.f;
        return;
    }
    for (size_t i = 0; i + 1 < s.motions.size(); ++i) {
        const float a = s.motions[i].threshold, b = s.motions[i + 1].threshold;
        if (v >= a && v <= b) {
            const float k = b > a ? (v - a) / (b - a) : 0.f;
            out[i] = 1.f - k;
            out[i + 1] = k;
            return;
        }
    }
}

// Weighted mean of the clip lengths, so a blend changes pace with its parameter: 0.75 of a 1 s
// clip and 0.25 of a 0.6 s clip give 0.9 s. Motions without a clip are left out, and a state with
// nothing to measure counts as 1 s, which gives Step a divisor above zero.
float Animator::StateLength(int state) const {
    // Kept apart from weights_ because an event receiver may ask for the state info while Step is
    // still looping over weights_.
    std::vector<float>& w = lengthWeights_;
    Weights(state, w);
    const AnimatorState& s = paramsFor_->states[size_t(state)];
    float len = 0, total = 0;
    for (size_t i = 0; i < w.size(); ++i)
        if (s.motions[i].clip) len += w[i] * s.motions[i].clip->length(), total += w[i];
    return total > 0.f ? len / total : 1.f;
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    // Time that stands still or runs backwards fires nothing.
    if (clip.events().empty() || !(to > from)) return;
    std::vector<IAnimationEventReceiver*>& receivers = receivers_;
    receivers.clear();
    gameObject()->GetComponents<IAnimationEventReceiver>(receivers);
    if (receivers.empty()) return;
    for (const AnimationEvent& e : clip.events()) {
        const float at = e.time / clip.length();
        int times = 0;
        // Normalized time counts whole loops, so an event at 0.25 recurs at 1.25, 2.25 and so on.
        // A step from 0.9 to 1.3 gives first = ceil(0.65) = 1 and last = ceil(1.05) - 1 = 1, hence
        // one call. The end of the range is left out so that an event right on it belongs to the
        // next step.
        if (clip.isLooping()) {
            // Occurrences k + at in [from, to), at most a few per frame.
            const float first = std::ceil(from - at), last = std::ceil(to - at) - 1.f;
            times = std::clamp(int(last - first) + 1, 0, 4);
        } else {
            times = (from <= at && at < to) || (at >= 1.f && from < 1.f && to >= 1.f) ? 1 : 0;
        }
        for (int k = 0; k < times; ++k)
            for (IAnimationEventReceiver* r : receivers) r->OnAnimationEvent(e);
    }
}

// Time moves on even at weight 0, but events need some weight. Blended motions share one
// normalized time, so they stay in phase whatever their lengths, and each fires its own events.
void Animator::Step(Playing& p, float dt, float weight) {
    const AnimatorState& s = paramsFor_->states[size_t(p.state)];
    const float from = p.normalized;
    p.normalized += dt * s.speed / StateLength(p.state);
    if (weight <= 0.f) return;
    std::vector<float>& w = weights_;
    Weights(p.state, w);
    for (size_t i = 0; i < w.size(); ++i)
        if (w[i] > 0.f && s.motions[i].clip) FireEvents(*s.motions[i].clip, from, p.normalized);
}

// Sums the weighted samples per transform and property, then divides by the total weight. A
// property driven by only one of two fading states thus keeps its full value: at weight 0.3 the
// sum is 0.3 v, divided by 0.3. Properties without a weighted channel are left untouched.
void Animator::ApplyPose() {
    std::vector<PoseTarget>& targets = poseTargets_;
    targets.clear();
    auto add = [&](const Playing& p, float weight) {
        if (p.state < 0 || weight <= 0.f) return;
        const AnimatorState& s = paramsFor_->states[size_t(p.state)];
        std::vector<float>& w = weights_;
        Weights(p.state, w);
        for (size_t i = 0; i < w.size(); ++i) {
            const AnimationClip* clip = s.motions[i].clip.get();
            // Skipping zero weights also keeps a target from ending with a total of 0 to divide
            // by.
            if (!clip || w[i] <= 0.f) continue;
            float n = p.normalized;
            // A looping clip wraps, 2.25 becoming 0.25; any other holds its last pose after the
            // end.
            n = clip->isLooping() ? n - std::floor(n) : std::clamp(n, 0.f, 1.f);
            const float time = n * clip->length();
            for (const auto& ch : clip->channels()) {
                Transform* t = ch.path.empty() ? transform() : transform()->Find(ch.path);
                if (!t || !ch.sample) continue;
                const glm::vec3 v = ch.sample(time);
                auto it = std::find_if(targets.begin(), targets.end(), [&](const PoseTarget& x) {
                    return x.t == t && x.prop == ch.property;
                });
                if (it == targets.end())
                    it = targets.insert(targets.end(), {t, ch.property, {}, 0});
                it->sum += v * (weight * w[i]);
                it->weight += weight * w[i];
            }
        }
    };
    // Worked out anew because Advance has since moved transitionTime_ or ended the fade. A set
    // next_ implies a duration above 0, as CrossFade and CheckTransitions switch directly
    // otherwise.
    const float k =
        next_.state >= 0 ? std::clamp(transitionTime_ / transitionDuration_, 0.f, 1.f) : 0.f;
    add(current_, 1.f - k);
    add(next_, k);
    for (const PoseTarget& x : targets) {
        const glm::vec3 v = x.sum / x.weight;
        switch (x.prop) {
            case ClipProperty::LocalPosition:
                x.t->SetLocalPosition(v);
                break;
            case ClipProperty::LocalEulerAngles:
                x.t->SetLocalEulerAngles(v);
                break;
            case ClipProperty::LocalScale:
                x.t->SetLocalScale(v);
                break;
        }
    }
}

void Animator::Advance(float dt) {
    EnsureParams();
    if (!paramsFor_ || current_.state < 0) return;
    // Scales the progress of crossfades as well as clip time.
    dt *= speed;
    // Runs before the step, so exit times are judged on the time reached in the previous update.
    CheckTransitions();
    const float k =
        next_.state >= 0 ? std::clamp(transitionTime_ / transitionDuration_, 0.f, 1.f) : 0.f;
    Step(current_, dt, 1.f - k);
    // Tested afresh, since an event fired by the step above may have called Play or CrossFade.
    if (next_.state >= 0) {
        Step(next_, dt, k);
        transitionTime_ += dt;
        if (transitionTime_ >= transitionDuration_) {
            // next_ brings along the time it has already played, so its clips go on without a
            // jump.
            current_ = next_;
            next_ = {};
        }
    }
    ApplyPose();
}

}  // namespace platform
