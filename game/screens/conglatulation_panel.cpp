/*
 * Sets the picture before showing, so the screen opens with the new weapon.
 */
#include "game/screens/conglatulation_panel.h"

namespace game {

void ConglatulationPanel::SetInfo(const platform::Sprite& sprite) {
    if (item) item->sprite = sprite;
    Show();
}

}  // namespace game
