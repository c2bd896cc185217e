/*
 * Turns the content directory into a runnable game. SetUpGame loads and checks the data, registers
 * the service templates, publishes the content, and then registers prefabs and scenes as factories
 * that run later. One shared GameData ties these together: the factories hold it themselves or
 * copy what they need from it. It has to succeed before the loading scene is built, because that
 * scene instantiates the GameManager and SoundManager prefabs registered here.
 */
#include "game/flow/game_setup.h"

#include "ads/ads_templates.h"
#include "core/device_utils.h"
#include "game/content/icons.h"
#include "game/content/sound_recipes.h"
#include "game/flow/data/game_data_loader.h"
#include "game/flow/map_scene_builder.h"
#include "game/flow/scene_builders.h"
#include "game/flow/services/game_manager.h"
#include "game/flow/services/sound_manager.h"
#include "game/missions/mission_effects.h"
#include "game/player/player_prefab.h"
#include "platform/audio/sound_bank.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/services/service_stand_ins.h"
#include "platform/shooter/v_shooter_weapon_base.h"
#include "remote_config/remote_config_manager.h"
#include "tracking/tracking_manager.h"

namespace game {

namespace {

// Returned by reference so that SetUpGame can both clear and replace the pointer; it stays null
// until a set-up has passed its checks.
std::shared_ptr<const GameData>& Loaded() {
    static std::shared_ptr<const GameData> data;
    return data;
}

// Every clip is synthesized once for the process and shared by the sources.
const platform::SoundBank& Sounds() {
    static const platform::SoundBank bank(content::SoundRecipes());
    return bank;
}

platform::AudioSource* AddSource(const char* name, platform::Transform* parent) {
    return platform::GameObject::Create(name, parent)->AddComponent<platform::AudioSource>();
}

platform::GameObject* MakeSoundManager() {
    using game::MusicSoundType;
    const platform::SoundBank& bank = Sounds();
    platform::GameObject* go = platform::GameObject::Create("SoundManager");
    auto* sm = go->AddComponent<game::SoundManager>();
    sm->BGMenu = bank.Music("menu");
    // Each list gets one entry per GameType, in enum order, so a type's integer value can index
    // it; the types share the same three clips.
    for (int i = 0; i < game::EnumCount<game::GameType>(); ++i) {
        sm->BGGamePlay.push_back(bank.Music("play"));
        sm->BGWin.push_back(bank.Music("win"));
        sm->BGLose.push_back(bank.Music("lose"));
    }
    for (int i = 0; i < game::EnumCount<MusicSoundType>(); ++i) {
        const auto type = MusicSoundType(i);
        // The enumerator's name is also the clip's key in the bank, so renaming one without its
        // recipe leaves that sound out. Types without a clip are skipped.
        if (auto clip = bank.Effect(game::EnumName(type))) sm->musicClicps[type] = clip;
    }
    auto* bg = AddSource("BG", go->transform());
    bg->volume = 0.45f;
    bg->loop = true;
    sm->sound_source = bg;
    sm->music_source = AddSource("Music", go->transform());
    auto* steps = AddSource("FootStep", go->transform());
    // Reads the table filled by the loop above, so it has to stay after it.
    steps->clip = sm->musicClicps[MusicSoundType::footstep];
    steps->loop = true;
    // The loop runs from the start but silent; clearing mute is what makes the steps heard.
    steps->mute = true;
    steps->playOnAwake = true;
    sm->footStep_source = steps;
    return go;
}

}  // namespace

std::shared_ptr<const GameData> LoadedGameData() {
    return Loaded();
}

bool SetUpGame(const std::string& assetsDir, std::string& error) {
    Loaded() = nullptr;  // a failed set-up leaves no content of an earlier one behind
    content::RegisterIcons();
    // Filled privately and published only after the checks below, so LoadedGameData does not hand
    // out half-checked content.
    auto data = std::make_shared<GameData>();
    if (!GameDataLoader::Load(assetsDir, *data, error)) return false;
    const std::string dataDir = assetsDir + "/data";
    platform::ServiceStandIns::Configure(dataDir);
    if (!Korvex::Tracking::RegisterTemplates(dataDir)) {
        error = "data/tracking_manager.json: invalid (see the error above)";
        return false;
    }
    if (!Korvex::RemoteConfig::RegisterTemplates(dataDir)) {
        error = "data/remote_config_defaults.json: invalid (see the error above)";
        return false;
    }
    if (!Korvex::Ads::RegisterTemplates(dataDir)) {
        error = "data/ad_manager.json: invalid (see the error above)";
        return false;
    }
    Loaded() = data;

    // Holding the shared pointer keeps the content alive for as long as the prefab stays
    // registered, even after Loaded() is reset.
    platform::Resources::RegisterPrefab("GameManager", [data] {
        platform::GameObject* go = platform::GameObject::Create("GameManager");
        go->AddComponent<game::GameManager>()->SetData(*data);
        return go;
    });
    platform::Resources::RegisterPrefab("SoundManager", MakeSoundManager);
    // The player's guns read as the enemies' do: flash, tracers, puffs and holes.
    platform::Resources::RegisterPrefab(data->objectPool.playerPrefab, [config = data->gameConfig] {
        platform::GameObject* player = game::BuildPlayerTemplate(config);
        // Passing true takes in inactive children too, so guns that are switched off in the
        // template also get their effects.
        for (auto* gun : player->GetComponentsInChildren<platform::vShooterWeaponBase>(true))
            gun->gameObject()->AddComponent<game::GunEffects>()->flashSize = 0.08f;
        return player;
    });
    // Phone-or-tablet decisions read the window's size (a desktop has no dpi to report).
    Korvex::Core::Runtime::Utils::DeviceUtils::SetScreenSource([] {
        return Korvex::Core::Runtime::Utils::ScreenMetrics{platform::Screen::width(),
                                                           platform::Screen::height(), 96.f};
    });
    // A connected game pad rumbles with the unit's strength and length; without one, the
    // desktop has nothing to shake and says so in the log.
    game::VibrationData::SetHapticPlayer([](const game::VibraUnit& unit) {
        if (!platform::Input::Rumble(unit.intensity, unit.duration))
            platform::Log::Info("Haptic: " + unit.HapticTypes + " " +
                                std::to_string(unit.duration) + " s");
    });

    platform::SceneManager::Register(0, kLoadingScene, BuildLoadingScene);
    // Loading opens the gameplay scene by this build index, 1, so the two must change together.
    platform::SceneManager::Register(1, kGameplayScene, [data] { BuildGameplayScene(*data); });
    const float fov = data->gameConfig.fieldCameraNormal;
    for (const auto& [id, map] : data->maps) {
        // Points into data->maps and stays valid because the factory below also holds data; the
        // map table must not be altered after this.
        const MapData* m = &map;
        // Maps have no build index (-1) and are loaded by name: for a row with MapId 7,
        // MainGameController asks for MainGame_7, so SceneName() has to give the same text.
        platform::SceneManager::Register(-1, map.SceneName(),
                                         [data, m, fov] { game::MapSceneBuilder::Build(*m, fov); });
    }
    return true;
}

}  // namespace game
