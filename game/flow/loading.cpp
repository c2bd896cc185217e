/*
 * Runs the start-up wait as one coroutine while Update keeps the texts and clocks moving.
 * IeLoading first waits for remote configuration, then wakes the ad manager and waits for an
 * app-open ad, and at last opens the gameplay scene. Update advances timeCheckOpen, which ends the
 * second wait, so the component must keep updating until then.
 */
#include "game/flow/loading.h"

#include "ads/ad_manager.h"
#include "game/flow/services/game_manager.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/tween/tween.h"
#include "remote_config/remote_config_manager.h"
#include "tracking/tracking_manager.h"

namespace game {

using Korvex::RemoteConfig::RemoteConfigManager;
using Korvex::RemoteConfig::RemoteFetchStatus;

void Loading::Start() {
    StartCoroutine(IeLoading());
}

void Loading::ShowText(int index) {
    if (loadingTxt && index >= 0 && index < int(loadings.size()))
        loadingTxt->text = loadings[size_t(index)];
}

platform::Routine Loading::IeLoading() {
    // The bar is a timed tween, not measured progress: it fills in 15 s, while the two waits can
    // take 20 s together, so it may stand full for a while. The reference is checked on each step
    // because the image can go away before the tween ends.
    if (platform::Image* bar = progress.Get()) {
        platform::Ref<platform::Image> ref(bar);
        platform::Tween::To([ref] { return ref ? ref->fillAmount() : 1.f; },
                            [ref](float v) {
                                if (ref) ref->SetFillAmount(v);
                            },
                            1.f, 15.f)
            .SetTarget(bar);
    }
    ShowText(0);

    // The fetch ends only after analytics reports ready; a platform that never does must not
    // keep the player on this screen for ever.
    const double waitStart = platform::Time::time();
    co_await platform::WaitUntil([waitStart] {
        auto* remote = RemoteConfigManager::Instance();
        if (remote && remote->FetchStatus() == RemoteFetchStatus::FetchFinish) return true;
        return platform::Time::time() - waitStart > double(kRemoteConfigTimeout);
    });
    auto* remote = RemoteConfigManager::Instance();
    // The wait ends on success or on timeout, so the status is read again to tell which it was.
    const bool fetched = remote && remote->FetchStatus() == RemoteFetchStatus::FetchFinish;
    if (!fetched) {
        platform::Log::Warning(
            "Loading: remote configuration not finished after 10 s; going on with the defaults");
    }

    // Has to come before the second wait, which polls AdManager::Instance() for a loaded ad.
    if (adManager) adManager->SetActive(true);
    platform::Log::SetFilter(platform::LogType::Error);
    if (versionTXT) versionTXT->text = "Version:  " + platform::Application::version();
    Korvex::Tracking::TrackingManager::TrackUserProperty("is_developer", "false");
    // Update has been counting since the screen opened; without this reset a slow remote fetch
    // would use up the ad's own 10 s.
    timeCheckOpen = 0;
    if (auto* gm = GameManager::Instance()) {
        if (fetched)
            gm->GetRemoteConfig();
        else
            gm->GetRemoteConfigWhenFetched();
    }

    co_await platform::WaitUntil([this] {
        auto* ads = Korvex::Ads::AdManager::Instance();
        return (ads && ads->IsAppOpenAdsLoaded()) || timeCheckOpen > kAppOpenTimeout;
    });
    platform::SceneManager::LoadSceneAsync(1, false);
}

void Loading::Update() {
    const float dt = platform::Time::deltaTime();
    timeCheckOpen += dt;
    timer += dt;
    if (timer > 0.5f) {
        timer = 0;
        // Leaves before the modulo below, which would divide by zero.
        if (loadings.empty()) return;
        ShowText(c);
        c = (c + 1) % int(loadings.size());
    }
}

}  // namespace game
