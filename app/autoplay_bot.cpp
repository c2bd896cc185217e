#include "app/autoplay_bot.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <optional>

#include "game/flow/data/game_enums.h"
#include "game/flow/data/player_profiles.h"
#include "game/flow/game_controller.h"
#include "game/flow/services/game_manager.h"
#include "game/missions/enemy_ai.h"
#include "game/missions/main_game_map_controller.h"
#include "game/player/first_person_controller.h"
#include "game/player/player_controller.h"
#include "game/player/v_fps_weapon_manager.h"
#include "game/player/v_fsp_shot_direction_control.h"
#include "game/player/v_health_controller_override.h"
#include "game/player/weapon.h"
#include "game/screens/campaign_item.h"
#include "game/screens/campaign_panel.h"
#include "game/screens/conglatulation_panel.h"
#include "game/screens/ingame_main_panel.h"
#include "game/screens/lose_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/network_error_panel.h"
#include "game/screens/pause_panel.h"
#include "game/screens/rate_us_panel.h"
#include "game/screens/shop_panel.h"
#include "game/screens/tutorial_manager.h"
#include "game/screens/ui_main_manager.h"
#include "game/screens/win_panel.h"
#include "game/shop/weapon_family.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/shooter/v_control_ai.h"
#include "platform/shooter/v_health_controller.h"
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

game::PlayerProfiles* Profile() {
    game::GameManager* gm = game::GameManager::Instance();
    return gm ? gm->PlayerProfile() : nullptr;
}

int Gold() {
    game::PlayerProfiles* p = Profile();
    return p ? p->Gold : 0;
}

bool Tracing() {
    static const bool on = std::getenv("BP_AUTOPLAY_TRACE") != nullptr;
    return on;
}

// The whole number in a label such as "+150" or "1200"; -1 when there is none.
int NumberIn(const platform::Ref<platform::Text>& label) {
    if (!label) return -1;
    const std::string& t = label->text;
    const size_t at = t.find_first_of("0123456789");
    return at == std::string::npos ? -1 : std::atoi(t.c_str() + at);
}

// A weapon the shop sells for gold.
struct Offer {
    bool rifle = true;
    int kind = 0;
    int price = 0;
    std::string name;
};

// The cheapest weapon sold for gold that is not owned yet and costs at most `gold`.
std::optional<Offer> CheapestOffer(const game::PlayerProfiles& p, int gold) {
    std::optional<Offer> best;
    auto consider = [&](const Offer& o) {
        if (o.price <= gold && (!best || o.price < best->price)) best = o;
    };
    for (int i = 0; i < game::EnumCount<game::Rifle>(); ++i) {
        const auto k = game::Rifle(i);
        const auto& row = game::RifleFamily::Row(k);
        if (row.BuyType == game::BuyType::Gold && !game::RifleFamily::Owned(p, k))
            consider({true, i, row.Gold, game::NameOf(k)});
    }
    for (int i = 0; i < game::EnumCount<game::Pistol>(); ++i) {
        const auto k = game::Pistol(i);
        const auto& row = game::PistolFamily::Row(k);
        if (row.BuyType == game::BuyType::Gold && !game::PistolFamily::Owned(p, k))
            consider({false, i, row.Gold, game::NameOf(k)});
    }
    return best;
}

// A rifle that handles as a sniper rifle: five rounds and a slow bolt, poor for the bot's
// close fights, so it keeps an automatic gun in hand.
bool IsSniper(game::Rifle r) {
    game::GameManager* gm = game::GameManager::Instance();
    if (!gm) return false;
    const auto& table = gm->gameConfig.convertRifleToWeaponType;
    const auto it = table.find(r);
    return it != table.end() && it->second == game::WeaponType::AWM;
}

// Upward pitch in degrees that lands a grenade thrown standing `distance` metres away and
// `drop` metres below the hand (negative: above), or none when it is out of reach. A standing
// throw leaves at 7.5 m/s along the view plus 3 m/s straight up.
std::optional<float> ThrowPitch(float distance, float drop) {
    constexpr float kSpeed = 7.5f, kLift = 3.f;
    const float g = std::max(0.1f, -platform::PhysicsSettings::Gravity().y);
    auto reach = [&](float degrees) {
        const float p = glm::radians(degrees);
        const float vx = kSpeed * std::cos(p), vy = kSpeed * std::sin(p) + kLift;
        const float disc = vy * vy + 2.f * g * drop;
        return disc < 0.f ? -1.f : vx * (vy + std::sqrt(disc)) / g;
    };
    // The reach grows with the pitch over this span.
    float lo = -25.f, hi = 30.f;
    if (reach(lo) > distance || reach(hi) < distance) return std::nullopt;
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (lo + hi);
        (reach(mid) < distance ? lo : hi) = mid;
    }
    return 0.5f * (lo + hi);
}

