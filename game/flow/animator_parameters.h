#pragma once

namespace game {

// Hashes of the animation-controller parameter names, computed once at start-up with the
// animator's own hash so that the game never hashes a name per frame (process lifetime).
struct AnimatorParameters {
    static const int OPEN;            // "Open"
    static const int CLOSE;           // "Close"
    static const int IS_MOVE;         // "IsMove"
    static const int WIN;             // "Win"
    static const int DIE;             // "Die"
    static const int ATTACK;          // "Attack"
    static const int IS_WALK;         // "IsWalk"
    static const int IS_DIE;          // "IsDie"
    static const int IS_IDLE;         // "IsIdle"
    static const int IS_ATTACK;       // "IsAttack"
    static const int ATTACK_TRIGGER;  // "AttackTrigger"
    static const int DANCING;         // "Dancing"
    static const int IS_CLIMB;        // "IsClimb"
    static const int IS_JUMP;         // "IsJump"
};

}  // namespace game
