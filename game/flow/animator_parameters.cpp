/*
 * Turns animator parameter names into integer ids once, when the program starts, so that code
 * elsewhere can share the ids instead of hashing strings on each use. Static objects in other
 * source files shouldn't read them during their own start-up, as the order between files isn't
 * fixed.
 */
#include "game/flow/animator_parameters.h"

#include "platform/anim/animator.h"

namespace game {

using platform::Animator;

const int AnimatorParameters::OPEN = Animator::StringToHash("Open");
const int AnimatorParameters::CLOSE = Animator::StringToHash("Close");
const int AnimatorParameters::IS_MOVE = Animator::StringToHash("IsMove");
const int AnimatorParameters::WIN = Animator::StringToHash("Win");
const int AnimatorParameters::DIE = Animator::StringToHash("Die");
const int AnimatorParameters::ATTACK = Animator::StringToHash("Attack");
const int AnimatorParameters::IS_WALK = Animator::StringToHash("IsWalk");
// Hashed from a different string than DIE, so the two aren't interchangeable; the same holds for
// ATTACK, IS_ATTACK and ATTACK_TRIGGER.
const int AnimatorParameters::IS_DIE = Animator::StringToHash("IsDie");
const int AnimatorParameters::IS_IDLE = Animator::StringToHash("IsIdle");
const int AnimatorParameters::IS_ATTACK = Animator::StringToHash("IsAttack");
const int AnimatorParameters::ATTACK_TRIGGER = Animator::StringToHash("AttackTrigger");
const int AnimatorParameters::DANCING = Animator::StringToHash("Dancing");
const int AnimatorParameters::IS_CLIMB = Animator::StringToHash("IsClimb");
const int AnimatorParameters::IS_JUMP = Animator::StringToHash("IsJump");

}  // namespace game