constexpr float kThrowMin = 8.f;    // the blast reaches 6 m; a closer enemy is shot instead
constexpr float kThrowMax = 10.2f;  // about the reach of a standing throw
constexpr int kBlastFrames = 150;   // flight and fuse: the bot keeps away from the blast till then
constexpr float kBackOff = 2.5f;    // an enemy closer than this is backed away from
constexpr double kReviveShare = 0.5;

// Frame costs are counted in bins 0.5 % wide from 1 µs up, so that the percentiles of a run take
// the same memory after ten missions as after a hundred: a list of every frame's cost grew by a
// megabyte or two over a hundred missions and showed as the run's own memory growth.
constexpr double kBinFirstMs = 0.001;
constexpr double kBinGrowth = 1.005;
constexpr size_t kFrameBins = 3300;  // the last one holds everything from about 14 s on

size_t BinOf(double ms) {
    if (ms <= kBinFirstMs) return 0;
    const double b = std::log(ms / kBinFirstMs) / std::log(kBinGrowth) + 1.0;
    return std::min(kFrameBins - 1, size_t(b));
}

// The middle of a bin, in milliseconds.
double MsOf(size_t bin) {
    return bin == 0 ? kBinFirstMs : kBinFirstMs * std::pow(kBinGrowth, double(bin) - 0.5);
}

uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

AutoplayBot::AutoplayBot(platform::Engine& engine, int missions)
    : driver_(engine),
      target_(missions),
      random_(platform::Random::Seed() ^ 0xB07B07B07ull),
      frameBins_(kFrameBins, 0) {
    engine.AddSystem(this);
}

AutoplayBot::~AutoplayBot() {
    if (platform::Engine* e = platform::Engine::Current()) e->RemoveSystem(this);
}

double AutoplayBot::NextRandom() {
    return double(SplitMix(random_) >> 11) * 0x1.0p-53;
}

void AutoplayBot::PollEvents() {
    frameStart_ = std::chrono::steady_clock::now();
}

void AutoplayBot::EndOfFrame() {
    ++frames_;
    if (frames_ > 1) {
        ++frameBins_[BinOf(std::chrono::duration<double, std::milli>(
                               std::chrono::steady_clock::now() - frameStart_)
                               .count())];
        ++timedFrames_;
        if (const platform::Renderer* r = platform::Renderer::Current()) {
            scaleSum_ += r->stats().renderScale;
            minScale_ = std::min(minScale_, double(r->stats().renderScale));
        }
    }
    if (goldStart_ < 0 && game::GameManager::Instance()) goldStart_ = Gold();
    if (game::GameManager::Instance()) goldEnd_ = Gold();
    // A mission in play has no result yet (a death before its screens are up included).
    if (game::GameController* gc = game::GameController::Instance();
        gc && gc->GetGameState() == game::GameState::InGame)
        resultSeen_ = false;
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
    if (Tracing())
        std::fprintf(stderr, "f%lld press %s: %d\n", (long long)frames_, PathOf(b).c_str(), ok);
    cooldown_ = 30;
    return ok;
}

void AutoplayBot::ReleaseAll() {
    if (moveDown_) driver_.FingerUp(int(Finger::Move), moveX0_, moveY0_);
    if (lookDown_) driver_.FingerUp(int(Finger::Look), lookX_, lookY_);
    if (fireDown_) driver_.FingerUp(int(Finger::Fire), 0, 0);
    moveDown_ = lookDown_ = fireDown_ = false;
    throwStage_ = throwFrames_ = 0;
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
    if (Tracing())
        std::fprintf(stderr, "RESULT level %d %s %s frame %lld\n",
                     game::GameController::Instance()
                         ? game::GameController::Instance()->CampaignItemLevelSelected
                         : 0,
                     mode.c_str(), won ? "won" : "lost", (long long)frames_);
    platform::Log::Info("autoplay: mission " + std::to_string(missionsPlayed()) + " " + mode +
                        (won ? " won" : " lost"));
}

