#pragma once

namespace Korvex::UI {

class UIBackground;

// What panels ask of the manager above them: the pool of dimming backgrounds.
class IUiManager {
  public:
    virtual ~IUiManager() = default;
    virtual void InitBackgroundQueue(int initCount) = 0;
    // An idle background, cloned from the template when the pool is empty.
    virtual UIBackground* GetBackgroundPanel() = 0;
    // Hides `bg` and returns it to the pool.
    virtual void HideBackgroundPanel(UIBackground* bg, bool instantAction) = 0;
};

}  // namespace Korvex::UI
