#pragma once
#include "core/reloa_done_event.h"
#include "platform/anim/animation_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace game {

class PlayerController;

// On the first-person arms: the reload clip's last event ("OnReloadDone") refills the equipped
// firearm and raises ReloaDoneEvent. Lives with the player.
class WeaponAnimation : public platform::Component, public platform::IAnimationEventReceiver {
  public:
    platform::Ref<PlayerController> _playerController;

    void Init(PlayerController* playerController);
    void OnReloadDone();
    void OnAnimationEvent(const platform::AnimationEvent& e) override;

  private:
    Korvex::Core::Runtime::EventManager::ReloaDoneEvent reloaDoneEvent;
};

}  // namespace game