bool AutoplayBot::CanBuyWeapon() const {
    game::PlayerProfiles* p = Profile();
    return p && !shopBroken_ && CheapestOffer(*p, p->Gold).has_value();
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
    if (!Visible(ui->LosePanel.Get())) loseDrawn_ = false;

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
    // The picture of a weapon just bought, over the shop.
    if (Visible(ui->conglatulationPanel.Get())) {
        Press(ui->conglatulationPanel->gameObject(), "ClaimBtn");
        return;
    }
    if (Visible(ui->WinPanel.Get())) {
        AnswerWin(ui->WinPanel.Get());
        return;
    }
    if (claimPending_) {
        claimPending_ = false;
        cooldown_ = 10;
        return;
    }
    if (Visible(ui->LosePanel.Get())) {
        AnswerLose(ui->LosePanel.Get());
        return;
    }
    if (Visible(ui->TutorialManager.Get())) {
        ReleaseAll();
        Press(ui->TutorialManager->gameObject(), "GotitBtn");
        return;
    }
    // Paused: home when the shop is due, otherwise back to the mission.
    if (Visible(ui->pausePanel.Get())) {
        ReleaseAll();
        Press(ui->pausePanel->gameObject(), shopDue_ ? "HomeBtn" : "ResumeBtn");
        return;
    }
    if (Visible(ui->ShopPanel.Get())) {
        VisitShop(ui->ShopPanel.Get());
        return;
    }
    if (Visible(ui->CampaignPanel.Get())) {
        auto* campaign = ui->CampaignPanel.Get();
        game::PlayerProfiles* profile = Profile();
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
            if (Tracing())
                std::fprintf(stderr, "f%lld campaign tile %zu at %.0f %.0f\n", (long long)frames_,
                             level, at.x, at.y);
            cooldown_ = 30;
        }
        return;
    }
    if (Visible(ui->mainMenuUI.Get()) && gc->GetGameState() == game::GameState::PreGame) {
        GameObject* menu = ui->mainMenuUI->gameObject();
        if ((CanBuyWeapon() || restoreRifle_ >= 0) && Press(menu, "ShopBtn")) {
            shopDue_ = true;
            shopActions_ = 0;
            return;
        }
        shopDue_ = false;
        Press(menu, "GameItem0");
        return;
    }
    if (gc->GetGameState() == game::GameState::InGame && Visible(ui->ingameMainPanel.Get())) {
        // The shop is reached from the main menu: this mission is left before it is played.
        if (shopDue_) {
            ReleaseAll();
            Press(ui->ingameMainPanel->gameObject(), "PauseBtn");
            return;
        }
        PlayMission();
    }
}

void AutoplayBot::AnswerWin(game::WinPanel* win) {
    ReleaseAll();
    if (!resultSeen_) {
        Record(true);
        claimPending_ = true;
    }
    revived_ = false;
    resultSeen_ = true;
    if (!claimPending_) return;
    // The reward that needs no ad; what the screen offered, checked against what it paid.
    const int offered = NumberIn(win->goldBonusTxt);
    const int before = Gold();
    if (!Press(win->gameObject(), "NoThanksBtn")) return;
    const int paid = Gold() - before;
    rewards_ += std::max(offered, 0);
    if (paid != offered)
        platform::Log::Error("autoplay: the win screen offered " + std::to_string(offered) +
                             " gold and paid " + std::to_string(paid));
    // One claim a win; the screen may stay up for its closing animation.
    claimPending_ = false;
    cooldown_ = 40;
    if (CanBuyWeapon()) shopDue_ = true;
}

void AutoplayBot::AnswerLose(game::LosePanel* lose) {
    ReleaseAll();
    // A death where the revive is offered: the bot's stream decides, once for this screen,
    // whether to watch the video (at most once a mission) or to start the mission over. The
    // screen's buttons react only once it has opened, so a press that did not take is tried
    // again rather than read as a refusal.
    GameObject* panel = lose->gameObject();
    GameObject* revive = FindByName(panel->transform(), "ReviveBtn");
    const bool offered = revive && revive->activeInHierarchy();
    if (!loseDrawn_) {
        loseDrawn_ = true;
        wantRevive_ = offered && !revived_ && NextRandom() < kReviveShare;
    }
    if (wantRevive_ && !revived_ && offered) {
        if (Press(panel, "ReviveBtn")) {
            revived_ = true;
            ++revives_;
        }
        return;
    }
    if (!resultSeen_) Record(false);
    resultSeen_ = true;
    if (missionsPlayed() >= target_) return;
    // The retry after the bomb went off, else the no-thanks restart.
    if (Press(panel, "RetryBtn") || Press(panel, "NoThanksBtn")) revived_ = false;
}

