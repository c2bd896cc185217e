/*
 * Shakes its object by a coroutine that sets random offsets around _startPos until _timer reaches
 * _time, then puts it back. SetInfo loads a weapon's values and Begin starts the shake.
 */
#include "game/player/camera_shake.h"

#include "game/flow/services/game_manager.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace game {

void CameraShake::SetInfo(WeaponType weaponType) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const auto& table = gm->gameConfig.weaponShakeDict;
    auto it = table.find(weaponType);
    if (it == table.end()) return;
    _time = it->second.Time;
    _distance = it->second.Distance;
    _delayBetweenShakes = it->second.DelayBetweenShakes;
}

void CameraShake::Begin() {
    // Two routines at once would share _timer and both move the object, so the running one is
    // stopped first.
    if (shake_) StopCoroutine(shake_);
    shake_ = StartCoroutine(IeShake());
}

platform::Routine CameraShake::IeShake() {
    _timer = 0;
    while (_timer < _time) {
        _timer += platform::Time::deltaTime();
        _randomPos = _startPos + platform::Random::InsideUnitSphere() * _distance;
        transform()->SetLocalPosition(_randomPos);
        if (_delayBetweenShakes > 0)
            co_await platform::WaitForSeconds(_delayBetweenShakes);
        else
            co_await platform::NextFrame{};
    }
    transform()->SetLocalPosition(_startPos);
    // Cleared so that the next Begin does not stop a finished routine.
    shake_ = {};
}

}  // namespace game
