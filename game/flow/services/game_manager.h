#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/game_events.h"
#include "core/process_manager.h"
#include "core/serialized_singleton.h"
#include "game/flow/data/game_data.h"
#include "game/flow/data/player_profiles.h"

namespace game {

// Root of the game's global state (process lifetime, persistent): the saved profile, the
// scheduler of timed processes and every data asset. Made from the "GameManager" template,
// which carries the data tables loaded at start-up.
class GameManager : public Korvex::Core::Runtime::Singleton::SerializedSingleton<GameManager> {
  public:
    static constexpr Korvex::Core::Runtime::Singleton::SingletonAttribute kSingleton{"GameManager",
                                                                                     true};

    // Data assets, copied from the template (process lifetime).
    GameConfig gameConfig;
    SpriteCollection spriteCollection;
    MaterialCollection materialCollection;
    ObjectPool objectPool;
    game::VibrationData VibrationData;
    RawPlayerData playerData;
    RawPistolDataData RawPistolData;
    RawRifleDataData RawRifleData;
    RawLevelMainGameData mainGameData;
    game::RawWeaponDataData RawWeaponDataData;
    game::EnemyData EnemyData;

    // True from start-up until the gameplay scene's session controller starts: the player
    // left before reaching the game.
    bool IsStuck = false;

    // The saved state; made in Init (null on the template).
    PlayerProfiles* PlayerProfile() const { return playerProfile_.get(); }
    // The one scheduler of timed processes; made in Init.
    Korvex::Core::Runtime::Process::ProcessManager* ProcessManager() const {
        return processManager_.get();
    }

    // Copies every table of `data` into the asset fields (the template's set-up).
    void SetData(const GameData& data);

    // Takes the interstitial pacing values from remote configuration when remote fetching is on.
    void GetRemoteConfig();
    // Waits on this persistent object for the remote fetch to finish, then GetRemoteConfig: a
    // fetch that outlived the loading screen's wait still applies its values.
    void GetRemoteConfigWhenFetched();
    // Asks for an interstitial once the player's level reaches inter_start_level.
    void ShowInterstitialAds(const std::string& placement);
    // A save point: progress changed (a reward paid, a level reached, a gun bought, unlocked,
    // equipped or unequipped, a grenade or boost granted). The changed keys are saved now or,
    // while a mission is in play, at the next screen change, out of the mission's frames.
    void SavePoint();
    // A screen started to show or hide: a save point that the mission put off runs now.
    void OnScreenChange();
    // Saves the profile now; a failure is queued for the player, once per cause.
    bool SaveProfile();
    // What the player is to be told about the save, oldest first ("Progress could not be
    // saved: <reason>", the repaired-save notice); taking them empties the queue.
    std::vector<std::string> TakeSaveNotices();
    static constexpr const char* kRepairedNotice = "Your save was damaged and has been repaired";

    // Forwards one paid impression to the attribution service.
    void AdsRevPaidEventCallback(const Korvex::Core::Runtime::EventManager::AdsRevPaidEvent& e);

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  protected:
    void Init() override;

  private:
    platform::Routine IeGetRemoteConfigWhenFetched();
    // Tells the renderer when the graphics choice or the kind of screen (mission or menus)
    // has changed since it last did.
    void FollowRenderQuality();

    // Shared so the component stays copyable; only the live instance ever makes them.
    std::shared_ptr<PlayerProfiles> playerProfile_;
    std::shared_ptr<Korvex::Core::Runtime::Process::ProcessManager> processManager_;
    bool savePending_ = false;          // a save point waits for the next screen change
    std::vector<std::string> notices_;  // for the player, not shown yet
    std::set<std::string> toldCauses_;  // failed-save causes told since the last good save
    // What the renderer was last told (quality, in a mission); process lifetime.
    std::optional<std::pair<RenderQuality, bool>> renderView_;
};

}  // namespace game
