/*
 * Handles the settings screen's controls: each handler changes a service or the player's profile,
 * then redraws its own icon or text from the result. Opening the screen copies the profile's mouse
 * speed into the slider and remembers it as a baseline. Moving the slider writes the profile but
 * saves nothing; Close compares the profile with that baseline and saves only on a difference. The
 * graphics choice is saved at each press instead.
 */
#include "game/screens/setting_panel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "ads/ad_manager.h"
#include "game/flow/services/game_manager.h"
#include "game/flow/services/sound_manager.h"
#include "game/screens/controls_panel.h"
#include "game/screens/ui_main_manager.h"
#include "platform/engine/log.h"

namespace game {

namespace {

// A toggle whose sprite list lacks the entry keeps its icon and says so, instead of reading
// past the list.
void SetToggle(platform::Image* image, const std::vector<platform::Sprite>& sprites, size_t i,
               const char* name) {
    // A negative index cast to size_t by a caller becomes huge, so this one test turns it away
    // too.
    if (i >= sprites.size()) {
        platform::Log::Error(std::string("SettingPanel: no sprite ") + std::to_string(i) + " for " +
                             name);
        return;
    }
    image->sprite = sprites[i];
}

}  // namespace

void SettingPanel::ChangeRenderQuality() {
    PlaySound(MusicSoundType::button_press);
    GameManager* gm = GameManager::Instance();
    PlayerProfiles* profile = gm ? gm->PlayerProfile() : nullptr;
    if (!profile) return;
    // The modulo wraps the last choice round to the first: with four choices, 3 becomes (3 + 1) %
    // 4 = 0.
    profile->renderQuality =
        RenderQuality((ToInt(profile->renderQuality) + 1) % EnumCount<RenderQuality>());
    // Saved as progress is (a failed save is told to the player); the renderer takes the
    // choice up on the game manager's next update.
    gm->SavePoint();
    ShowRenderQuality();
}

void SettingPanel::ShowRenderQuality() {
    const GameManager* gm = GameManager::Instance();
    if (!t_renderQuality || !gm || !gm->PlayerProfile()) return;
    std::string name(EnumName(gm->PlayerProfile()->renderQuality));
    // toupper is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast.
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    t_renderQuality->text = name;
}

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

namespace {

PlayerProfiles* Profile() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->PlayerProfile() : nullptr;
}

std::string Percent(int value) {
    return std::to_string(value) + " %";
}

}  // namespace

void SettingPanel::OnInAnimationStart() {
    const PlayerProfiles* profile = Profile();
    shownSensitivity_ = profile ? profile->MouseSensitivity : 100;
    if (platform::Slider* s = mouseSensitivity.Get()) {
        s->minValue = float(PlayerProfiles::kMouseSensitivityMin);
        s->maxValue = float(PlayerProfiles::kMouseSensitivityMax);
        // Setting the value silently keeps ChangeMouseSensitivity from running just because the
        // screen opened.
        s->SetValueWithoutNotify(float(shownSensitivity_));
    }
    if (mouseSensitivityTxt) mouseSensitivityTxt->text = Percent(shownSensitivity_);
    ShowRenderQuality();
}

void SettingPanel::ChangeMouseSensitivity(float percent) {
    // Rounds to the nearest whole percent before clamping, so 87.6 is stored and shown as 88 if
    // the range allows it.
    const int value = std::clamp(int(std::lround(percent)), PlayerProfiles::kMouseSensitivityMin,
                                 PlayerProfiles::kMouseSensitivityMax);
    if (PlayerProfiles* profile = Profile()) profile->MouseSensitivity = value;
    if (mouseSensitivityTxt) mouseSensitivityTxt->text = Percent(value);
}

void SettingPanel::OnControls() {
    PlaySound(MusicSoundType::button_press);
    if (UIMainManager* ui = UIMainManager::Instance())
        if (ui->controlsPanel) ui->controlsPanel->SetInfo();
}

void SettingPanel::Close() {
    PlaySound(MusicSoundType::button_close);
    Hide();
    Korvex::Ads::RequestInterstitial("setting_panel");
    PlayerProfiles* profile = Profile();
    // Only the end value counts: a slider moved from 100 to 140 and back to 100 saves nothing.
    // Updating the baseline stops a second Close from saving the same value again.
    if (profile && profile->MouseSensitivity != shownSensitivity_) {
        shownSensitivity_ = profile->MouseSensitivity;
        // A save point of its own: a failed save is told to the player like any other.
        if (GameManager* gm = GameManager::Instance()) gm->SavePoint();
    }
}

}  // namespace game
