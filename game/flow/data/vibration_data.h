#pragma once
#include <functional>
#include <map>
#include <string>

#include "game/flow/data/game_enums.h"

namespace game {

struct VibraUnit {
    float intensity = 0.5f;               // 0..1
    float sharpness = 0.5f;               // 0..1
    float duration = 0.2f;                // seconds
    std::string HapticTypes = "Success";  // fallback pattern for devices without continuous haptics
    bool mono = false;                    // kept for the file format; not read
    bool alsoBunble = false;              // kept for the file format; not read
};

// Haptic feedback by kind. isActive is the settings switch: not saved, on at every launch.
class VibrationData {
  public:
    // Plays one continuous haptic (the haptics service wires itself in here).
    using HapticPlayer = std::function<void(const VibraUnit&)>;

    std::map<VibraType, VibraUnit> VibraUnits;
    bool isActive = true;

    // Plays the unit of `type` when vibration is on and the type has a unit.
    void SetVibra(VibraType type) const;
    // Flips the switch and returns the new value.
    bool ChangeVibra();

    static void SetHapticPlayer(HapticPlayer player);
};

}  // namespace game
