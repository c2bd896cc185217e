/*
 * Joins the template AI controllers to the game: stats from the enemy table, a random skin, death
 * events, damage numbers and the shooters' fire rule. SetInfo applies the row and subscribes the
 * enemy to its controller, whose notifications then drive it. For a shooter, Tick updates the
 * burst window through CheckCanShot, an attack notification reaches Shot, and Shot picks the aim
 * point and hands it to the weapon manager. Components hold one another through Ref and test it
 * before use, so a missing part skips its step.
 */
#include "game/missions/enemy_ai.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/event_manager.h"
#include "game/flow/services/game_manager.h"
#include "game/flow/services/session_port.h"
#include "game/flow/services/sound_manager.h"
#include "game/missions/enemy_templates.h"
#include "game/missions/mission_effects.h"
#include "game/player/player_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace game {

using platform::Transform;

namespace {

// The table row of an enemy, or null (logged) when the table has none: a data error of the map.
const EnemyInfo* FindRow(EnemyType type, int level) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return nullptr;
    const EnemyInfo* row = gm->EnemyData.Find(type, level);
    if (!row)
        platform::Log::Error(
            fmt::format("Enemy table has no row for {} level {}", EnumName(type), level));
    return row;
}

}  // namespace

// ---- EnemyAI -------------------------------------------------------------------------------

void EnemyAI::SetTarget(Transform*) {}

void EnemyAI::SetInfo() {
    _enemyDeadEvent.emplace();
    const auto skin = static_cast<BotSkin>(platform::Random::Range(0, 4));
    std::string name;
    if (GameManager* gm = GameManager::Instance()) {
        auto it = gm->materialCollection.skinDicts.find(skin);
        if (it != gm->materialCollection.skinDicts.end()) name = it->second;
    }
    Material = EnemyTemplates::SkinMaterial(name);
    ChangeBody();
    BindController(Controller());
}

void EnemyAI::OnAttack() {
    platform::Log::Info("OnAttack!");
}

void EnemyAI::OnDead() {
    // SetInfo normally fills the event; creating it here lets a death be raised even if SetInfo
    // has not run.
    if (!_enemyDeadEvent) _enemyDeadEvent.emplace();
    Korvex::Core::Runtime::EventManager::EventManager::Instance().Raise(*_enemyDeadEvent);
    PlaySound(MusicSoundType::enemyDie);
}

void EnemyAI::CollectParts() {
    // Starting empty lets Awake and the map's set-up both call this without listing a renderer
    // twice.
    skinMesh.clear();
    for (auto* r : gameObject()->GetComponentsInChildren<platform::MeshRenderer>(true))
        if (r->gameObject()->name().starts_with(EnemyTemplates::kSkinPrefix))
            skinMesh.emplace_back(r);
}

void EnemyAI::showDamageText(const platform::vDamage& damage) {
    const glm::vec3 at = transform()->position() + glm::vec3(0.f, 2.f, 0.f);
    MissionEffects::ShowDamageNumber(this, at, static_cast<int>(std::trunc(damage.damageValue)),
                                     lastDamageNumber_);
}

void EnemyAI::TriggerScared() {
    platform::Log::Info("StartScared!");
}

void EnemyAI::ChangeBody() {
    for (auto& ref : skinMesh)
        if (platform::MeshRenderer* r = ref.Get()) r->material = Material;
}

void EnemyAI::BindController(platform::vControlAI* ai) {
    // The flag keeps a second SetInfo from adding the listeners again, which would report one
    // death twice and show one hit's damage twice.
    if (!ai || binding_.bound) return;
    binding_.bound = true;
    // The listeners capture a Ref, not this, so a notification that comes after the enemy is
    // destroyed does nothing.
    platform::Ref<EnemyAI> self(this);
    ai->onDead.AddListener([self](const platform::vDamage&) {
        if (self) self->OnDead();
    });
    ai->onReceiveDamage.AddListener([self](const platform::vDamage& d) {
        if (self) self->showDamageText(d);
    });
    ai->onAttack.AddListener([self] {
        if (self) self->OnAttack();
    });
    ai->onScared.AddListener([self] {
        if (self) self->TriggerScared();
    });
}

void EnemyAI::ApplyHealth(platform::vControlAI* ai, int hp) {
    if (!ai) return;
    // The maximum goes in first, since the reset fills health up to it.
    ai->maxHealth = hp;
    ai->ResetHealth();
}

// ---- EnemyKnife ----------------------------------------------------------------------------

void EnemyKnife::Awake() {
    EnemyAI::Awake();
    if (!vControlAICombat) vControlAICombat = GetComponent<platform::vControlAICombat>();
}

void EnemyKnife::SetTarget(Transform* target) {
    if (auto* ai = vControlAICombat.Get()) ai->SetCurrentTarget(target);
    if (auto* head = GetComponentInChildren<vAIHeadtrackOverride>()) head->SetLookTarget(target);
}

void EnemyKnife::SetInfo() {
    EnemyAI::SetInfo();
    // A missing row leaves health and damage as the controller had them; skin and listeners are
    // already in place.
    if (const EnemyInfo* row = FindRow(enemyType, enemyLevel)) {
        ApplyHealth(vControlAICombat.Get(), row->Hp);
        // A thrower's damage is its blast's; a knife's is its strike's.
        if (!EnemyTemplates::ApplyThrowDamage(gameObject(), row->Damage))
            if (auto* ai = vControlAICombat.Get()) ai->damage = float(row->Damage);
    }
}

// ---- EnemyShooter --------------------------------------------------------------------------

void EnemyShooter::Awake() {
    EnemyAI::Awake();
    if (!vControlAIShooterOverride)
        vControlAIShooterOverride = GetComponent<game::vControlAIShooterOverride>();
}

