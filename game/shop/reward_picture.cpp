/*
 * Turns a reward into a sprite by building an icon name from its enum value, then preferring the
 * sprite collection's name where it has one.
 */
#include "game/shop/reward_picture.h"

#include <cctype>

#include "game/flow/services/game_manager.h"

namespace game {

// Gold ignores the index, and a type that is neither Gold nor Pistol is named as a rifle.
std::string WeaponIconName(RewardType type, int index) {
    if (type == RewardType::Gold) return "coin";
    const bool pistol = type == RewardType::Pistol;
    const std::string family = pistol ? "pistol" : "rifle";
    const int count = pistol ? EnumCount<Pistol>() : EnumCount<Rifle>();
    if (index < 0 || index >= count) return family;  // no such weapon: the generic picture
    const std::string_view weapon = pistol ? EnumName(Pistol(index)) : EnumName(Rifle(index));
    std::string name = family + "_";
    // std::tolower is undefined for negative values, hence the cast to unsigned char first.
    for (char c : weapon) name += char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

platform::Sprite RewardSprite(RewardType type, int index) {
    platform::Sprite sprite = platform::Sprite::Icon(WeaponIconName(type, index));
    if (GameManager* gm = GameManager::Instance())
        if (const std::string* name = gm->spriteCollection.GetSpriteReward(type, index))
            sprite.name = *name;
    return sprite;
}

}  // namespace game
