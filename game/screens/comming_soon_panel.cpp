/*
 * Shows the notice and leaves a coroutine to hide it once the delay has passed; closing by hand
 * hides it at once and adds the close sound.
 */
#include "game/screens/comming_soon_panel.h"

#include "game/flow/services/sound_manager.h"

namespace game {

void CommingSoonPanel::ShowAndHideAfterDelay(float delay) {
    Show();
    StartCoroutine(IeHideAfter(delay));
}

platform::Routine CommingSoonPanel::IeHideAfter(float delay) {
    co_await platform::WaitForSeconds(delay);
    Hide();
}

void CommingSoonPanel::ManualHide() {
    Hide();
    PlaySound(MusicSoundType::button_close);
}

}  // namespace game
