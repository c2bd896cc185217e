#pragma once
#include "platform/shooter/v_ai_shooter_manager.h"
#include "platform/shooter/v_control_ai.h"

namespace platform {

// The shooter AI: keeps between minDistanceToShot and maxDistanceToShot of its target, turns to
// it and fires in bursts: each burst lasts between minTimeShooting and maxTimeShooting seconds,
// and the next one starts between minTimeToWait and maxTimeToWait seconds after it ends. The
// game overrides InitShooter, CheckCanShot and Shot.
class vControlAIShooter : public vControlAI {
  public:
    // The distance band, metres: nearer backs off, farther closes in.
    float minDistanceToShot = 4.f;
    float maxDistanceToShot = 12.f;
    // Length of a burst and of the pause between bursts, seconds.
    float minTimeShooting = 1.f;
    float maxTimeShooting = 2.f;
    float minTimeToWait = 1.f;
    float maxTimeToWait = 3.f;
    // Debugging aid read by overrides: shoot whenever the wait is over, moving or not.
    bool doShotDebug = false;
    // Game-time instants (Time::time) until which the current burst and the pause last.
    double shootingUntil = 0.0;
    double waitingUntil = 0.0;
    // True while a burst runs: Shot fires only then.
    bool canShot = false;
    // Degrees off the target within which the AI fires.
    float aimTolerance = 10.f;

    // Found on the same object when not set.
    Ref<vAIShooterManager> shooterManager;

    // Decides this frame's canShot from the burst timings.
    virtual void CheckCanShot();
    // Fires once at the target through the shooter manager, when allowed.
    virtual void Shot();

    void Start() override;

  protected:
    // Set-up at start (finds the shooter manager).
    virtual void InitShooter();
    void Combat() override;
    void Chase() override;
    float CombatDistance() const override { return maxDistanceToShot; }

  private:
    bool inBurst_ = false;
};

}  // namespace platform