bool AutoplayBot::StageInShop(game::ShopPanel* shop, bool rifle, int kind, const char* action) {
    GameObject* panel = shop->gameObject();
    GameObject* content = FindByName(panel->transform(), rifle ? "RifleContent" : "PistolContent");
    if (!content) return false;
    if (!content->activeInHierarchy()) {
        Press(panel, rifle ? "TabRIFLE" : "TabPISTOL");
        return false;
    }
    const std::string name =
        rifle ? game::NameOf(game::Rifle(kind)) : game::NameOf(game::Pistol(kind));
    GameObject* button = FindByName(panel->transform(), action);
    if (shop->gunNameTxt && shop->gunNameTxt->text == name && button && button->activeInHierarchy())
        return true;
    Press(content, name.c_str());
    return false;
}

void AutoplayBot::VisitShop(game::ShopPanel* shop) {
    ReleaseAll();
    GameObject* panel = shop->gameObject();
    game::PlayerProfiles* profile = Profile();
    // A visit that does not come to an end is a fault of the screen or of the bot: it is
    // reported, and the bot buys nothing more this run.
    if (++shopActions_ > 40 || !profile) {
        platform::Log::Error("autoplay: the shop visit did not finish");
        shopBroken_ = true;
        restoreRifle_ = -1;
        shopDue_ = false;
        Press(panel, "CloseBtn");
        return;
    }
    if (restoreRifle_ >= 0) {
        if (StageInShop(shop, true, restoreRifle_, "EquipBtn") && Press(panel, "EquipBtn"))
            restoreRifle_ = -1;
        return;
    }
    if (const std::optional<Offer> offer = CheapestOffer(*profile, profile->Gold)) {
        if (!StageInShop(shop, offer->rifle, offer->kind, "BuyGoldBtn")) return;
        // The price the buy button shows, checked against what the purchase took.
        const int price = NumberIn(shop->goldTxt);
        const int before = Gold();
        const game::Rifle inHand = profile->rifleType;
        if (!Press(panel, "BuyGoldBtn")) return;
        const int paid = before - Gold();
        purchases_ += std::max(price, 0);
        bought_.push_back(offer->name);
        if (paid != price)
            platform::Log::Error("autoplay: the shop asked " + std::to_string(price) +
                                 " gold for " + offer->name + " and took " + std::to_string(paid));
        platform::Log::Info("autoplay: bought " + offer->name + " for " + std::to_string(price));
        if (offer->rifle && IsSniper(game::Rifle(offer->kind)) && !IsSniper(inHand))
            restoreRifle_ = int(inHand);
        return;
    }
    shopDue_ = false;
    Press(panel, "CloseBtn");
}

// What the bot reads of the mission at the start of a frame; every step below decides from it.
struct AutoplayBot::MissionView {
    game::PlayerController* player = nullptr;
    game::vFPSWeaponManager* weapons = nullptr;
    game::IngameMainPanel* hud = nullptr;
    GameObject* hudGo = nullptr;
    glm::vec3 feet{0.f}, eye{0.f};
    float yaw = 0.f, pitch = 0.f;
    // The nearest living enemy in the line of sight.
    platform::vControlAI* seen = nullptr;
    float seenD = 1e9f;
    glm::vec3 goal{0.f};
    game::ModeType mode = game::ModeType::C4;
    bool grenadeInHand = false;
    int grenadesLeft = 0;
    // The view's pitch for a grenade at the enemy in sight, when it is in reach.
    std::optional<float> throwPitch;
};

// Where the feet go this frame: the next corner of the path to the goal.
struct AutoplayBot::Route {
    glm::vec3 walkTo{0.f};
    size_t corners = 0;
};

// How far the view is from where the bot wants it, degrees.
struct AutoplayBot::AimError {
    float yaw = 0.f, pitch = 0.f;
};

