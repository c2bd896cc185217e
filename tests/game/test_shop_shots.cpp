/*
 * Boots the game with a real renderer drawing to an off-screen window and saves three PNGs of the
 * shop: the rifle tab, the congratulation panel and the pistol tab. SetUp reads the output folder
 * from the environment and adds window, renderer and canvas to the fixture's engine. The test then
 * calls the screens' own handlers in the order a player would tap them, letting time pass before
 * each picture. Without the environment variable the test is skipped and nothing is added to the
 * engine.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "flow_fixture.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_manager.h"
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

namespace {

// Renders the shop off-screen into $BP_SCREENSHOT_DIR; skipped when that is not set.
class ShopScreenshotTest : public flow_test::FlowFixture {
  protected:
    void SetUp() override {
        const char* dir = std::getenv("BP_SCREENSHOT_DIR");
        if (!dir || !*dir) GTEST_SKIP() << "BP_SCREENSHOT_DIR not set";
        out_ = dir;
        std::filesystem::create_directories(out_);
        ASSERT_TRUE(window_.Open({.width = 1600, .height = 900, .offscreen = true}));
        platform::Font::SetDirectory(std::string(BP_ASSETS_DIR) + "/fonts");
        renderer_ = std::make_unique<platform::Renderer>(&window_);
        canvas_ = std::make_unique<platform::CanvasSystem>(renderer_.get());
        engine_.AddSystem(&window_);
        engine_.AddSystem(renderer_.get());
        engine_.AddSystem(canvas_.get());
    }
    void TearDown() override {
        // TearDown also runs after a skipped or failed SetUp. A null renderer_ means no system was
        // added, so there is nothing to shut down or remove.
        if (!renderer_) return;
        engine_.Shutdown();
        engine_.RemoveSystem(canvas_.get());
        engine_.RemoveSystem(renderer_.get());
        engine_.RemoveSystem(&window_);
    }
    void CloseAds() {
        auto& ads = platform::AdMediationService::Get();
        // At most ten presses, with a frame after each for the close to take effect, so an ad that
        // stays up cannot hang the test.
        for (int i = 0; i < 10 && ads.ShowingAd(); ++i) {
            ads.PressClose();
            driver_.Step();
        }
    }
    void Shot(const std::string& name) {
        CloseAds();
        // EXPECT lets the run go on to the later pictures when one cannot be saved.
        EXPECT_TRUE(renderer_->SaveScreenshot((out_ / (name + ".png")).string())) << name;
    }

    std::filesystem::path out_;
    // Declared before the renderer, which keeps a pointer to it, and before the canvas, which is
    // built on the renderer. Members are destroyed in reverse, so each outlives what was built on
    // it.
    platform::Window window_;
    std::unique_ptr<platform::Renderer> renderer_;
    std::unique_ptr<platform::CanvasSystem> canvas_;
};

TEST_F(ShopScreenshotTest, RifleTabWithASelectedWeapon) {
    ASSERT_TRUE(ok_);
    platform::SceneManager::LoadScene(0);
    ASSERT_TRUE(driver_.StepUntil([] {
        auto* gc = game::GameController::Instance();
        return gc && gc->IsStarted();
    }));
    LogOn();
    if (!game::UIMainManager::Instance()) game::BuildScreens();
    game::UIMainManager* ui = game::UIMainManager::Instance();
    ASSERT_NE(ui, nullptr);
    driver_.StepSeconds(1.f);
    CloseAds();
    auto* profile = game::GameManager::Instance()->PlayerProfile();
    // The profile is changed before the shop is opened, with AK47 unlocked and a different rifle,
    // M4A1, previewed below.
    profile->ChangeGold(2750);
    profile->SetUnlockRifle(game::Rifle::AK47);

    ui->mainMenuUI->OnMainGunShop();
    driver_.StepSeconds(2.f);
    CloseAds();
    ui->ShopPanel->rifleItems[size_t(game::Rifle::M4A1)]->OnPreview();
    driver_.StepSeconds(0.8f);
    Shot("shop_rifles");

    ui->ShopPanel->OnBuyGold();
    driver_.StepSeconds(0.8f);
    Shot("shop_congratulation");
    ui->conglatulationPanel->OnClaim();
    driver_.StepSeconds(0.8f);

    // The tab is selected first, then an item on it is previewed.
    ui->ShopPanel->barItems[0]->OnSelect();
    ui->ShopPanel->pistolItems[1]->OnPreview();
    driver_.StepSeconds(0.8f);
    Shot("shop_pistols");
}

}  // namespace
