#pragma once
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

// One builder per screen, each on a canvas of its own below the screen manager `m`, on the
// layout kit; BuildScreens calls them in its order and hands the screens to the manager.
namespace game {

class C4Progress;
class CampaignPanel;
class CommingSoonPanel;
class ControlsPanel;
class HostageTime;
class HudLayout;
class IngameMainPanel;
class LoadingBgPanel;
class MainMenuPanel;
class NetworkErrorPanel;
class PausePanel;
class RateUsPanel;
class SettingPanel;
class TutorialManager;

// The menus (menu_screens_builder.cpp). The main menu brings the character and map models
// shown behind it.
LoadingBgPanel* BuildLoadingScreen(platform::Transform* m);
MainMenuPanel* BuildMainMenu(platform::Transform* m);
CampaignPanel* BuildCampaignScreen(platform::Transform* m);
CommingSoonPanel* BuildComingSoonScreen(platform::Transform* m);

// The popups (popup_screens_builder.cpp).
PausePanel* BuildPauseScreen(platform::Transform* m);
SettingPanel* BuildSettingsScreen(platform::Transform* m);
ControlsPanel* BuildControlsScreen(platform::Transform* m);
RateUsPanel* BuildRateScreen(platform::Transform* m);
TutorialManager* BuildTutorialScreen(platform::Transform* m);
NetworkErrorPanel* BuildNetworkScreen(platform::Transform* m);

// The mission's screens (hud_screens_builder.cpp): the HUD, the defuse and rescue bars and the
// joystick areas; the HUD's layout places the last two.
IngameMainPanel* BuildHud(platform::Transform* m);
struct MissionBars {
    C4Progress* c4 = nullptr;
    HostageTime* hostage = nullptr;
};
MissionBars BuildMissionBars(platform::Transform* m, HudLayout* hudLayout);
struct Joysticks {
    platform::GameObject* move = nullptr;
    platform::GameObject* look = nullptr;
};
Joysticks BuildJoysticks(platform::Transform* m, HudLayout* hudLayout);

}  // namespace game
