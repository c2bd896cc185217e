#pragma once
#include "game/flow/game_enums.h"

namespace game {

// The screens the player reports to (HUD bars, blood overlay, grenade counter, bomb and hostage
// bars, win and lose screens), reached through the screen manager. Every call is skipped when
// the gameplay scene's screens are absent (a bare test map).
namespace PlayerHud {
void UpdateHealth(float currentHealth, float maxHealth);
void UpdateShield(float currentShield, float maxShield);
void GotHit();
void AnimationNade();
void UpdateGrenadeCount(int count);
void ShowNadeAdImage();
void StopAndResetBombCountdown();
void OnReive();
void HideIngamePanel();
void HideMissionProgress();
void ShowLose();
void ShowWin();
void JoyStick(bool isShow);
void SetWinJoysticks();
void ResetJoystickMove();
}  // namespace PlayerHud

}  // namespace game