void AutoplayBot::PlayMission() {
    MissionView view;
    if (!Observe(view) || TakeGrenadeTurn(view)) return;
    const Route route = PlanRoute(view);
    const AimError aim = Look(view, route);
    Shoot(view, aim);
    Walk(view, route, aim);
}

bool AutoplayBot::Observe(MissionView& v) {
    game::GameController* gc = game::GameController::Instance();
    game::PlayerController* player = gc->playerController();
    game::MainGameMapController* map = game::MainGameMapController::Instance();
    if (!player || !map || !player->gameObject()->activeInHierarchy()) return false;
    v.player = player;
    auto* look = player->GetComponent<game::FirstPersonController>();
    v.feet = player->transform()->position();
    v.eye = v.feet + glm::vec3(0, kEye, 0);
    v.yaw = player->transform()->eulerAngles().y;
    v.pitch = look ? look->cameraPitch : 0.f;

    v.weapons = player->vFPSWeaponManager.Get();
    // The bot sees along the ray its shots would take, so that what it sees it can hit: a box
    // between the eye and an enemy hides the enemy. With a knife or grenade in hand it looks
    // along the gun's ray all the same.
    if (game::vFSPShotDirectionControl* gun =
            v.weapons ? v.weapons->vFSPShotDirectionControl.Get() : nullptr)
        sight_ = gun;

    platform::vControlAI* nearest = nullptr;
    float nearestD = 1e9f;
    for (auto& e : map->enemyAis) {
        platform::vControlAI* ai = e ? e->Controller() : nullptr;
        if (!ai || ai->isDead() || !ai->gameObject()->activeInHierarchy()) continue;
        const glm::vec3 chest = ai->transform()->position() + glm::vec3(0, 1.2f, 0);
        const float d = glm::length(chest - v.eye);
        if (d < nearestD) nearestD = d, nearest = ai;
        // Seen when the shot would land on this enemy's own body, the one its damage goes to
        // (the map's boxes share the enemies' root object, so the root proves nothing).
        if (d < kSightRange && d < v.seenD && sight_) {
            platform::Collider* first = sight_->WouldHit(chest);
            if (first && first->GetComponentInParent<platform::vHealthController>() == ai)
                v.seenD = d, v.seen = ai;
        }
    }

    // Where to go: the bomb or the hostage, else the nearest enemy.
    v.goal = nearest ? nearest->transform()->position() : v.feet;
    v.mode = map->rawLevelMainGame.ModeType;
    if (v.mode == game::ModeType::C4 && map->c4) v.goal = map->GetPositionC4();
    if (v.mode == game::ModeType::Hostage)
        if (GameObject* h = GameObject::Find("Hostage")) v.goal = h->transform()->position();

    v.hud = game::UIMainManager::Instance()->ingameMainPanel.Get();
    v.hudGo = v.hud ? v.hud->gameObject() : nullptr;
    const game::Weapon* inHand = v.weapons ? v.weapons->weaponInfo.Get() : nullptr;
    v.grenadeInHand = inHand && inHand->_weaponType == game::WeaponType::Grenade;
    v.grenadesLeft = v.hud ? NumberIn(v.hud->GrenadeCount) : 0;
    if (v.seen) {
        const glm::vec3 at = v.seen->transform()->position();
        const float flat = glm::length(glm::vec2(at.x - v.feet.x, at.z - v.feet.z));
        if (flat > kThrowMin - 1.f && flat < kThrowMax + 1.f)
            v.throwPitch = ThrowPitch(flat - 0.5f, v.eye.y - 0.1f - at.y);
    }
    return true;
}

// A grenade at a visible enemy at medium range: the grenade button takes it, the view is
// raised for the throw's arc, the fire button throws it and the main-gun button brings the
// gun back. Given up when the enemy leaves the view or the throw does not come.
bool AutoplayBot::TakeGrenadeTurn(const MissionView& v) {
    if (throwRest_ > 0) --throwRest_;
    // A grenade still in hand without a throw under way (a death in the middle of one, then
    // the revive): the gun comes back first.
    if (throwStage_ == 0 && v.grenadeInHand) {
        Press(v.hudGo, "MainGunBtn");
        cooldown_ = 0;
        return true;
    }
    if (throwStage_ == 0 && throwRest_ == 0 && v.grenadesLeft > 0 && v.throwPitch &&
        v.seenD > kThrowMin && v.seenD < kThrowMax && !v.player->isReloading()) {
        ReleaseAll();
        Press(v.hudGo, "GrenadeBtn");
        throwStage_ = 1;
        cooldown_ = 0;
        return true;
    }
    if (throwStage_ > 0) {
        ++throwFrames_;
        const bool thrown = v.grenadesLeft == 0;
        if (thrown || !v.throwPitch || throwFrames_ > 120) {
            if (thrown) {
                ++grenades_;
                throwHold_ = kBlastFrames;
            } else {
                throwRest_ = 600;
            }
            ReleaseAll();
            Press(v.hudGo, "MainGunBtn");
            cooldown_ = 0;
            return true;
        }
    }
    return false;
}

