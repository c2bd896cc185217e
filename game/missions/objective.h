#pragma once
#include "core/game_win_event.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace game {

// Spins and bobs the arrow over an objective.
class ObjectiveArrow : public platform::Component {
  public:
    float height = 2.6f;  // metres above the objective
    void Update() override;

  private:
    float t_ = 0.f;
};

// A ring on the ground that grows and fades, over and over.
class ShockWave : public platform::Component {
  public:
    float period = 1.4f;   // seconds of one pulse
    float maxScale = 3.f;  // ring diameter at the end of a pulse, metres
    void Update() override;

  private:
    float t_ = 0.f;
};

// What the bomb and the hostage share (map lifetime): red markers and the arrow until the
// mission is won, green ones after, and the player standing in their trigger volume. Markers
// not set by the map are built on wake.
class MissionObjective : public platform::Component {
  public:
    platform::Ref<platform::GameObject> arrowGo;
    platform::Ref<platform::GameObject> glowRed, glowGreen;
    platform::Ref<platform::GameObject> shockWaveRed, shockWaveGreen;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(platform::Component* other) override;
    void OnTriggerExit(platform::Component* other) override;

    void GameWinEventCallback(const Korvex::Core::Runtime::EventManager::GameWinEvent& e);

  protected:
    virtual void OnPlayerEnter() = 0;
    virtual void OnPlayerExit() = 0;
    // The collider is tagged "Player" and its object carries the player controller.
    static bool IsPlayer(platform::Component* other);

  private:
    void BuildMarkers();
};

// The bomb of a C4 map: standing in its volume fills the defuse bar.
class C4 : public MissionObjective {
  protected:
    void OnPlayerEnter() override;
    void OnPlayerExit() override;
};

// The hostage of a rescue map: standing in its volume fills the rescue bar.
class Hostage : public MissionObjective {
  protected:
    void OnPlayerEnter() override;
    void OnPlayerExit() override;
};

}  // namespace game
