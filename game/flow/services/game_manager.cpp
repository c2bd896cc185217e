/*
 * Owns the saved profile, the data tables and the process scheduler, and decides when progress is
 * written. Init sizes the profile from the tables, and Update then advances the scheduler and
 * passes on changes of render quality. SavePoint puts a save off during a mission by setting
 * savePending_, and OnScreenChange carries it out, while pausing and quitting save at once. Failed
 * saves become notices that wait until TakeSaveNotices collects them.
 */
#include "game/flow/services/game_manager.h"

#include <utility>

#include "ads/ad_manager.h"
#include "core/event_manager.h"
#include "game/flow/data/render_quality.h"
#include "game/flow/services/session_port.h"
#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/time.h"
#include "platform/services/attribution_service.h"
#include "remote_config/remote_config_manager.h"
#include "tracking/tracking_manager.h"
#include "ui/ui_panel.h"

namespace game {

using Korvex::Core::Runtime::EventManager::AdsRevPaidEvent;
using Korvex::Core::Runtime::EventManager::EventManager;

void GameManager::SetData(const GameData& data) {
    gameConfig = data.gameConfig;
    spriteCollection = data.spriteCollection;
    materialCollection = data.materialCollection;
    objectPool = data.objectPool;
    VibrationData = data.VibrationData;
    playerData = data.playerData;
    RawPistolData = data.RawPistolData;
    RawRifleData = data.RawRifleData;
    mainGameData = data.mainGameData;
    RawWeaponDataData = data.RawWeaponDataData;
    EnemyData = data.EnemyData;
}

void GameManager::Init() {
    processManager_ = std::make_shared<Korvex::Core::Runtime::Process::ProcessManager>();
    // The profile is sized by the number of level rows, so mainGameData must be filled before Init
    // runs.
    playerProfile_ = std::make_shared<PlayerProfiles>(int(mainGameData.rawLevelMainGames.size()));
    if (platform::PlayerPrefs::WasRepaired()) notices_.push_back(kRepairedNotice);
    // The callback is static and can outlive this object, so it looks the instance up on each call
    // instead of capturing it.
    Korvex::UI::UIPanel::onScreenChange = [] {
        if (GameManager* gm = Instance()) gm->OnScreenChange();
    };
    platform::Time::SetTargetFrameRate(60);
    IsStuck = true;
    // A failed save still reaches stderr (PlayerPrefs writes it as an urgent line).
    platform::Log::SetEnabled(false);
}

void GameManager::Start() {
    EventManager::Instance().AddListener(this, &GameManager::AdsRevPaidEventCallback);
}

void GameManager::Update() {
    if (processManager_) processManager_->UpdateProcesses(platform::Time::deltaTime());
    FollowRenderQuality();
}

void GameManager::FollowRenderQuality() {
    if (!playerProfile_) return;
    const SessionPort* session = SessionPort::Current();
    const std::pair view{playerProfile_->renderQuality,
                         session && session->GetGameState() == GameState::InGame};
    // renderView_ starts empty and an empty optional equals no pair, so the first pass applies the
    // quality whatever it is; later ones act only on a change.
    if (renderView_ == view) return;
    renderView_ = view;
    ApplyRenderQuality(view.first, view.second);
}

void GameManager::OnApplicationPause(bool paused) {
    // Saves even in the middle of a mission, since a paused application may be ended without
    // coming back.
    if (paused) SaveProfile();
    if (processManager_) processManager_->PauseProcesses(paused);
}

void GameManager::OnApplicationQuit() {
    if (IsStuck) Korvex::Tracking::TrackingManager::TrackEvent("game_loading", "result", "failt");
    SaveProfile();
}

void GameManager::SavePoint() {
    SessionPort* gc = SessionPort::Current();
    if (gc && gc->GetGameState() == GameState::InGame)
        savePending_ = true;
    else
        SaveProfile();
}

void GameManager::OnScreenChange() {
    if (savePending_) SaveProfile();
}

bool GameManager::SaveProfile() {
    // Cleared before the attempt, so a failed save is not repeated at each screen change but waits
    // for the next save point.
    savePending_ = false;
    // Having no profile counts as success, because there is nothing to write.
    if (!playerProfile_ || playerProfile_->Save()) {
        toldCauses_.clear();
        return true;
    }
    // The next save point tries again; the player hears of each cause once until one succeeds.
    const std::string& why = platform::PlayerPrefs::SaveError();
    // The insert succeeds only for a cause not yet in the set: the same error twice in a row
    // queues one notice, and after a good save has emptied the set it is told again.
    if (toldCauses_.insert(why).second) notices_.push_back("Progress could not be saved: " + why);
    return false;
}

std::vector<std::string> GameManager::TakeSaveNotices() {
    return std::exchange(notices_, {});
}

void GameManager::GetRemoteConfig() {
    auto* remote = Korvex::RemoteConfig::RemoteConfigManager::Instance();
    if (!remote || !remote->remoteConfigData.isGetRemoteConfig) return;
    auto* ads = Korvex::Ads::AdManager::Instance();
    // The pacing times live in the ad manager as floats but pass through the configuration as
    // whole numbers, then are copied back below. Without an ad manager they start at 0 and the
    // results are dropped.
    int interval = ads ? int(ads->adsConfig.interAdsIntervalTime) : 0;
    int afterReward = ads ? int(ads->adsConfig.interAfterRewardTime) : 0;
    gameConfig.GetRemoteConfig(
        [remote](std::string_view key) { return remote->GetInt(std::string(key)); }, interval,
        afterReward);
    if (ads) {
        ads->adsConfig.interAdsIntervalTime = float(interval);
        ads->adsConfig.interAfterRewardTime = float(afterReward);
    }
}

void GameManager::GetRemoteConfigWhenFetched() {
    StartCoroutine(IeGetRemoteConfigWhenFetched());
}

platform::Routine GameManager::IeGetRemoteConfigWhenFetched() {
    using Korvex::RemoteConfig::RemoteConfigManager;
    // A vanished manager also ends the wait, which would otherwise never finish; GetRemoteConfig
    // then returns at its own null check.
    co_await platform::WaitUntil([] {
        auto* remote = RemoteConfigManager::Instance();
        return !remote ||
               remote->FetchStatus() == Korvex::RemoteConfig::RemoteFetchStatus::FetchFinish;
    });
    GetRemoteConfig();
}

void GameManager::ShowInterstitialAds(const std::string& placement) {
    // With inter_start_level at 3, levels 1 and 2 show nothing and level 3 is the first to ask.
    if (!playerProfile_ || playerProfile_->Level < gameConfig.inter_start_level) return;
    if (auto* ads = Korvex::Ads::AdManager::Instance())
        ads->ShowInterstitialAds(placement, false, nullptr);
}

void GameManager::AdsRevPaidEventCallback(const AdsRevPaidEvent& e) {
    platform::AdRevenueRecord record;
    // Platform and currency are fixed here; the event supplies the remaining fields.
    record.platform = "AppLovin";
    record.currency = "USD";
    record.revenue = e.info.Revenue;
    record.adUnit = e.info.AdUnitIdentifier;
    record.network = e.info.NetworkName;
    record.placement = e.info.Placement;
    platform::AttributionService::Get().TrackAdRevenue(record);
}

}  // namespace game
