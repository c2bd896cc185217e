#pragma once
#include <string>
#include <variant>

#include "game/flow/game_controller.h"
#include "game/flow/services/game_manager.h"
#include "game/screens/bar_panel_left.h"
#include "game/screens/conglatulation_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/shop_panel.h"
#include "game/shop/pistol_item.h"
#include "game/shop/player_shop_manager.h"
#include "game/shop/rifle_item.h"
#include "platform/services/analytics_service.h"
#include "screens_fixture.h"

namespace shop_test {

using game::Pistol;
using game::Rifle;

// The game at its main menu, with the shop one tap away. Paths are the shop's buttons.
class ShopFixture : public screens_test::ScreensFixture {
  protected:
    static constexpr const char* kShop = "UIMainManager/ShopPanelCanvas/ShopPanel/";
    static constexpr const char* kMenu = "UIMainManager/MainMenuPanelCanvas/MainMenuPanel/";

    game::PlayerProfiles& Profile() { return *game::GameManager::Instance()->PlayerProfile(); }
    game::ShopPanel* Shop() { return ui_->ShopPanel.Get(); }
    game::PlayerShopManager* Stand() {
        return game::GameController::Instance()
            ->playerShopManager->GetComponent<game::PlayerShopManager>();
    }
    game::RifleItem* Tile(Rifle r) { return Shop()->rifleItems[size_t(r)].Get(); }
    game::PistolItem* Tile(Pistol p) { return Shop()->pistolItems[size_t(p)].Get(); }

    // The game at its main menu (the data tables are read from here on).
    void BootMenu() {
        ui_ = BootScreens();
        ASSERT_NE(ui_, nullptr);
    }
    // Opens the shop with `gold` through a button of the main menu (booting first if needed).
    void OpenShop(int gold, const char* button = "MainGunBtn") {
        if (!ui_) BootMenu();
        ASSERT_NE(ui_, nullptr);
        Profile().Gold = gold;
        ASSERT_TRUE(driver_.PressButton(std::string(kMenu) + button));
        driver_.StepSeconds(1.f);
        CloseAds();  // the main-gun button may be followed by an interstitial
    }
    void Press(const std::string& button) {
        ASSERT_TRUE(driver_.PressButton(std::string(kShop) + button)) << button;
        driver_.Step();
    }
    // Which of the shop's action buttons show, as "equip unequip video gold" flags.
    std::string Buttons() {
        auto on = [](const platform::Ref<platform::GameObject>& go) {
            return go && go->activeSelf() ? '1' : '0';
        };
        game::ShopPanel* s = Shop();
        return {on(s->btnEquip), on(s->btnUnEquip), on(s->btnBuyVideo), on(s->btnBuyGold),
                on(s->btnDaily)};
    }
    int Events(const std::string& name) {
        return int(platform::AnalyticsService::Get().EventsNamed(name).size());
    }
    std::string Param(const std::string& event, size_t i) {
        auto records = platform::AnalyticsService::Get().EventsNamed(event);
        if (records.empty() || records.back().parameters.size() <= i) return "";
        const auto& p = records.back().parameters[i];
        const auto* s = std::get_if<std::string>(&p.value);
        return p.name + "=" + (s ? *s : "?");
    }
    bool Glows(game::shopItem* item) { return item->glow->activeSelf(); }

    game::UIMainManager* ui_ = nullptr;
};

}  // namespace shop_test
