#pragma once

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"
#include "platform/tween/transform_tweens.h"

namespace Korvex::UI {

// Which way an animation set plays: into the resting values, out of them, or as an offset.
enum class AnimationType : uint8_t { In = 0, Out = 1, State = 2 };

// Named ease of the tween engine, or the part's own curve over 0..1.
enum class EaseType : uint8_t { Ease = 0, AnimationCurve = 1 };

// Where a move part starts (In) or ends (Out), relative to the root canvas.
enum class MoveDirection : uint8_t {
    Left = 0,
    Right = 1,
    Top = 2,
    Bottom = 3,
    TopLeft = 4,
    TopCenter = 5,
    TopRight = 6,
    MiddleLeft = 7,
    MiddleCenter = 8,
    MiddleRight = 9,
    BottomLeft = 10,
    BottomCenter = 11,
    BottomRight = 12,
    CustomPosition = 13,
};

// What every animation part has: a switch, an ease and its timing (seconds of real time).
struct AnimPart {
    bool enabled = false;
    AnimationType animationType = AnimationType::In;
    EaseType easeType = EaseType::Ease;
    platform::Ease ease = platform::Ease::OutQuad;
    platform::AnimationCurve animationCurve;
    float startDelay = 0.f;
    float duration = 0.5f;
};

struct Move : AnimPart {
    MoveDirection moveDirection = MoveDirection::Left;
    glm::vec3 customPosition{0.f};
};

struct Rotate : AnimPart {
    glm::vec3 rotation{0.f};  // Euler degrees
    platform::RotateMode rotateMode = platform::RotateMode::Fast;
};

struct Scale : AnimPart {
    glm::vec3 scale{1.f};
};

struct Fade : AnimPart {
    float alpha = 0.f;  // used by State only
};

// One animation set of an element: a part of each kind, played together.
class Anim {
  public:
    AnimationType animationType = AnimationType::In;
    Move move;
    Rotate rotate;
    Scale scale;
    Fade fade;

    Anim() = default;
    explicit Anim(AnimationType type) : animationType(type) {
        move.animationType = rotate.animationType = scale.animationType = fade.animationType = type;
    }

    // Any part enabled.
    bool Enabled() const { return move.enabled || rotate.enabled || scale.enabled || fade.enabled; }

    // Seconds until the first enabled part starts; 0 when none is enabled.
    float StartDelay() const {
        if (!Enabled()) return 0.f;
        auto d = [](const AnimPart& p) { return p.enabled ? p.startDelay : 10000.f; };
        return std::min({d(move), d(rotate), d(scale), d(fade)});
    }

    // Seconds until the last enabled part ends.
    float TotalDuration() const {
        auto d = [](const AnimPart& p) { return p.enabled ? p.startDelay + p.duration : 0.f; };
        return std::max({d(move), d(rotate), d(scale), d(fade)});
    }
};

}  // namespace Korvex::UI
