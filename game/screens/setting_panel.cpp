#include "game/screens/setting_panel.h"

#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/screens/screen_services.h"

namespace game {

void SettingPanel::ChangeSound() {
    const int result = SoundManager::Instance()->ChangeMusicSound();
    i_sound->sprite = _spritesSounds.at(size_t(result));
}

void SettingPanel::ChangeMusic() {
    const int result = SoundManager::Instance()->ChangeBGSound();
    i_music->sprite = _spritesMusic.at(size_t(result));
}

void SettingPanel::ChangeVibra() {
    const bool on = GameManager::Instance()->VibrationData.ChangeVibra();
    i_vibra->sprite = _spritesVibra.at(on ? 0 : 1);
}

void SettingPanel::Close() {
    PlayButtonSound(MusicSoundType::button_close);
    Hide();
    RequestInterstitial("setting_panel");
}

}  // namespace game
