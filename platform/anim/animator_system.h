#pragma once
#include "platform/engine/engine_system.h"

namespace platform {

class Engine;

// Advances every active Animator once per frame (step 5, after routines). Made by whoever
// builds the engine; registers itself.
class AnimatorSystem final : public EngineSystem {
  public:
    explicit AnimatorSystem(Engine& engine);
    ~AnimatorSystem() override;
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    // After the tweens.
    int SystemOrder() const override { return 10; }
    void AfterRoutines() override;

  private:
    Engine& engine_;
};

}  // namespace platform
