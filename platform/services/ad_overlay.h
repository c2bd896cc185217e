#pragma once
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace platform {

class GameObject;
class Text;

// What the ad stand-in puts on screen. Banners and MRECs are placeholders at their SDK
// positions ("AdOverlay/Views/<unit id>"); a full-screen ad is a dark panel over everything
// with the kind of ad, a countdown and a close button ("AdOverlay/Panel/Close"), and tapping
// the panel clicks the ad. A rewarded ad pays only once its countdown has run out. Made on
// first use, survives scene loads; draws wherever a canvas system runs and is pressable by path
// in headless runs too.
class AdOverlay : public Component {
  public:
    // The overlay object, made if there is none in the current engine.
    static AdOverlay* Ensure();

    Ref<GameObject> views;
    Ref<GameObject> panel;
    Ref<Text> title;
    Ref<Text> countdown;

    void Update() override;
    // Drawn above every game canvas.
    static constexpr int kSortingOrder = 30000;

  private:
    void SyncViews();
};

}  // namespace platform