AutoplayBot::Route AutoplayBot::PlanRoute(const MissionView& v) {
    Route r{v.goal, 0};
    platform::NavMeshPath path;
    if (platform::NavMesh::CalculatePath(v.feet, v.goal, path) && path.corners.size() > 1)
        r.walkTo = path.corners[1];
    r.corners = path.corners.size();
    return r;
}

// Look: a finger on the right half, dragged by the turn still to make toward the enemy in
// sight, else along the route.
AutoplayBot::AimError AutoplayBot::Look(const MissionView& v, const Route& route) {
    const glm::vec3 aimAt = v.seen ? v.seen->transform()->position() + glm::vec3(0, 1.2f, 0)
                                   : route.walkTo + glm::vec3(0, kEye, 0);
    const glm::vec3 toAim = aimAt - v.eye;
    const float wantYaw = glm::degrees(std::atan2(toAim.x, toAim.z));
    const float flat = std::sqrt(toAim.x * toAim.x + toAim.z * toAim.z);
    float wantPitch = v.seen ? -glm::degrees(std::atan2(toAim.y, std::max(flat, 0.1f))) : 0.f;
    if (throwStage_ > 0 && v.throwPitch) wantPitch = -*v.throwPitch;
    const AimError err{Wrap180(wantYaw - v.yaw), wantPitch - v.pitch};

    const float w = float(platform::Screen::width()), h = float(platform::Screen::height());
    if (!lookDown_ || lookX_ < w * 0.55f || lookX_ > w * 0.95f || lookY_ < h * 0.1f ||
        lookY_ > h * 0.9f) {
        if (lookDown_) driver_.FingerUp(int(Finger::Look), lookX_, lookY_);
        lookX_ = w * 0.75f;
        lookY_ = h * 0.35f;
        driver_.FingerDown(int(Finger::Look), lookX_, lookY_);
        lookDown_ = true;
    } else {
        lookX_ += std::clamp(err.yaw / kDegreesPerPixel, -80.f, 80.f) * 0.5f;
        lookY_ += std::clamp(err.pitch / kDegreesPerPixel, -60.f, 60.f) * 0.5f;
        driver_.FingerMove(int(Finger::Look), lookX_, lookY_);
    }
    return err;
}

// Fire: held on the fire button while an enemy in sight is in the crosshair; for a throw,
// once the grenade is in hand and the view is raised. An empty magazine takes the reload
// button.
void AutoplayBot::Shoot(const MissionView& v, const AimError& aim) {
    GameObject* fireBtn = v.hudGo ? FindByName(v.hudGo->transform(), "FireBtn") : nullptr;
    const bool onTarget =
        throwStage_ > 0 ? v.grenadeInHand && std::abs(aim.yaw) < 3.f && std::abs(aim.pitch) < 3.f
                        : v.seen && std::abs(aim.yaw) < 6.f && std::abs(aim.pitch) < 8.f;
    if (fireBtn && onTarget && !fireDown_) {
        const glm::vec2 at = CentreOf(fireBtn);
        driver_.FingerDown(int(Finger::Fire), at.x, at.y);
        fireDown_ = true;
        if (throwStage_ > 0) throwStage_ = 2;
    } else if (fireDown_ && !onTarget) {
        const glm::vec2 at = fireBtn ? CentreOf(fireBtn) : glm::vec2(0);
        driver_.FingerUp(int(Finger::Fire), at.x, at.y);
        fireDown_ = false;
    }
    if (v.weapons && throwStage_ == 0)
        if (auto* shot = v.weapons->vFSPShotDirectionControl.Get())
            if (auto* gun = shot->shooterWeapon.Get();
                gun && gun->ammo <= 0 && v.hud && !v.player->isReloading())
                Press(v.hudGo, "ReloadBtn"), cooldown_ = 0;
}

