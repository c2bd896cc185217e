/*
 * Lights the leading stars as the answer to a tap, then hides the panel from a coroutine half a
 * second later.
 */
#include "game/screens/rate_us_panel.h"

namespace game {

void RateUsPanel::SetStars(int count) {
    for (size_t i = 0; i < star.size(); ++i) star[i]->SetActive(int(i) < count);
}

void RateUsPanel::FireStar() {
    SetStars(5);
    StartCoroutine(IeHideAfterGame());
}

void RateUsPanel::Close() {
    SetStars(4);
    StartCoroutine(IeHideAfterReal());
}

platform::Routine RateUsPanel::IeHideAfterGame() {
    // Counts game time, so the wait stands still while the time scale is 0.
    co_await platform::WaitForSeconds(0.5f);
    Hide();
}

platform::Routine RateUsPanel::IeHideAfterReal() {
    co_await platform::WaitForSecondsRealtime(0.5f);
    Hide();
}

}  // namespace game
