#pragma once
#include <string>
#include <vector>

#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace game {

// The loading screen of the loading scene: fills the progress bar, cycles its texts, waits
// for remote configuration and then, at most 10 s, for an app-open ad, and opens the gameplay
// scene.
class Loading : public platform::Component {
  public:
    // Longest wait for remote configuration, seconds; then loading goes on with the defaults.
    static constexpr float kRemoteConfigTimeout = 10.f;
    // Longest wait for the app-open ad, seconds.
    static constexpr float kAppOpenTimeout = 10.f;

    platform::Ref<platform::Image> progress;
    platform::Ref<platform::Text> loadingTxt;
    platform::Ref<platform::Text> versionTXT;
    // The object carrying the advertising manager, inactive until remote values are known.
    platform::Ref<platform::GameObject> adManager;
    float timer = 0;          // seconds since the text last changed
    float timeCheckOpen = 0;  // seconds spent waiting for the app-open ad
    std::vector<std::string> loadings;
    int c = 0;  // next text to show

    void Start() override;
    void Update() override;

  private:
    platform::Routine IeLoading();
    void ShowText(int index);
};

}  // namespace game
