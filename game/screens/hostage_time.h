#pragma once

#include "platform/canvas/image.h"
#include "platform/engine/object.h"
#include "ui/base_ui.h"
#include "ui/ui_event.h"

namespace game {

class HostageTime : public Korvex::UI::BaseUI {
  public:
    platform::Ref<platform::Image> fillImage;
    bool isFill = false;
    Korvex::UI::UIEvent actionComplete;

    void ResetProcess() {
        if (fillImage) fillImage->SetFillAmount(0.f);
    }
};

}  // namespace game
