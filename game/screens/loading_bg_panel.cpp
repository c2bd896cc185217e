/*
 * Advances the loading bar by frame time while the screen is visible, and on reset empties it and
 * draws a new random picture.
 */
#include "game/screens/loading_bg_panel.h"

#include <algorithm>

#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace game {

void LoadingBgPanel::Update() {
    if (!uiPanel || !IsVisible()) return;
    // At 1.1 per second, an empty bar is full after about 0.91 s.
    currentProgress = std::clamp(currentProgress + platform::Time::deltaTime() * 1.1f, 0.f, 1.f);
    loadingImage->SetFillAmount(currentProgress);
}

void LoadingBgPanel::ResetProgress() {
    currentProgress = 0.f;
    loadingImage->SetFillAmount(0.f);
    if (!backgroundSprites.empty()) {
        const int i = platform::Random::Range(0, int(backgroundSprites.size()));
        backgroundImage->sprite = backgroundSprites[size_t(i)];
    }
}

}  // namespace game