// Move: the stick pushed toward the next path corner, relative to the view; hold still
// while shooting at close range or throwing, side-step when no progress is made.
void AutoplayBot::Walk(const MissionView& v, const Route& route, const AimError& aim) {
    const glm::vec3 feet = v.feet, goal = v.goal;
    const float dist = glm::length(glm::vec3(goal.x, 0, goal.z) - glm::vec3(feet.x, 0, feet.z));
    // An objective's volume holds the player once it is well inside; a hunt stops to shoot.
    const bool objective = v.mode != game::ModeType::DeathMatch && goal != feet;
    const bool arrived = dist < 0.8f;
    // An enemy at arm's length is backed away from: shots from that close miss, a knife does not.
    const bool tooClose = v.seen && v.seenD < kBackOff;
    if (throwHold_ > 0) --throwHold_;
    const bool hold = !tooClose && (arrived || throwStage_ > 0 || throwHold_ > 0 ||
                                    (!objective && v.seen && v.seenD < 12.f));
    if (std::abs(dist - lastDistance_) < 0.01f && !hold)
        ++stuckFrames_;
    else
        stuckFrames_ = 0;
    lastDistance_ = dist;
    if (stuckFrames_ > 90) strafe_ = 60, stuckFrames_ = 0;
    if (Tracing() && frames_ % 60 == 0)
        std::fprintf(
            stderr,
            "f%lld lvl%d mode%d feet %.1f %.1f %.1f goal %.1f %.1f %.1f dist %.1f corners "
            "%zu seen %d hp %.0f yawErr %.0f stuck %d\n",
            (long long)frames_, game::GameController::Instance()->CampaignItemLevelSelected,
            int(v.mode), feet.x, feet.y, feet.z, goal.x, goal.y, goal.z, dist, route.corners,
            v.seen != nullptr,
            v.player->vHealthController ? v.player->vHealthController->currentHealth() : -1.f,
            aim.yaw, stuckFrames_);
    const glm::vec3 toWalk =
        tooClose ? feet - v.seen->transform()->position() : route.walkTo - feet;
    const float walkYaw = glm::degrees(std::atan2(toWalk.x, toWalk.z));
    float rel = glm::radians(Wrap180(walkYaw - v.yaw));
    if (strafe_ > 0 && throwStage_ == 0) {
        --strafe_;
        rel += glm::radians(90.f);
    }
    const float w = float(platform::Screen::width()), h = float(platform::Screen::height());
    const float radius = h * 0.12f;
    // The stick reads the finger's offset from its own centre, so the finger goes down there.
    moveX0_ = w * 0.15f;
    moveY0_ = h * 0.7f;
    if (GameObject* stick = GameObject::Find("JoystickMove")) {
        const glm::vec2 c = CentreOf(stick);
        if (c.x > 0 && c.y > 0) moveX0_ = c.x, moveY0_ = c.y;
    }
    if (hold && (strafe_ == 0 || throwStage_ > 0)) {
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

nlohmann::json AutoplayBot::Report() const {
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
    // Gold in and out as the screens showed it: gold_end = gold_start + rewards - purchases.
    j["rewards"] = rewards_;
    j["purchases"] = purchases_;
    j["bought"] = bought_;
    j["revives"] = revives_;
    j["grenades"] = grenades_;
    j["frames"] = frames_;
    auto pct = [&](double p) {
        if (timedFrames_ == 0) return 0.0;
        const int64_t rank = int64_t(p * double(timedFrames_ - 1) + 0.5);
        int64_t seen = 0;
        for (size_t b = 0; b < frameBins_.size(); ++b)
            if ((seen += frameBins_[b]) > rank) return MsOf(b);
        return MsOf(frameBins_.size() - 1);
    };
    j["frame_ms"] = {{"p50", pct(0.5)}, {"p99", pct(0.99)}};
    // What the world was drawn at over those frames (dynamic resolution, or a fixed setting).
    j["render_scale"] = {{"mean", timedFrames_ ? scaleSum_ / double(timedFrames_) : 1.0},
                         {"min", minScale_}};
    j["peak_rss_mb"] = PeakRssMb();
    j["log_errors"] = platform::Log::ErrorTally();
    j["errors"] = platform::Log::FirstErrors();
    return j;
}

}  // namespace app
