#pragma once
#include <cstdint>

namespace game {

// A weapon as the player has it: not owned, owned, equipped. Derived from the profile each
// time, never stored.
enum class ShopItemState : uint8_t { Lock = 0, Unlock = 1, Equip = 2 };

}  // namespace game
