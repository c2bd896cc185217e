/*
 * Passes sound, music and ad requests on to the managers and turns a reward into a sprite. Each
 * manager is looked up again on every call, so none is held across scenes.
 */
#include "game/screens/screen_services.h"

#include "ads/ad_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"

namespace game {

void PlayButtonSound(MusicSoundType type) {
    if (SoundManager* s = SoundManager::Instance()) s->PlayMusic(type);
}

void PlayBgMusic(BGSoundType type) {
    if (SoundManager* s = SoundManager::Instance()) s->PlayBg(type);
}

void RequestInterstitial(const std::string& placement) {
    if (auto* ads = Korvex::Ads::AdManager::Instance())
        ads->ShowInterstitialAds(placement, false, nullptr);
}

platform::Sprite RewardSprite(RewardType type, int index) {
    // Types other than Pistol and Rifle get the coin.
    const char* icon = type == RewardType::Pistol  ? "pistol"
                       : type == RewardType::Rifle ? "rifle"
                                                   : "coin";
    platform::Sprite sprite = platform::Sprite::Icon(icon);
    if (GameManager* gm = GameManager::Instance())
        if (const std::string* name = gm->spriteCollection.GetSpriteReward(type, index))
            sprite.name = *name;
    return sprite;
}

}  // namespace game
