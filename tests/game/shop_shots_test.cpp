/*
 * Walks the shop screen through chosen states off-screen and takes a named picture of each. Both
 * tests reach the main menu, prepare the player profile, open the shop from the menu and then call
 * the panel's own handlers instead of sending touches. The driver is stepped after each handler
 * and before each picture, so the picture shows the state after the change. The test bodies assert
 * only that the game booted; the look of the shop is left to whoever views the pictures.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/flow/game_controller.h"
#include "game/flow/services/game_manager.h"
#include "game/screens/bar_item.h"
#include "game/screens/conglatulation_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/screens_builder.h"
#include "game/screens/shop_panel.h"
#include "game/screens/ui_main_manager.h"
#include "game/shop/pistol_item.h"
#include "game/shop/rifle_item.h"
#include "platform/canvas/canvas_system.h"
#include "platform/render/font.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/services/ad_mediation_service.h"
#include "screenshot_fixture.h"

namespace {

// The shop rendered off-screen into $BP_SCREENSHOT_DIR; skipped when that is not set.
using ShopScreenshotTest = flow_test::ScreenshotFixture;

TEST_F(ShopScreenshotTest, RifleTabWithASelectedWeapon) {
    ASSERT_TRUE(ok_);
    platform::SceneManager::LoadScene(0);
    ASSERT_TRUE(StepUntilStarted());
    game::UIMainManager* ui = Screens();
    ASSERT_NE(ui, nullptr);
    driver_.StepSeconds(1.f);
    CloseAds();
    auto* profile = game::GameManager::Instance()->PlayerProfile();
    profile->ChangeGold(2750);
    profile->SetUnlockRifle(game::Rifle::AK47);

    ui->mainMenuUI->OnMainGunShop();
    driver_.StepSeconds(2.f);
    CloseAds();
    // The list is indexed by the enum's value, so its order must follow game::Rifle.
    ui->ShopPanel->rifleItems[size_t(game::Rifle::M4A1)]->OnPreview();
    driver_.StepSeconds(0.8f);
    Shot("shop_rifles");

    ui->ShopPanel->OnBuyGold();
    driver_.StepSeconds(0.8f);
    Shot("shop_congratulation");
    ui->conglatulationPanel->OnClaim();
    driver_.StepSeconds(0.8f);

    // Opening from the menu lands on the rifles; bar item 0 switches to the pistols.
    ui->ShopPanel->barItems[0]->OnSelect();
    ui->ShopPanel->pistolItems[1]->OnPreview();
    driver_.StepSeconds(0.8f);
    Shot("shop_pistols");
}

// The equipped rifle selected, then the pistol and wing tabs: neither shows the rifle's button.
TEST_F(ShopScreenshotTest, TabChangesAfterSelectingTheEquippedRifle) {
    ASSERT_TRUE(ok_);
    game::UIMainManager* ui = BootToMenu();
    ASSERT_NE(ui, nullptr);
    auto* profile = game::GameManager::Instance()->PlayerProfile();
    profile->SetUnlockRifle(game::Rifle::ACE32);
    profile->rifleType = game::Rifle::ACE32;
    ui->mainMenuUI->OnMainGunShop();
    driver_.StepSeconds(2.f);
    CloseAds();
    ui->ShopPanel->rifleItems[size_t(game::Rifle::ACE32)]->OnPreview();
    driver_.StepSeconds(0.8f);
    Shot("shop_rifle_equipped");
    // No pistol is previewed here, so the picture shows what the tab change alone leaves.
    ui->ShopPanel->barItems[0]->OnSelect();
    driver_.StepSeconds(0.8f);
    Shot("shop_pistol_tab_after_a_rifle");
    ui->ShopPanel->barItems[2]->OnSelect();
    driver_.StepSeconds(0.8f);
    Shot("shop_wing_tab");
}

}  // namespace
