#include "app/autoplay_bot.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "game/flow/game_controller.h"
#include "game/flow/game_enums.h"
#include "game/flow/game_manager.h"
#include "game/flow/main_game_map_controller.h"
#include "game/flow/player_profiles.h"
#include "game/missions/enemy_ai.h"
#include "game/player/first_person_controller.h"
#include "game/player/player_controller.h"
#include "game/player/v_fps_weapon_manager.h"
#include "game/player/v_fsp_shot_direction_control.h"
#include "game/player/v_health_controller_override.h"
#include "game/screens/campaign_item.h"
#include "game/screens/campaign_panel.h"
#include "game/screens/ingame_main_panel.h"
#include "game/screens/lose_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/network_error_panel.h"
#include "game/screens/rate_us_panel.h"
#include "game/screens/tutorial_manager.h"
#include "game/screens/ui_main_manager.h"
#include "game/screens/win_panel.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/physics.h"
#include "platform/render/screen.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/shooter/v_control_ai.h"
#include "platform/shooter/v_shooter_weapon_base.h"

namespace app {
namespace {

using platform::GameObject;
using platform::Transform;

constexpr float kDegreesPerPixel = 0.1f;  // the look area's turn per dragged pixel at 60 fps
constexpr float kSightRange = 45.f;
constexpr float kEye = 1.5f;

GameObject* FindByName(Transform* t, std::string_view name) {
    if (!t) return nullptr;
    if (t->gameObject()->name() == name) return t->gameObject();
    for (int i = 0; i < t->childCount(); ++i)
        if (GameObject* g = FindByName(t->GetChild(i), name)) return g;
    return nullptr;
}

std::string PathOf(GameObject* go) {
    std::string path = go->name();
    for (Transform* p = go->transform()->parent(); p; p = p->parent())
        path = p->gameObject()->name() + "/" + path;
    return path;
}

bool Visible(const Korvex::UI::BaseUI* panel) {
    return panel && panel->IsVisible();
}

// Screen pixels (origin top-left) of the centre of a canvas element.
glm::vec2 CentreOf(GameObject* go) {
    auto* rt = go->GetComponent<platform::RectTransform>();
    if (!rt) return {0, 0};
    glm::vec3 c[4];
    rt->GetWorldCorners(c);
    const glm::vec2 centre = (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
    return {centre.x, float(platform::Screen::height()) - centre.y};
}

float Wrap180(float a) {
    return std::remainder(a, 360.f);
}

double PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

const char* ModeName(game::ModeType m) {
    switch (m) {
        case game::ModeType::C4:
            return "C4";
        case game::ModeType::Hostage:
            return "Hostage";
        default:
            return "DeathMatch";
    }
}

int Gold() {
    game::GameManager* gm = game::GameManager::Instance();
    game::PlayerProfiles* p = gm ? gm->PlayerProfile() : nullptr;
    return p ? p->Gold : 0;
}

}  // namespace

AutoplayBot::AutoplayBot(platform::Engine& engine, int missions)
    : driver_(engine), target_(missions) {
    engine.AddSystem(this);
}

AutoplayBot::~AutoplayBot() {
    if (platform::Engine* e = platform::Engine::Current()) e->RemoveSystem(this);
}

void AutoplayBot::PollEvents() {
    frameStart_ = std::chrono::steady_clock::now();
}

void AutoplayBot::EndOfFrame() {
    ++frames_;
    if (frames_ > 1)
        frameMs_.push_back(std::chrono::duration<double, std::milli>(
                               std::chrono::steady_clock::now() - frameStart_)
                               .count());
    if (goldStart_ < 0 && game::GameManager::Instance()) goldStart_ = Gold();
    if (game::GameManager::Instance()) goldEnd_ = Gold();
    // The last win ends the run once its reward is taken and the win screen has gone.
    if (missionsPlayed() >= target_ && !claimPending_) {
        platform::Application::Quit();
        return;
    }
    Decide();
}

void AutoplayBot::Tap(GameObject* go) {
    const glm::vec2 at = CentreOf(go);
    driver_.FingerDown(20, at.x, at.y);
    driver_.FingerUp(20, at.x, at.y);
}

bool AutoplayBot::Press(GameObject* panel, const char* name) {
    GameObject* b = panel ? FindByName(panel->transform(), name) : nullptr;
    if (!b || !b->activeInHierarchy()) return false;
    const bool ok = driver_.PressButton(PathOf(b));
    if (std::getenv("BP_AUTOPLAY_TRACE"))
        std::fprintf(stderr, "f%lld press %s: %d\n", (long long)frames_, PathOf(b).c_str(), ok);
    cooldown_ = 30;
    return ok;
}

void AutoplayBot::ReleaseAll() {
    if (moveDown_) driver_.FingerUp(int(Finger::Move), moveX0_, moveY0_);
    if (lookDown_) driver_.FingerUp(int(Finger::Look), lookX_, lookY_);
    if (fireDown_) driver_.FingerUp(int(Finger::Fire), 0, 0);
    moveDown_ = lookDown_ = fireDown_ = false;
}

void AutoplayBot::Record(bool won) {
    game::MainGameMapController* map = game::MainGameMapController::Instance();
    const std::string mode = map ? ModeName(map->rawLevelMainGame.ModeType) : "DeathMatch";
    if (won) {
        ++won_;
        ++wonByMode_[mode];
        losses_ = 0;
    } else {
        ++lost_;
        ++lostByMode_[mode];
        ++losses_;
    }
    if (std::getenv("BP_AUTOPLAY_TRACE"))
        std::fprintf(stderr, "RESULT level %d %s %s frame %lld\n",
                     game::GameController::Instance()
                         ? game::GameController::Instance()->CampaignItemLevelSelected
                         : 0,
                     mode.c_str(), won ? "won" : "lost", (long long)frames_);
    platform::Log::Info("autoplay: mission " + std::to_string(missionsPlayed()) + " " + mode +
                        (won ? " won" : " lost"));
}

void AutoplayBot::Decide() {
    auto& ads = platform::AdMediationService::Get();
    if (const auto* ad = ads.ShowingAd()) {
        // Watched to the end, so a rewarded ad pays; then its close button.
        ReleaseAll();
        if (platform::Time::realtimeSinceStartup() - ad->startRealtime > ad->length + 0.1)
            ads.PressClose();
        return;
    }
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    game::UIMainManager* ui = game::UIMainManager::Instance();
    game::GameController* gc = game::GameController::Instance();
    if (!ui || !gc) return;

    // The network screen waits for the network; the bot lifts its fingers and waits too.
    if (Visible(ui->networkErrorPanel.Get())) {
        ReleaseAll();
        return;
    }
    // The rating request: later.
    if (Visible(ui->rateUsPanel.Get())) {
        ReleaseAll();
        Press(ui->rateUsPanel->gameObject(), "LaterBtn");
        return;
    }
    if (Visible(ui->WinPanel.Get())) {
        ReleaseAll();
        if (!resultSeen_) Record(true), claimPending_ = true;
        revived_ = false;
        resultSeen_ = true;
        // The reward that needs no ad.
        Press(ui->WinPanel->gameObject(), "NoThanksBtn");
        return;
    }
    if (claimPending_) {
        claimPending_ = false;
        cooldown_ = 10;
        return;
    }
    if (Visible(ui->LosePanel.Get())) {
        ReleaseAll();
        // The first death of a mission takes the revive ad and plays on; the next one ends
        // the mission, and the retry starts it again. The screen's buttons react only once it
        // has opened, so a press that did not take is tried again rather than read as a loss
        // (which left every later death revived and the mission never restarted).
        GameObject* panel = ui->LosePanel->gameObject();
        GameObject* revive = FindByName(panel->transform(), "ReviveBtn");
        if (!revived_ && revive && revive->activeInHierarchy()) {
            if (Press(panel, "ReviveBtn")) revived_ = true;
            return;
        }
        if (!resultSeen_) Record(false);
        resultSeen_ = true;
        if (missionsPlayed() >= target_) return;
        if (Press(panel, "RetryBtn") || Press(panel, "NoThanksBtn")) revived_ = false;
        return;
    }
    if (Visible(ui->TutorialManager.Get())) {
        ReleaseAll();
        Press(ui->TutorialManager->gameObject(), "GotitBtn");
        return;
    }
    if (Visible(ui->CampaignPanel.Get())) {
        auto* campaign = ui->CampaignPanel.Get();
        game::PlayerProfiles* profile = game::GameManager::Instance()
                                            ? game::GameManager::Instance()->PlayerProfile()
                                            : nullptr;
        const size_t level = size_t(
            std::clamp(profile ? profile->MaxLevel : 1, 1, int(campaign->campaignItemUis.size())));
        if (level <= campaign->campaignItemUis.size()) {
            // The newest open level; a tile near the screen's edges (under the banner, outside
            // the list's view) is pressed as a button, where a finger would miss it.
            GameObject* tile = campaign->campaignItemUis[level - 1]->gameObject();
            const glm::vec2 at = CentreOf(tile);
            const float h = float(platform::Screen::height());
            if (at.y > h * 0.15f && at.y < h * 0.8f)
                Tap(tile);
            else if (!driver_.PressButton(PathOf(tile)))
                if (GameObject* face = FindByName(tile->transform(), "Button"))
                    driver_.PressButton(PathOf(face));
            if (std::getenv("BP_AUTOPLAY_TRACE"))
                std::fprintf(stderr, "f%lld campaign tile %zu at %.0f %.0f\n", (long long)frames_,
                             level, at.x, at.y);
            cooldown_ = 30;
        }
        return;
    }
    if (Visible(ui->mainMenuUI.Get()) && gc->GetGameState() == game::GameState::PreGame) {
        resultSeen_ = false;
        Press(ui->mainMenuUI->gameObject(), "GameItem0");
        return;
    }
    if (gc->GetGameState() == game::GameState::InGame && Visible(ui->ingameMainPanel.Get())) {
        resultSeen_ = false;
        PlayMission();
    }
}

void AutoplayBot::PlayMission() {
    game::GameController* gc = game::GameController::Instance();
    game::PlayerController* player = gc->playerController();
    game::MainGameMapController* map = game::MainGameMapController::Instance();
    if (!player || !map || !player->gameObject()->activeInHierarchy()) return;
    auto* look = player->GetComponent<game::FirstPersonController>();
    const glm::vec3 feet = player->transform()->position();
    const glm::vec3 eye = feet + glm::vec3(0, kEye, 0);
    const float yaw = player->transform()->eulerAngles().y;
    const float pitch = look ? look->cameraPitch : 0.f;

    // The nearest living enemy, and the nearest one in the line of sight.
    platform::vControlAI* nearest = nullptr;
    platform::vControlAI* seen = nullptr;
    float nearestD = 1e9f, seenD = 1e9f;
    for (auto& e : map->enemyAis) {
        platform::vControlAI* ai = e ? e->Controller() : nullptr;
        if (!ai || ai->isDead() || !ai->gameObject()->activeInHierarchy()) continue;
        const glm::vec3 chest = ai->transform()->position() + glm::vec3(0, 1.2f, 0);
        const float d = glm::length(chest - eye);
        if (d < nearestD) nearestD = d, nearest = ai;
        if (d < kSightRange && d < seenD) {
            platform::RaycastHit hit;
            const glm::vec3 dir = (chest - eye) / std::max(d, 1e-3f);
            const bool blocked = platform::Physics::Raycast(eye + dir * 0.6f, dir, hit, d - 1.f) &&
                                 hit.transform() &&
                                 hit.transform()->root() != ai->transform()->root();
            if (!blocked) seenD = d, seen = ai;
        }
    }

    // Where to go: the bomb or the hostage, else the nearest enemy.
    glm::vec3 goal = nearest ? nearest->transform()->position() : feet;
    const game::ModeType mode = map->rawLevelMainGame.ModeType;
    if (mode == game::ModeType::C4 && map->c4) goal = map->GetPositionC4();
    if (mode == game::ModeType::Hostage)
        if (GameObject* h = GameObject::Find("Hostage")) goal = h->transform()->position();

    glm::vec3 aimAt = goal + glm::vec3(0, kEye, 0);
    glm::vec3 walkTo = goal;
    platform::NavMeshPath path;
    if (platform::NavMesh::CalculatePath(feet, goal, path) && path.corners.size() > 1)
        walkTo = path.corners[1];
    if (seen) {
        aimAt = seen->transform()->position() + glm::vec3(0, 1.2f, 0);
    } else {
        aimAt = walkTo + glm::vec3(0, kEye, 0);
    }
    const glm::vec3 toAim = aimAt - eye;
    const float wantYaw = glm::degrees(std::atan2(toAim.x, toAim.z));
    const float flat = std::sqrt(toAim.x * toAim.x + toAim.z * toAim.z);
    const float wantPitch = seen ? -glm::degrees(std::atan2(toAim.y, std::max(flat, 0.1f))) : 0.f;
    const float yawErr = Wrap180(wantYaw - yaw);
    const float pitchErr = wantPitch - pitch;

    const float w = float(platform::Screen::width()), h = float(platform::Screen::height());
    // Look: a finger on the right half, dragged by the turn still to make.
    if (!lookDown_ || lookX_ < w * 0.55f || lookX_ > w * 0.95f || lookY_ < h * 0.1f ||
        lookY_ > h * 0.9f) {
        if (lookDown_) driver_.FingerUp(int(Finger::Look), lookX_, lookY_);
        lookX_ = w * 0.75f;
        lookY_ = h * 0.35f;
        driver_.FingerDown(int(Finger::Look), lookX_, lookY_);
        lookDown_ = true;
    } else {
        lookX_ += std::clamp(yawErr / kDegreesPerPixel, -80.f, 80.f) * 0.5f;
        lookY_ += std::clamp(pitchErr / kDegreesPerPixel, -60.f, 60.f) * 0.5f;
        driver_.FingerMove(int(Finger::Look), lookX_, lookY_);
    }

    // Fire: held on the fire button while an enemy in sight is in the crosshair.
    game::IngameMainPanel* hud = game::UIMainManager::Instance()->ingameMainPanel.Get();
    GameObject* fireBtn = hud ? FindByName(hud->gameObject()->transform(), "FireBtn") : nullptr;
    const bool onTarget = seen && std::abs(yawErr) < 6.f && std::abs(pitchErr) < 8.f;
    if (fireBtn && onTarget && !fireDown_) {
        const glm::vec2 at = CentreOf(fireBtn);
        driver_.FingerDown(int(Finger::Fire), at.x, at.y);
        fireDown_ = true;
    } else if (fireDown_ && !onTarget) {
        const glm::vec2 at = fireBtn ? CentreOf(fireBtn) : glm::vec2(0);
        driver_.FingerUp(int(Finger::Fire), at.x, at.y);
        fireDown_ = false;
    }
    // Reload an empty magazine with the reload button.
    if (auto* weapons = player->vFPSWeaponManager.Get())
        if (auto* shot = weapons->vFSPShotDirectionControl.Get())
            if (auto* gun = shot->shooterWeapon.Get();
                gun && gun->ammo <= 0 && hud && !player->isReloading())
                Press(hud->gameObject(), "ReloadBtn"), cooldown_ = 0;

    // Move: the stick pushed toward the next path corner, relative to the view; hold still
    // while shooting at close range, side-step when no progress is made.
    const float dist = glm::length(glm::vec3(goal.x, 0, goal.z) - glm::vec3(feet.x, 0, feet.z));
    // An objective's volume holds the player once it is well inside; a hunt stops to shoot.
    const bool objective = mode != game::ModeType::DeathMatch && goal != feet;
    const bool arrived = dist < 0.8f;
    const bool hold = arrived || (!objective && seen && seenD < 12.f);
    if (std::abs(dist - lastDistance_) < 0.01f && !hold)
        ++stuckFrames_;
    else
        stuckFrames_ = 0;
    lastDistance_ = dist;
    if (stuckFrames_ > 90) strafe_ = 60, stuckFrames_ = 0;
    if (std::getenv("BP_AUTOPLAY_TRACE") && frames_ % 60 == 0)
        std::fprintf(stderr,
                     "f%lld lvl%d mode%d feet %.1f %.1f %.1f goal %.1f %.1f %.1f dist %.1f corners "
                     "%zu seen %d hp %.0f yawErr %.0f stuck %d\n",
                     (long long)frames_,
                     game::GameController::Instance()->CampaignItemLevelSelected, int(mode), feet.x,
                     feet.y, feet.z, goal.x, goal.y, goal.z, dist, path.corners.size(),
                     seen != nullptr,
                     player->vHealthController ? player->vHealthController->currentHealth() : -1.f,
                     yawErr, stuckFrames_);
    const glm::vec3 toWalk = walkTo - feet;
    const float walkYaw = glm::degrees(std::atan2(toWalk.x, toWalk.z));
    float rel = glm::radians(Wrap180(walkYaw - yaw));
    if (strafe_ > 0) {
        --strafe_;
        rel += glm::radians(90.f);
    }
    const float radius = h * 0.12f;
    // The stick reads the finger's offset from its own centre, so the finger goes down there.
    moveX0_ = w * 0.15f;
    moveY0_ = h * 0.7f;
    if (GameObject* stick = GameObject::Find("JoystickMove")) {
        const glm::vec2 c = CentreOf(stick);
        if (c.x > 0 && c.y > 0) moveX0_ = c.x, moveY0_ = c.y;
    }
    if (hold && strafe_ == 0) {
        if (moveDown_) driver_.FingerUp(int(Finger::Move), moveX0_, moveY0_);
        moveDown_ = false;
    } else {
        if (!moveDown_) {
            driver_.FingerDown(int(Finger::Move), moveX0_, moveY0_);
            moveDown_ = true;
        } else {
            driver_.FingerMove(int(Finger::Move), moveX0_ + std::sin(rel) * radius,
                               moveY0_ - std::cos(rel) * radius);
        }
    }
}

std::string AutoplayBot::ReportJson() const {
    nlohmann::json j;
    j["missions"] = missionsPlayed();
    nlohmann::json won = nlohmann::json::object(), lost = nlohmann::json::object();
    for (const char* m : {"C4", "Hostage", "DeathMatch"}) {
        won[m] = wonByMode_.count(m) ? wonByMode_.at(m) : 0;
        lost[m] = lostByMode_.count(m) ? lostByMode_.at(m) : 0;
    }
    j["won"] = won;
    j["lost"] = lost;
    j["gold_start"] = std::max(goldStart_, 0);
    j["gold_end"] = goldEnd_;
    j["frames"] = frames_;
    std::vector<double> sorted = frameMs_;
    std::sort(sorted.begin(), sorted.end());
    auto pct = [&](double p) {
        return sorted.empty() ? 0.0
                              : sorted[std::min(sorted.size() - 1,
                                                size_t(p * double(sorted.size() - 1) + 0.5))];
    };
    j["frame_ms"] = {{"p50", pct(0.5)}, {"p99", pct(0.99)}};
    j["peak_rss_mb"] = PeakRssMb();
    j["log_errors"] = platform::Log::ErrorTally();
    j["errors"] = platform::Log::FirstErrors();
    return j.dump(2);
}

}  // namespace app
