#include "game/screens/shop_screens_builder.h"

#include <string>
#include <type_traits>

#include "game/flow/data/game_enums.h"
#include "game/screens/banner_clearance.h"
#include "game/screens/bar_item.h"
#include "game/screens/bar_panel_left.h"
#include "game/screens/card_fit.h"
#include "game/screens/conglatulation_panel.h"
#include "game/screens/layout_kit.h"
#include "game/screens/shop_panel.h"
#include "game/shop/mouse_over_player.h"
#include "game/shop/pistol_item.h"
#include "game/shop/rifle_item.h"
#include "game/shop/shop_preview_input.h"
#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/graphic_raycaster.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/engine/game_object.h"
#include "ui/ui_panel.h"

namespace game {

using namespace platform;
using Korvex::Core::Runtime::EventManager::BarType;
using Korvex::UI::Anim;
using Korvex::UI::AnimationType;
using Korvex::UI::MoveDirection;
using Korvex::UI::UIPanel;

namespace {

using namespace layout;

// The shop's own colour beside the kit's palette.
const glm::vec4 kBlue{0.22f, 0.45f, 0.85f, 1.f};
// The shop's canvases follow width and height halfway, as they always have.
constexpr float kShopMatch = 0.5f;

// A wide action button, hidden until a selection shows it: icon at the left, caption beside it.
template <class F>
GameObject* ActionButton(const std::string& name, Transform* parent, glm::vec2 pos,
                         const glm::vec4& color, const std::string& icon,
                         const std::string& caption, F&& onClick) {
    const glm::vec2 size{560.f, 110.f};
    Button* b = PlainButton(name, parent, {1.f, 0.f}, pos, size, color, std::forward<F>(onClick));
    const glm::vec4 ink = color == kAccent ? kDark : kText;
    // A coin drawn in the text's ink on amber reads as a hole; a deeper amber reads as a coin.
    const glm::vec4 iconInk = color == kAccent ? glm::vec4(0.62f, 0.38f, 0.02f, 1.f) : ink;
    Transform* t = b->transform();
    Paint(Rect("Icon", t, {0.f, 0.5f}, {80.f, 0.f}, {72.f, 72.f}), iconInk, Sprite::Icon(icon),
          false);
    Caption(Rect("Label", t, {0.f, 0.5f}, {150.f, 0.f}, {380.f, 100.f}, {0.f, 0.5f}), caption, 58.f,
            TextAnchor::MiddleLeft, ink);
    b->gameObject()->SetActive(false);
    return b->gameObject();
}

// A weapon tile: frame, picture, name, and the equipped badge. Pressing it previews the weapon.
template <class Item>
Item* Tile(Transform* parent, const std::string& name, glm::vec2 pos) {
    const glm::vec2 size{210.f, 180.f};
    RectTransform* rt = Rect(name, parent, {0.f, 1.f}, pos, size, {0.f, 1.f});
    GameObject* go = rt->gameObject();
    auto* item = go->AddComponent<Item>();
    RectTransform* select = Stretch("Select", rt->transform(), -6.f);
    Paint(select, kAccent, Sprite::RoundedRect(28.f), false);
    item->Select = select->gameObject();
    Paint(Stretch("Face", rt->transform()), kCardLight, Sprite::RoundedRect(24.f));
    go->AddComponent<Button>()->onClick.AddListener(
        Call(static_cast<shopItem*>(item), &shopItem::OnPreview));
    // Long guns fill a thin strip of their square icon, so they get a bigger square than pistols.
    const bool pistol = std::is_same_v<Item, PistolItem>;
    const float side = pistol ? 110.f : 160.f;
    item->itemImg = Paint(
        Rect("Picture", rt->transform(), {0.5f, 0.5f}, {0.f, pistol ? 8.f : 12.f}, {side, side}),
        kText, Sprite::Icon(pistol ? "pistol" : "rifle"), false);
    Caption(Rect("Name", rt->transform(), {0.5f, 0.f}, {0.f, 28.f}, {200.f, 44.f}), name, 34.f,
            TextAnchor::MiddleCenter, kTextDim);
    item->costTxt = Caption(
        Rect("Cost", rt->transform(), {0.f, 1.f}, {14.f, -24.f}, {150.f, 36.f}, {0.f, 0.5f}), "",
        28.f, TextAnchor::MiddleLeft, kAccent);
    RectTransform* glow = Rect("Glow", rt->transform(), {1.f, 1.f}, {-30.f, -30.f}, {46.f, 46.f});
    Paint(glow, kGreen, Sprite::Circle(), false);
    Paint(Stretch("Check", glow->transform(), 9.f), kText, Sprite::Icon("check"), false);
    item->glow = glow->gameObject();
    return item;
}

// One stat row: caption, value and a bar that fills to value / 100.
void StatRow(Transform* parent, const char* caption, float y, Ref<Text>& value, Ref<Image>& bar) {
    RectTransform* row = Rect(caption, parent, {0.5f, 1.f}, {0.f, y}, {600.f, 80.f});
    Caption(
        Rect("Caption", row->transform(), {0.f, 0.5f}, {30.f, 14.f}, {300.f, 50.f}, {0.f, 0.5f}),
        caption, 36.f, TextAnchor::MiddleLeft, kTextDim);
    value = Caption(
        Rect("Value", row->transform(), {1.f, 0.5f}, {-30.f, 14.f}, {200.f, 50.f}, {1.f, 0.5f}),
        "0", 38.f, TextAnchor::MiddleRight);
    RectTransform* frame = Rect("Bar", row->transform(), {0.5f, 0.5f}, {0.f, -24.f}, {540.f, 20.f});
    Paint(frame, kCardLight, Sprite::RoundedRect(10.f), false);
    Image* fill =
        Paint(Stretch("Fill", frame->transform(), 3.f), kAccent, Sprite::RoundedRect(7.f), false);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.f);
    bar = fill;
}

// The close button at the top left and the screen's title beside it.
void AddHeader(ShopPanel* shop, Transform* p) {
    Button* close = PlainButton("CloseBtn", p, {0.f, 1.f}, {100.f, -90.f}, {120.f, 120.f}, kRed,
                                Call(shop, &ShopPanel::OnClose));
    close->cancel = true;
    Paint(Rect("Icon", close->transform(), glm::vec2(0.5f), glm::vec2(0.f), {64.f, 64.f}), kText,
          Sprite::Icon("close"), false);
    Caption(Rect("Title", p, {0.f, 1.f}, {190.f, -90.f}, {400.f, 120.f}, {0.f, 0.5f}), "SHOP", 90.f,
            TextAnchor::MiddleLeft, kAccent);
}

// The tab bar along the top of the inventory card: pistols, rifles, wings and hats.
void AddTabs(ShopPanel* shop, Transform* inventory) {
    const char* tabNames[] = {"PISTOL", "RIFLE", "WING", "HAT"};
    for (int i = 0; i < 4; ++i) {
        RectTransform* tab = Rect(std::string("Tab") + tabNames[i], inventory, {0.f, 1.f},
                                  {30.f + 228.f * float(i), -30.f}, {210.f, 96.f}, {0.f, 1.f});
        auto* bar = tab->gameObject()->AddComponent<BarItem>();
        RectTransform* bg = Stretch("Highlight", tab->transform());
        bar->bgItem = Paint(bg, kAccent, Sprite::RoundedRect(22.f), false);
        Paint(Stretch("Face", tab->transform(), 5.f), kCardLight, Sprite::RoundedRect(18.f));
        tab->gameObject()->AddComponent<Button>()->onClick.AddListener(
            Call(bar, &BarItem::OnSelect));
        bar->typeTxt = Caption(Stretch("Label", tab->transform()), tabNames[i], 40.f,
                               TextAnchor::MiddleCenter);
        bar->SetInfo(BarType(i));
        shop->barItems.emplace_back(bar);
    }
}

// One tab's contents under the tab bar, in the tabs' order.
Transform* AddTabContent(ShopPanel* shop, Transform* inventory, const char* name) {
    RectTransform* rt =
        Rect(name, inventory, {0.f, 1.f}, {30.f, -150.f}, {900.f, 660.f}, {0.f, 1.f});
    shop->barContents.emplace_back(rt->gameObject());
    return rt->transform();
}

// A tile per pistol and per rifle, four to a row.
void AddWeaponTiles(ShopPanel* shop, Transform* pistols, Transform* rifles) {
    auto cell = [](int i) {
        return glm::vec2(10.f + 224.f * float(i % 4), -10.f - 200.f * float(i / 4));
    };
    for (int i = 0; i < EnumCount<Pistol>(); ++i) {
        auto* item = Tile<PistolItem>(pistols, std::string(EnumName(Pistol(i))), cell(i));
        item->pistolType = Pistol(i);
        shop->pistolItems.emplace_back(item);
    }
    for (int i = 0; i < EnumCount<Rifle>(); ++i) {
        auto* item = Tile<RifleItem>(rifles, std::string(EnumName(Rifle(i))), cell(i));
        item->rifleType = Rifle(i);
        shop->rifleItems.emplace_back(item);
    }
}

// Left: the tab bar over the tab contents; wings and hats are still to come.
void AddInventory(ShopPanel* shop, Transform* p) {
    RectTransform* left =
        Rect("Inventory", p, {0.f, 1.f}, {60.f, -180.f}, {960.f, 840.f}, {0.f, 1.f});
    Paint(left, kCard, Sprite::RoundedRect(36.f));
    Transform* inventory = left->transform();
    AddTabs(shop, inventory);
    Transform* pistols = AddTabContent(shop, inventory, "PistolContent");
    Transform* rifles = AddTabContent(shop, inventory, "RifleContent");
    for (const char* name : {"WingContent", "HatContent"})
        Caption(Stretch("Soon", AddTabContent(shop, inventory, name)), "COMING SOON", 60.f,
                TextAnchor::MiddleCenter, kTextDim);
    AddWeaponTiles(shop, pistols, rifles);
}

// Right: the preview area (see-through, the stand's camera shows the gun behind it) and the
// selected weapon's name and icon above it.
RectTransform* AddPreview(ShopPanel* shop, Transform* p) {
    RectTransform* preview = Rect("Preview", p, {1.f, 0.5f}, {-440.f, 230.f}, {820.f, 380.f});
    Paint(preview, glm::vec4(0.f), Sprite{});
    shop->mouseOverPlayer = preview->gameObject()->AddComponent<MouseOverPlayer>();
    shop->gunNameTxt = Caption(Rect("GunName", p, {1.f, 1.f}, {-440.f, -230.f}, {800.f, 110.f}), "",
                               84.f, TextAnchor::MiddleCenter, kText);
    shop->gunImg = Paint(Rect("GunIcon", p, {1.f, 1.f}, {-760.f, -230.f}, {200.f, 200.f}), kAccent,
                         Sprite::Icon("rifle"), false);
    Caption(Rect("Hint", preview->transform(), {0.5f, 0.f}, {0.f, 26.f}, {800.f, 44.f}),
            "Drag to turn", 32.f, TextAnchor::MiddleCenter, kTextDim, false);
    return preview;
}

// The selected weapon's ammunition, damage and speed under the preview.
void AddStats(ShopPanel* shop, Transform* p) {
    RectTransform* stats = Rect("Stats", p, {1.f, 0.f}, {-440.f, 420.f}, {660.f, 300.f});
    Paint(stats, kCard, Sprite::RoundedRect(30.f), false);
    StatRow(stats->transform(), "AMMO", -55.f, shop->ammoText, shop->ammoFillBar);
    StatRow(stats->transform(), "DAMAGE", -150.f, shop->damageText, shop->damageFillBar);
    StatRow(stats->transform(), "SPEED", -245.f, shop->speedText, shop->speedFillBar);
}

// The player's gold as this screen counts it, over the action button.
void AddWallet(ShopPanel* shop, Transform* p) {
    RectTransform* wallet = Rect("Gold", p, {1.f, 0.f}, {-440.f, 232.f}, {560.f, 50.f});
    Caption(
        Rect("Caption", wallet->transform(), {0.f, 0.5f}, {0.f, 0.f}, {300.f, 50.f}, {0.f, 0.5f}),
        "YOUR GOLD", 34.f, TextAnchor::MiddleLeft, kTextDim);
    Paint(Rect("Coin", wallet->transform(), {1.f, 0.5f}, {-200.f, 0.f}, {40.f, 40.f}), kAccent,
          Sprite::Icon("coin"), false);
    shop->goldProfileTxt = Caption(
        Rect("Value", wallet->transform(), {1.f, 0.5f}, {0.f, 0.f}, {170.f, 50.f}, {1.f, 0.5f}),
        "0", 40.f, TextAnchor::MiddleRight, kAccent);
}

// The action buttons, one place for all: the selection shows the one that applies.
void AddActionButtons(ShopPanel* shop, Transform* p) {
    // The buttons' bottom edge clears the 50-pixel banner on a window 720 pixels tall.
    const glm::vec2 at{-440.f, 145.f};
    shop->btnBuyGold =
        ActionButton("BuyGoldBtn", p, at, kAccent, "coin", "0", Call(shop, &ShopPanel::OnBuyGold));
    shop->goldTxt =
        shop->btnBuyGold->transform()->Find("Label")->gameObject()->GetComponent<Text>();
    shop->btnBuyVideo = ActionButton("BuyVideoBtn", p, at, kBlue, "video", "FREE",
                                     Call(shop, &ShopPanel::OnWatchVideo));
    shop->btnEquip =
        ActionButton("EquipBtn", p, at, kGreen, "check", "EQUIP", Call(shop, &ShopPanel::OnEquip));
    shop->btnUnEquip = ActionButton("UnEquipBtn", p, at, kGrey, "close", "UNEQUIP",
                                    Call(shop, &ShopPanel::OnUnEquip));
    // Daily weapons have no purchase; the button exists only to be kept off.
    shop->btnDaily = ActionButton("DailyBtn", p, at, kGrey, "star", "DAILY", [] {});
    // The one action on offer is where the keys' focus goes once a gun is picked (the open tab
    // takes it before, BarItem).
    for (GameObject* action : {shop->btnBuyGold.Get(), shop->btnBuyVideo.Get(),
                               shop->btnEquip.Get(), shop->btnUnEquip.Get()})
        action->GetComponent<Button>()->focusPriority = 2;
}

ShopPanel* BuildShop(Transform* manager, int order) {
    auto* shop = MakeScreen<ShopPanel>("ShopPanel", manager,
                                       {.order = order,
                                        .in = FadeOnly(AnimationType::In, 0.3f),
                                        .out = FadeOnly(AnimationType::Out, 0.25f),
                                        .useBackground = false,
                                        .matchWidthOrHeight = kShopMatch});
    Transform* p = shop->transform();
    // The action buttons' lower edge is 90 units up.
    shop->gameObject()->AddComponent<BannerClearance>()->designedClearance = 90.f;
    AddHeader(shop, p);
    AddInventory(shop, p);
    RectTransform* preview = AddPreview(shop, p);
    AddStats(shop, p);
    AddWallet(shop, p);
    AddActionButtons(shop, p);
    // Drags over the preview turn the stand's models.
    auto* drag = preview->gameObject()->AddComponent<ShopPreviewInput>();
    drag->mouseOverPlayer = shop->mouseOverPlayer;
    return shop;
}

BarPanelLeft* BuildGoldBar(Transform* manager, int order) {
    auto* bar = MakeScreen<BarPanelLeft>("BarPanelLeft", manager,
                                         {.order = order,
                                          .in = Slide(AnimationType::In, MoveDirection::Left),
                                          .out = Slide(AnimationType::Out, MoveDirection::Left),
                                          .useBackground = false,
                                          .matchWidthOrHeight = kShopMatch});
    RectTransform* pill =
        Rect("Gold", bar->transform(), {0.f, 1.f}, {560.f, -90.f}, {380.f, 100.f}, {0.f, 0.5f});
    Paint(pill, kCard, Sprite::RoundedRect(50.f), false);
    Paint(Rect("Coin", pill->transform(), {0.f, 0.5f}, {60.f, 0.f}, {64.f, 64.f}), kAccent,
          Sprite::Icon("coin"), false);
    bar->txGold = Caption(
        Rect("Value", pill->transform(), {0.f, 0.5f}, {110.f, 0.f}, {240.f, 80.f}, {0.f, 0.5f}),
        "0", 54.f, TextAnchor::MiddleLeft, kAccent);
    return bar;
}

ConglatulationPanel* BuildConglatulation(Transform* manager, int order) {
    auto* panel = MakeScreen<ConglatulationPanel>("ConglatulationPanel", manager,
                                                  {.order = order,
                                                   .in = FadeScale(AnimationType::In, 0.7f),
                                                   .out = FadeScale(AnimationType::Out, 0.85f),
                                                   .useBackground = true,
                                                   .matchWidthOrHeight = kShopMatch});
    RectTransform* card =
        Rect("Card", panel->transform(), glm::vec2(0.5f), glm::vec2(0.f), {1000.f, 700.f});
    Paint(card, kCard, Sprite::RoundedRect(36.f));
    card->gameObject()->AddComponent<CardFit>();
    RectTransform* head =
        Rect("Title", card->transform(), {0.5f, 1.f}, {0.f, -70.f}, {940.f, 110.f});
    Paint(head, kAccent, Sprite::RoundedRect(24.f), false);
    Caption(Stretch("Text", head->transform()), "CONGRATULATIONS", 64.f, TextAnchor::MiddleCenter,
            kDark);
    Paint(Rect("Shine", card->transform(), glm::vec2(0.5f), {0.f, 40.f}, {360.f, 360.f}),
          {1.f, 0.72f, 0.12f, 0.18f}, Sprite::Circle(), false);
    panel->item =
        Paint(Rect("Item", card->transform(), glm::vec2(0.5f), {0.f, 40.f}, {300.f, 300.f}), kText,
              Sprite::Icon("rifle"), false);
    Button* claim = PlainButton("ClaimBtn", card->transform(), {0.5f, 0.f}, {0.f, 110.f},
                                {440.f, 130.f}, kGreen, Call(panel, &ConglatulationPanel::OnClaim));
    claim->focusPriority = 1;
    claim->cancel = true;
    Caption(Stretch("Label", claim->transform()), "CLAIM", 60.f, TextAnchor::MiddleCenter);
    return panel;
}

}  // namespace

ShopScreens BuildShopScreens(Transform* manager, int shopOrder, int goldBarOrder,
                             int conglatulationOrder) {
    ShopScreens s;
    s.shop = BuildShop(manager, shopOrder);
    s.barPanelLeft = BuildGoldBar(manager, goldBarOrder);
    s.conglatulation = BuildConglatulation(manager, conglatulationOrder);
    return s;
}

}  // namespace game
