/*
 * Passes the haptic unit of a kind to one player function shared by all VibrationData objects;
 * until SetHapticPlayer installs one, SetVibra does nothing.
 */
#include "game/flow/data/vibration_data.h"

#include <utility>

namespace game {
namespace {

// Built on first call, so it exists whenever a player is installed.
VibrationData::HapticPlayer& Player() {
    static VibrationData::HapticPlayer player;
    return player;
}

}  // namespace

void VibrationData::SetVibra(VibraType type) const {
    if (!isActive) return;
    const auto it = VibraUnits.find(type);
    if (it == VibraUnits.end()) return;
    if (Player()) Player()(it->second);
}

bool VibrationData::ChangeVibra() {
    isActive = !isActive;
    return isActive;
}

void VibrationData::SetHapticPlayer(HapticPlayer player) {
    Player() = std::move(player);
}

}  // namespace game
