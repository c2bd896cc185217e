#pragma once

#include <vector>

#include "platform/canvas/image.h"
#include "platform/canvas/sprite.h"
#include "platform/engine/object.h"
#include "ui/base_ui.h"

namespace game {

// The picture and progress bar behind a map load.
class LoadingBgPanel : public Korvex::UI::BaseUI {
  public:
    platform::Ref<platform::Image> loadingImage;  // fill shows the progress
    platform::Ref<platform::Image> backgroundImage;
    std::vector<platform::Sprite> backgroundSprites;
    float currentProgress = 0.f;  // 0..1

    // Progress back to 0 and a random picture.
    void ResetProgress();

    void Update() override;
};

}  // namespace game