void EnemyShooter::CollectParts() {
    EnemyAI::CollectParts();
    vShooterWeapon = GetComponentInChildren<platform::vShooterWeapon>(true);
}

platform::vControlAI* EnemyShooter::Controller() const {
    return vControlAIShooterOverride.Get();
}

void EnemyShooter::SetTarget(Transform* target) {
    if (auto* ai = vControlAIShooterOverride.Get()) ai->SetCurrentTarget(target);
    if (auto* head = GetComponentInChildren<vAIHeadtrackOverride>()) head->SetLookTarget(target);
}

void EnemyShooter::SetInfo() {
    EnemyAI::SetInfo();
    const EnemyInfo* row = FindRow(enemyType, enemyLevel);
    if (!row) return;
    ApplyHealth(vControlAIShooterOverride.Get(), row->Hp);
    if (platform::vShooterWeapon* w = vShooterWeapon.Get()) {
        // The same rule as the player's guns: full damage up to the damage value in metres,
        // half of it from half that distance on.
        w->maxDamage = row->Damage;
        // Damage 30 gives maxDamage 30 with distance 30, and minDamage 15 with distance 15;
        // minDamage is derived from maxDamage, so the order of these lines matters.
        w->maxDamageDistance = float(row->Damage);
        w->minDamage = w->maxDamage / 2;
        w->minDamageDistance = float(w->minDamage);
    }
}

void EnemyShooter::OnAttack() {
    if (auto* ai = vControlAIShooterOverride.Get()) ai->Shot();
}

void EnemyShooter::Tick() {
    if (auto* ai = vControlAIShooterOverride.Get()) ai->CheckCanShot();
}

bool EnemyShooter::GetHitTarget() const {
    // With the default 5, a draw of 3.2 aims at the target and 40 does not; that is about one shot
    // in twenty.
    return platform::Random::Range(0.f, 100.f) <= percentShotTarget;
}

// ---- vControlAIShooterOverride -------------------------------------------------------------

void vControlAIShooterOverride::InitShooter() {
    vControlAIShooter::InitShooter();
    _enemyShooter = GetComponent<EnemyShooter>();
    // The player's body is looked up once here; if there is no session or player yet, Shot falls
    // back to the target's own CharacterController.
    if (SessionPort* gc = SessionPort::Current())
        if (PlayerController* p = gc->playerController())
            _vFPSController = p->GetComponent<platform::CharacterController>();
}

void vControlAIShooterOverride::CheckCanShot() {
    const double now = platform::Time::time();
    const bool standing = glm::length(input) < 0.1f;
    // A standing enemy renews its window on every call, so it may keep firing. A moving one, with
    // doShotDebug set, opens a window only once waitingUntil has passed.
    if ((now >= waitingUntil && doShotDebug) || standing)
        shootingUntil = now + platform::Random::Range(minTimeShooting, maxTimeShooting);
    canShot = shootingUntil > now;
    // Pushed ahead throughout the burst, so the pause counts from its last frame: if that is at 12
    // s and the draw is 2 s, a moving enemy can fire again from 14 s.
    if (canShot) waitingUntil = now + platform::Random::Range(minTimeToWait, maxTimeToWait);
}

void vControlAIShooterOverride::Shot() {
    platform::vAIShooterManager* manager = shooterManager.Get();
    if (isDead() || !manager || customAction || !canShot) return;
    platform::vShooterWeapon* weapon = manager->currentWeapon.Get();
    if (!weapon || weapon->ammo <= 0) return;
    EnemyShooter* self = _enemyShooter.Get();
    Transform* target = currentTarget();
    if (self && target && self->GetHitTarget()) {
        glm::vec3 centre(0.f);
        if (auto* body = _vFPSController.Get())
            centre = body->center();
        else if (auto* body2 = target->gameObject()->GetComponent<platform::CharacterController>())
            centre = body2->center();
        // The centre offset lifts the aim from the target's origin to its body: origin y 0 and
        // centre y 0.95 aim at y 0.95.
        manager->Shoot(target->position() + centre);
        return;
    }
    // Not aimed, but not a forced miss either: the point lies 100 m along the barrel, so the shot
    // goes wherever the muzzle happens to face.
    manager->Shoot(weapon->MuzzlePosition() + weapon->MuzzleForward() * 100.f);
}

// ---- vAIShooterManagerOverride -------------------------------------------------------------

void vAIShooterManagerOverride::Start() {
    animator = GetComponent<platform::Animator>();
    const std::string& own = gameObject()->tag();
    // The templates tag enemies "Enemy", so their shots pass through one another; the search
    // avoids listing the tag twice.
    if (std::find(ignoreTags.begin(), ignoreTags.end(), own) == ignoreTags.end())
        ignoreTags.push_back(own);
}

void vAIShooterManagerOverride::Shoot(const glm::vec3& aimPosition) {
    platform::vShooterWeapon* w = currentWeapon.Get();
    if (!w) {
        SyncWeapon();
        w = currentWeapon.Get();
    }
    if (!w || !w->gameObject()->activeInHierarchy()) return;
    // Weapons without reloading are refilled before each shot, so a burst does not run into Shot's
    // ammo check.
    if (!w->usesReload) w->Refill();
    // The success report is dropped: AI shots have no recoil.
    w->Shoot(aimPosition, transform(), [](bool) {});
}

// ---- EnemyNadeSound ------------------------------------------------------------------------

void EnemyNadeSound::Thrownade() {
    StartCoroutine(IeThrow());
}

platform::Routine EnemyNadeSound::IeThrow() {
    // Nothing cancels an earlier wait, so two throws within the delay give two sounds.
    co_await platform::WaitForSeconds(soundDelay);
    PlaySound(MusicSoundType::Nade_throw);
}

}  // namespace game
