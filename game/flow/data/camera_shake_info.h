#pragma once

namespace game {

// How hard the first-person camera jitters after a shot of one weapon type.
struct CameraShakeInfo {
    float Time = 0.1f;               // seconds the shake lasts
    float Distance = 0.1f;           // largest offset from rest, metres
    float DelayBetweenShakes = 0.f;  // seconds between two offsets; 0 = one per frame
};

}  // namespace game
