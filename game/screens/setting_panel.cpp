#include "game/screens/setting_panel.h"

#include <string>

#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/screens/screen_services.h"
#include "platform/engine/log.h"

namespace game {

namespace {

// A toggle whose sprite list lacks the entry keeps its icon and says so, instead of reading
// past the list.
void SetToggle(platform::Image* image, const std::vector<platform::Sprite>& sprites, size_t i,
               const char* name) {
    if (i >= sprites.size()) {
        platform::Log::Error(std::string("SettingPanel: no sprite ") + std::to_string(i) + " for " +
                             name);
        return;
    }
    image->sprite = sprites[i];
}

}  // namespace

void SettingPanel::ChangeSound() {
    const int result = SoundManager::Instance()->ChangeMusicSound();
    SetToggle(i_sound.Get(), _spritesSounds, size_t(result), "sound");
}

void SettingPanel::ChangeMusic() {
    const int result = SoundManager::Instance()->ChangeBGSound();
    SetToggle(i_music.Get(), _spritesMusic, size_t(result), "music");
}

void SettingPanel::ChangeVibra() {
    const bool on = GameManager::Instance()->VibrationData.ChangeVibra();
    SetToggle(i_vibra.Get(), _spritesVibra, on ? 0 : 1, "vibration");
}

void SettingPanel::Close() {
    PlayButtonSound(MusicSoundType::button_close);
    Hide();
    RequestInterstitial("setting_panel");
}

}  // namespace game
