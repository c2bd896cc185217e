/*
 * Builds the whole screen tree under one UIMainManager object and returns the manager. The shared
 * dimmer comes first, then the menus and popups, then the mission, result and shop screens. The
 * builders hand back pointers, which are copied into the manager's fields at the end, so other
 * code can reach a screen through the manager. Everything happens between BeginBuild and EndBuild.
 */
#include "game/screens/screens_builder.h"

#include "game/screens/bar_panel_left.h"
#include "game/screens/c4_progress.h"
#include "game/screens/campaign_panel.h"
#include "game/screens/comming_soon_panel.h"
#include "game/screens/conglatulation_panel.h"
#include "game/screens/controls_panel.h"
#include "game/screens/hostage_time.h"
#include "game/screens/hud_layout.h"
#include "game/screens/ingame_main_panel.h"
#include "game/screens/layout_kit.h"
#include "game/screens/loading_bg_panel.h"
#include "game/screens/lose_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/network_error_panel.h"
#include "game/screens/particle_attractor.h"
#include "game/screens/pause_panel.h"
#include "game/screens/rate_us_panel.h"
#include "game/screens/screen_builders.h"
#include "game/screens/setting_panel.h"
#include "game/screens/shop_panel.h"
#include "game/screens/shop_screens_builder.h"
#include "game/screens/tutorial_manager.h"
#include "game/screens/ui_main_manager.h"
#include "game/screens/win_panel.h"
#include "platform/engine/engine.h"
#include "ui/ui_background.h"

namespace game {

using namespace platform;
using namespace layout;
using Korvex::UI::AnimationType;
using Korvex::UI::MoveDirection;
using Korvex::UI::UIBackground;
using Korvex::UI::UIElement;

UIMainManager* BuildScreens() {
    Engine& engine = Engine::Get();
    // Pairs with EndBuild at the bottom. There is no return in between, and an early one added
    // here would leave the build open.
    engine.BeginBuild(engine.CurrentCreationScene());

    GameObject* managerGo = GameObject::Create("UIMainManager");
    Transform* m = managerGo->transform();

    // The dimmer that panels borrow: a full-screen fade on a canvas of its own.
    GameObject* bgCanvas = GameObject::Create("Background", m);
    Canvas* bgCanvasC = ScreenCanvas(bgCanvas, 0);
    RectTransform* dim = Stretch("Dim", bgCanvas->transform());
    Image* dimImg = Paint(dim, {0.02f, 0.03f, 0.05f, 0.72f}, Sprite{});
    // The dimmer fades as a UIElement of its own, in and out over 0.25 s each, and bg gets that
    // element, the canvas and the image to work with.
    dim->gameObject()->AddComponent<CanvasGroup>();
    auto* dimEl = dim->gameObject()->AddComponent<UIElement>();
    dimEl->inAnimations = FadeOnly(AnimationType::In, 0.25f);
    dimEl->outAnimations = FadeOnly(AnimationType::Out, 0.25f);
    auto* bg = bgCanvas->AddComponent<UIBackground>();
    bg->uiElement = dimEl;
    bg->canvas = bgCanvasC;
    bg->bgImg = dimImg;

    auto* loading = BuildLoadingScreen(m);
    auto* menu = BuildMainMenu(m);
    auto* campaign = BuildCampaignScreen(m);
    auto* soon = BuildComingSoonScreen(m);
    auto* pause = BuildPauseScreen(m);
    auto* settings = BuildSettingsScreen(m);
    auto* controlsPanel = BuildControlsScreen(m);
    auto* rate = BuildRateScreen(m);
    auto* tutorial = BuildTutorialScreen(m);
    auto* network = BuildNetworkScreen(m);

    // --- screens of the mission and the shop ------------------------------------------------
    auto* hud = BuildHud(m);
    // The bars and joysticks are placed by this layout, so the HUD has to be built before both of
    // them.
    auto* hudLayout = hud->GetComponent<HudLayout>();
    auto* win = MakeScreen<WinPanel>("WinPanel", m, {.order = kResult});
    win->BuildLayout();
    auto* lose = MakeScreen<LosePanel>("LosePanel", m, {.order = kResult});
    lose->BuildLayout();
    // The gold bar sits above the result screens' dimmer, so the win screen's payout counts
    // up in full colour.
    const ShopScreens shopScreens = BuildShopScreens(m, kShop, kResult + 2, kResult + 1);
    auto* congrats = shopScreens.conglatulation;
    auto* shopPanel = shopScreens.shop;
    auto* goldBar = shopScreens.barPanelLeft;
    const MissionBars bars = BuildMissionBars(m, hudLayout);
    const Joysticks sticks = BuildJoysticks(m, hudLayout);

    // The component is added only now, when the screens exist, and its fields are filled before
    // EndBuild. A new screen needs its builder call above and its assignment here; without the
    // assignment the manager's field is not set by this function.
    auto* manager = managerGo->AddComponent<UIMainManager>();
    manager->background = bg;
    manager->joystickMove = sticks.move;
    manager->joystickLook = sticks.look;
    manager->rateUsPanel = rate;
    manager->mainMenuUI = menu;
    manager->SettingPanel = settings;
    manager->TutorialManager = tutorial;
    manager->loadingBgPanel = loading;
    manager->ingameMainPanel = hud;
    manager->pausePanel = pause;
    manager->ShopPanel = shopPanel;
    manager->barPanelLeft = goldBar;
    manager->LosePanel = lose;
    manager->WinPanel = win;
    // The coin effect belongs to the win screen, so the manager gets its object from there. If the
    // win layout made none, the field is left as it was.
    if (win->coinFlight) manager->ParticleAttractorManager = win->coinFlight->gameObject();
    manager->conglatulationPanel = congrats;
    manager->networkErrorPanel = network;
    manager->CampaignPanel = campaign;
    manager->CommingSoonPanel = soon;
    manager->controlsPanel = controlsPanel;
    manager->C4Progress = bars.c4;
    manager->HostageTime = bars.hostage;

    engine.EndBuild();
    return manager;
}

}  // namespace game
