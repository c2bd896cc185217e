/*
 * Builds the loading, main menu, campaign and coming-soon screens in code, along with the 3D
 * soldier and scenery behind the menu. Each builder makes the panel, lays out its widgets under
 * the panel's transform and returns it, storing in its public fields the widgets that the panel
 * later changes. Some panel methods use those fields without a check, so the wiring has to be
 * complete before the panel is updated or filled. Click handlers are bound here too, either to
 * panel methods or to lambdas that hold a checked reference to a tile.
 */
#include <memory>
#include <string>

#include "game/flow/data/game_enums.h"
#include "game/screens/banner_clearance.h"
#include "game/screens/campaign_item.h"
#include "game/screens/campaign_panel.h"
#include "game/screens/comming_soon_panel.h"
#include "game/screens/game_item_ui.h"
#include "game/screens/layout_kit.h"
#include "game/screens/loading_bg_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/screen_builders.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/mask.h"
#include "platform/canvas/scroll_rect.h"
#include "platform/engine/application.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace game {

using namespace platform;
using namespace layout;
using Korvex::UI::AnimationType;
using Korvex::UI::MoveDirection;

namespace {

// A soldier in a ready stance, about 1.8 m tall, facing -Z (towards the menu camera).
GameObject* BuildSoldier(const char* name, glm::vec3 pos, float yaw) {
    // The parts hang under one root with y = 0 at the soles, so position and yaw move the whole
    // figure.
    GameObject* root = GameObject::Create(name);
    root->transform()->SetLocalPosition(pos);
    root->transform()->SetLocalEulerAngles({0.f, yaw, 0.f});
    Transform* t = root->transform();
    const glm::vec3 camo{0.27f, 0.32f, 0.22f}, vest{0.17f, 0.19f, 0.16f}, skin{0.78f, 0.6f, 0.46f};
    const glm::vec3 boots{0.1f, 0.09f, 0.08f}, gun{0.1f, 0.1f, 0.11f};
    // s takes the values -1 and 1, which mirrors the leg and boot to x = -0.13 and 0.13. The leg
    // spans y 0.1 to 0.9 and the boot 0 to 0.14, so they overlap and leave no gap at the ankle.
    for (int s = -1; s <= 1; s += 2) {
        CreateSolid("Leg", Mesh::Box({0.2f, 0.8f, 0.24f}), camo, {0.13f * s, 0.5f, 0.f}, t);
        CreateSolid("Boot", Mesh::Box({0.22f, 0.14f, 0.34f}), boots, {0.13f * s, 0.07f, -0.04f}, t);
    }
    CreateSolid("Hips", Mesh::Box({0.5f, 0.2f, 0.28f}), camo, {0.f, 0.95f, 0.f}, t);
    CreateSolid("Torso", Mesh::Box({0.54f, 0.55f, 0.3f}), camo, {0.f, 1.3f, 0.f}, t);
    // The vest is 0.36 deep against the torso's 0.3, so it stands out 0.03 at front and back.
    // Equal depths would put both surfaces in the same plane and make them flicker.
    CreateSolid("Vest", Mesh::Box({0.58f, 0.42f, 0.36f}), vest, {0.f, 1.32f, 0.f}, t);
    for (int s = -1; s <= 1; s += 2)
        CreateSolid("Pouch", Mesh::Box({0.12f, 0.14f, 0.08f}), vest, {0.14f * s, 1.2f, -0.2f}, t);
    CreateSolid("Neck", Mesh::Cylinder(0.07f, 0.1f, 8), skin, {0.f, 1.62f, 0.f}, t);
    CreateSolid("Head", Mesh::Sphere(0.14f, 12, 8), skin, {0.f, 1.76f, 0.f}, t);
    // Larger than the head and 0.06 higher, so it covers the crown but leaves the lower face bare.
    CreateSolid("Helmet", Mesh::Sphere(0.165f, 12, 8), camo * 0.8f, {0.f, 1.82f, 0.01f}, t);
    CreateSolid("Visor", Mesh::Box({0.22f, 0.05f, 0.04f}), vest, {0.f, 1.77f, -0.13f}, t);
    CreateSolid("ArmL", Mesh::Box({0.14f, 0.5f, 0.14f}), camo, {-0.34f, 1.28f, -0.1f}, t,
                {-35.f, 0.f, 10.f});
    CreateSolid("ArmR", Mesh::Box({0.14f, 0.5f, 0.14f}), camo, {0.34f, 1.28f, -0.08f}, t,
                {-50.f, 0.f, -14.f});
    // The rifle has its own parent, so its parts are placed along a straight z axis and the 18
    // degree turn is applied to all of them at once.
    GameObject* rifle = GameObject::Create("Rifle", t);
    rifle->transform()->SetLocalPosition({0.05f, 1.22f, -0.36f});
    rifle->transform()->SetLocalEulerAngles({0.f, 18.f, 0.f});
    Transform* r = rifle->transform();
    CreateSolid("Receiver", Mesh::Box({0.08f, 0.14f, 0.6f}), gun, {0.f, 0.f, 0.f}, r);
    // A cylinder stands along y, so 90 degrees about x lays it along the rifle. It runs from z =
    // -0.28 to -0.68 and starts 0.02 inside the receiver, whose front is at -0.3.
    CreateSolid("Barrel", Mesh::Cylinder(0.022f, 0.4f, 8), gun, {0.f, 0.03f, -0.48f}, r,
                {90.f, 0.f, 0.f});
    CreateSolid("Magazine", Mesh::Box({0.06f, 0.2f, 0.09f}), gun, {0.f, -0.14f, -0.1f}, r,
                {-12.f, 0.f, 0.f});
    CreateSolid("Stock", Mesh::Box({0.07f, 0.13f, 0.26f}), {0.3f, 0.2f, 0.12f}, {0.f, -0.03f, 0.4f},
                r);
    return root;
}

// Set dressing around the preview stand: sandbags, crates, barrels and a watchtower, the look of
// the campaign's maps in miniature.
GameObject* BuildMenuMap() {
    GameObject* root = GameObject::Create("MenuMap");
    Transform* t = root->transform();
    const glm::vec3 sand{0.55f, 0.49f, 0.35f}, crate{0.45f, 0.34f, 0.2f}, metal{0.3f, 0.33f, 0.36f};
    // Six bags lie on the ground from x = -3.2 to -0.1. The five above are shifted by half a step,
    // 0.31, to sit over the joints, and their height of 0.44 sinks them slightly into the lower
    // row.
    for (int i = 0; i < 6; ++i) {
        const float x = -3.2f + 0.62f * float(i);
        CreateSolid("Sandbag", Mesh::Capsule(0.16f, 0.6f, 8), sand, {x, 0.16f, 1.6f}, t,
                    {0.f, 0.f, 90.f});
        if (i < 5)
            CreateSolid("Sandbag", Mesh::Capsule(0.16f, 0.6f, 8), sand, {x + 0.31f, 0.44f, 1.6f}, t,
                        {0.f, 0.f, 90.f});
    }
    CreateSolid("Crate", Mesh::Box(glm::vec3(0.9f)), crate, {2.6f, 0.45f, 1.2f}, t,
                {0.f, 20.f, 0.f});
    // The lower crate is 0.9 high, so this 0.7 crate rests on it with its centre at 0.9 + 0.35 =
    // 1.25.
    CreateSolid("Crate", Mesh::Box(glm::vec3(0.7f)), crate, {2.5f, 1.25f, 1.25f}, t,
                {0.f, 5.f, 0.f});
    CreateSolid("Barrel", Mesh::Cylinder(0.32f, 0.9f, 12), {0.6f, 0.25f, 0.15f},
                {3.4f, 0.45f, 2.1f}, t);
    CreateSolid("Barrel", Mesh::Cylinder(0.32f, 0.9f, 12), {0.25f, 0.35f, 0.25f},
                {-3.6f, 0.45f, 0.6f}, t);
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks the side in x and the high bit the side in z: 0 gives (-, -), 1
        // gives (+, -), 2 gives (-, +) and 3 gives (+, +). The four legs thus stand at the corners
        // of a 1.6 square under the deck.
        const float x = (i % 2 ? 1.f : -1.f) * 0.8f, z = (i / 2 ? 1.f : -1.f) * 0.8f;
        CreateSolid("TowerLeg", Mesh::Box({0.14f, 4.f, 0.14f}), metal, {-4.4f + x, 2.f, 4.f + z},
                    t);
    }
    CreateSolid("TowerDeck", Mesh::Box({2.f, 0.16f, 2.f}), metal, {-4.4f, 4.f, 4.f}, t);
    CreateSolid("TowerRoof", Mesh::Box({2.3f, 0.12f, 2.3f}), {0.4f, 0.24f, 0.16f},
                {-4.4f, 5.2f, 4.f}, t);
    CreateSolid("Fence", Mesh::Box({6.f, 1.2f, 0.08f}), metal * 0.8f, {4.f, 0.6f, 4.4f}, t,
                {0.f, -25.f, 0.f});
    return root;
}

}  // namespace

// The screen only fades, and it turns off the standard background because it paints its own
// full-size backdrop.
LoadingBgPanel* BuildLoadingScreen(Transform* m) {
    auto* loading = MakeScreen<LoadingBgPanel>("LoadingBgPanel", m,
                                               {.order = kLoading,
                                                .in = FadeOnly(AnimationType::In, 0.2f),
                                                .out = FadeOnly(AnimationType::Out, 0.4f),
                                                .useBackground = false});
    Transform* p = loading->transform();
    Paint(Stretch("Backdrop", p), {0.07f, 0.08f, 0.11f, 1.f}, Sprite{});
    // At an alpha of 0.06 the picture is a faint mark on the backdrop. It is made before the
    // labels and the bar, so they are drawn over it.
    Image* picture = Paint(Rect("Picture", p, {0.72f, 0.55f}, {0.f, 0.f}, {900.f, 900.f}),
                           {1.f, 1.f, 1.f, 0.06f}, Sprite::Icon("crosshair"));
    picture->raycastTarget = false;
    loading->backgroundImage = picture;
    // ResetProgress picks from this list; the first entry is also the picture the screen starts
    // with.
    loading->backgroundSprites = {Sprite::Icon("crosshair"), Sprite::Icon("shield"),
                                  Sprite::Icon("grenade"), Sprite::Icon("rifle")};
    // With the pivot on the left edge, x = 140 is where the text begins, whatever the width of the
    // rectangle. The tip below uses the same pivot and x, so both lines start flush.
    LabelAt("Title", p, "BREACHPOINT", 128.f, {0.f, 0.5f}, {140.f, 120.f}, {1300.f, 160.f},
            TextAnchor::MiddleLeft, kAccent)
        ->rectTransform()
        ->pivot = {0.f, 0.5f};
    LabelAt("Tip", p, "Stay in cover while you reload.", 48.f, {0.f, 0.5f}, {140.f, -10.f},
            {1300.f, 70.f}, TextAnchor::MiddleLeft, kTextDim, false)
        ->rectTransform()
        ->pivot = {0.f, 0.5f};
    // The zero width is added to the span between the anchors, so the bar always covers 84% of its
    // parent: on a parent 2000 units wide it runs from 160 to 1840.
    RectTransform* bar = Rect("Bar", p, {0.5f, 0.f}, {0.f, 150.f}, {0.f, 36.f});
    bar->anchorMin.x = 0.08f;
    bar->anchorMax.x = 0.92f;
    Paint(bar, kCardLight, Sprite::RoundedRect(18.f));
    // The inset of 5 leaves a fill 26 high in the 36 high bar. Its radius of 13 is the bar's 18
    // less that inset, which keeps the two round ends concentric.
    Image* fill = Paint(Stretch("Fill", bar->transform(), 5.f), kAccent, Sprite::RoundedRect(13.f));
    // The fill amount cuts the image only in the Filled type; with the horizontal method 0.5 shows
    // half the bar's width. It starts at 0 to match the panel's currentProgress.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.f);
    loading->loadingImage = fill;
    Text* status = LabelAt("Loading", p, "LOADING MISSION...", 44.f, {0.5f, 0.f}, {0.f, 220.f},
                           {0.f, 70.f}, TextAnchor::MiddleLeft, kText);
    // The same anchors as the bar, so the caption starts at the bar's left end at any screen
    // width.
    status->rectTransform()->anchorMin.x = 0.08f;
    status->rectTransform()->anchorMax.x = 0.92f;
    return loading;
}

MainMenuPanel* BuildMainMenu(Transform* m) {
    auto* menu = MakeScreen<MainMenuPanel>("MainMenuPanel", m,
                                           {.order = kMenu,
                                            .in = FadeOnly(AnimationType::In, 0.35f),
                                            .out = FadeOnly(AnimationType::Out, 0.25f),
                                            .useBackground = false});
    // The shop button's lower edge is 135 units up.
    menu->gameObject()->AddComponent<BannerClearance>()->designedClearance = 135.f;
    Transform* p = menu->transform();
    LabelAt("Title", p, "BREACHPOINT", 96.f, {0.f, 1.f}, {60.f, -80.f}, {1000.f, 120.f},
            TextAnchor::MiddleLeft, kAccent)
        ->rectTransform()
        ->pivot = {0.f, 0.5f};
    MakeButton("SettingBtn", p, {1.f, 1.f}, {-90.f, -90.f}, {120.f, 120.f}, kGrey, "", "gear",
               Call(menu, &MainMenuPanel::OnSetting));
    // The balance, left of the top row's buttons, as the shop's gold counter shows it.
    {
        // This is the pill's right edge, 20 units clear of the button beside it. The settings
        // button ends at -90 - 60 = -150, which gives -170; with the quit button, which ends at
        // -230 - 60 = -290, it is -310.
        const float right = Application::canQuit() ? -310.f : -170.f;
        RectTransform* pill =
            Rect("Gold", p, {1.f, 1.f}, {right, -90.f}, {340.f, 100.f}, {1.f, 0.5f});
        Paint(pill, kCard, Sprite::RoundedRect(50.f))->raycastTarget = false;
        Icon("Coin", pill->transform(), "coin", {0.f, 0.5f}, {56.f, 0.f}, 60.f, kAccent);
        // A darker disc of 40 on the same centre as the coin of 60 leaves a gold rim 10 wide.
        Icon("Face", pill->transform(), "coin", {0.f, 0.5f}, {56.f, 0.f}, 40.f,
             {0.86f, 0.52f, 0.06f, 1.f});
        // The text starts at 104, past the coin's edge at 86, and its 216 width ends at 320, 20
        // short of the pill's right end.
        menu->goldTxt = LabelAt("Value", pill->transform(), "0", 52.f, {0.f, 0.5f}, {104.f, 0.f},
                                {216.f, 80.f}, TextAnchor::MiddleLeft, kAccent);
        menu->goldTxt->rectTransform()->pivot = {0.f, 0.5f};
    }
    if (Application::canQuit())
        MakeButton("QuitBtn", p, {1.f, 1.f}, {-230.f, -90.f}, {120.f, 120.f}, kGrey, "", "power",
                   Call(menu, &MainMenuPanel::OnQuit));

    // Left column: the equipped guns and the two shop sections still to come.
    struct Slot {
        const char* name;
        const char* caption;
        const char* icon;
        // A pointer to a panel method, so that one loop can bind a different handler to each slot.
        void (MainMenuPanel::*action)();
    };
    const Slot slots[] = {
        {"MainGunBtn", "MAIN GUN", "rifle", &MainMenuPanel::OnMainGunShop},
        {"SecondaryGunBtn", "SECONDARY", "pistol", &MainMenuPanel::OnSecondaryGunShop},
        {"KnifeBtn", "KNIFE", "knife", &MainMenuPanel::OnKnifeShop},
        {"GrenadeBtn", "GRENADE", "grenade", &MainMenuPanel::OnGrenadeShop},
    };
    for (int i = 0; i < 4; ++i) {
        const Slot& s = slots[i];
        // A step of 170 for cards 150 high leaves gaps of 20; the rows are centred at -250, -420,
        // -590 and -760.
        RectTransform* rt =
            Rect(s.name, p, {0.f, 1.f}, {290.f, -250.f - 170.f * float(i)}, {460.f, 150.f});
        Paint(rt, kCard, Sprite::RoundedRect(28.f));
        rt->gameObject()->AddComponent<Button>()->onClick.AddListener(Call(menu, s.action));
        Image* pic =
            Paint(Rect("Picture", rt->transform(), {0.f, 0.5f}, {95.f, 0.f}, {130.f, 130.f}),
                  i < 2 ? kText : kTextDim, Sprite::Icon(s.icon));
        pic->raycastTarget = false;
        // The first two pictures are the ones the menu replaces with the equipped guns, so the
        // main gun and the secondary have to stay first in the table.
        if (i == 0) menu->MainWeapon = pic;
        if (i == 1) menu->SubWeapon = pic;
        Text* caption = LabelAt("Caption", rt->transform(), s.caption, 44.f, {0.f, 0.5f},
                                {180.f, 0.f}, {270.f, 100.f}, TextAnchor::MiddleLeft);
        caption->rectTransform()->pivot = {0.f, 0.5f};
        caption->wrap = false;
    }

    // Right column: one tile per game type; only Main opens the campaign.
    for (int i = 0; i < EnumCount<GameType>(); ++i) {
        RectTransform* rt = Rect(std::string("GameItem") + std::to_string(i), p, {1.f, 1.f},
                                 {-330.f, -300.f - 190.f * float(i)}, {520.f, 170.f});
        // The tile at index 0 stands for GameType value 0, the only mode that can be played from
        // here. The flag decides the colours, the click handler, the subtitle and the icon.
        const bool main = i == 0;
        Paint(rt, main ? kAccent : kCard, Sprite::RoundedRect(30.f));
        auto* tile = rt->gameObject()->AddComponent<GameItemUI>();
        auto* b = rt->gameObject()->AddComponent<Button>();
        if (main) MainButton(b);
        // The handler holds a reference that can be tested instead of a raw pointer, so a click
        // after the tile was destroyed does nothing.
        Ref<GameItemUI> ref(tile);
        if (main)
            b->onClick.AddListener([ref] {
                if (ref) ref->OnClick();
            });
        else
            b->onClick.AddListener([ref] {
                if (ref) ref->showComingSoon();
            });
        tile->gameNameTxt = LabelAt("Name", rt->transform(), "", 54.f, {0.f, 0.5f}, {40.f, 14.f},
                                    {340.f, 80.f}, TextAnchor::MiddleLeft, main ? kDark : kText);
        tile->gameNameTxt->rectTransform()->pivot = {0.f, 0.5f};
        LabelAt("Sub", rt->transform(), main ? "30 missions" : "Coming soon", 36.f, {0.f, 0.5f},
                {40.f, -44.f}, {380.f, 50.f}, TextAnchor::MiddleLeft,
                main ? glm::vec4(0.2f, 0.15f, 0.05f, 1.f) : kTextDim, false)
            ->rectTransform()
            ->pivot = {0.f, 0.5f};
        tile->gameImage = Icon("Icon", rt->transform(), main ? "play" : "lock", {1.f, 0.5f},
                               {-80.f, 0.f}, 90.f, main ? kDark : kTextDim);
        // One icon serves both cases. On a locked tile it is also registered as lockIcon, while on
        // the main tile it is a play mark and lockIcon stays empty.
        tile->isUnlock = main;
        if (!main) tile->lockIcon = tile->gameImage->gameObject();
        // Added in enum order, which MainMenuPanel::SetInfo relies on when it turns the index into
        // a GameType.
        menu->gameItemUis.emplace_back(tile);
    }
    // Centred at 210 with a height of 150, the button has its lower edge at 210 - 75 = 135, the
    // clearance given to BannerClearance above. Change the two together.
    Button* shop = MakeButton("ShopBtn", p, {1.f, 0.f}, {-330.f, 210.f}, {520.f, 150.f}, kGreen,
                              "SHOP", "coin", Call(menu, &MainMenuPanel::OnShop), 64.f);
    menu->ShopBtn = shop->gameObject();
    // The coin in gold with a darker face, as on the gold counters.
    if (Transform* coin = shop->transform()->Find("Icon")) {
        coin->gameObject()->GetComponent<Image>()->color = kAccent;
        Icon("Face", coin, "coin", glm::vec2(0.5f), glm::vec2(0.f), 44.f,
             {0.86f, 0.52f, 0.06f, 1.f});
    }
    // Both models are created without a parent, outside the screen's own object tree. The menu
    // therefore keeps references to them and switches them through HideModel and HideMap.
    GameObject* modelChar = BuildSoldier("MenuCharacter", {0.f, 0.53f, 0.f}, 20.f);
    GameObject* modelMap = BuildMenuMap();
    menu->modelChar = modelChar;
    menu->modelMap = modelMap;
    return menu;
}

// Slides in from and out to the same side, with a list of thirty level tiles that scrolls
// vertically.
CampaignPanel* BuildCampaignScreen(Transform* m) {
    auto* campaign =
        MakeScreen<CampaignPanel>("CampaignPanel", m,
                                  {.order = kCampaign,
                                   .in = Slide(AnimationType::In, MoveDirection::Right),
                                   .out = Slide(AnimationType::Out, MoveDirection::Right)});
    Transform* p = campaign->transform();
    MakeButton("BackBtn", p, {0.f, 1.f}, {110.f, -100.f}, {140.f, 120.f}, kGrey, "", "arrow_left",
               Call(campaign, &CampaignPanel::GoBack))
        ->cancel = true;
    LabelAt("Title", p, "CAMPAIGN", 90.f, {0.5f, 1.f}, {0.f, -100.f}, {1000.f, 120.f},
            TextAnchor::MiddleCenter, kAccent);
    // The list takes the width between the margins; the grid fits as many columns as the
    // width allows (7 at the reference size).
    RectTransform* view = Rect("Scroll", p, {0.5f, 0.5f}, {0.f, -60.f}, {-260.f, 740.f});
    view->anchorMin.x = 0.f;
    view->anchorMax.x = 1.f;
    Paint(view, {0.f, 0.f, 0.f, 0.25f}, Sprite::RoundedRect(30.f));
    auto* mask = view->gameObject()->AddComponent<Mask>();
    mask->showMaskGraphic = true;
    // Anchor and pivot both sit at the top edge, so the list begins at its first row and extra
    // height extends downwards.
    RectTransform* content =
        Rect("Content", view->transform(), {0.5f, 1.f}, {0.f, 0.f}, {0.f, 800.f}, {0.5f, 1.f});
    content->anchorMin.x = 0.f;
    content->anchorMax.x = 1.f;
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    // Seven columns need 7 * 200 + 6 * 30 + 70 = 1650 units and eight need 1880. With seven, the
    // thirty tiles make five rows, 1190 high with padding, which is more than the 740 of the view
    // and so has to scroll.
    grid->cellSize = {200.f, 200.f};
    grid->spacing = {30.f, 30.f};
    grid->padding = {35.f, 35.f, 35.f, 35.f};
    grid->constraint = GridLayoutGroup::Constraint::Flexible;
    grid->childAlignment = TextAnchor::UpperCenter;
    content->gameObject()->AddComponent<ContentSizeFitter>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->vertical = true;
    // Names and labels count from 1 while the list counts from 0, so campaignItemUis[0] is level
    // 1. The menu's main tile states the same number of missions in its subtitle.
    for (int i = 0; i < 30; ++i) {
        GameObject* tileGo =
            GameObject::Create("Level" + std::to_string(i + 1), content->transform());
        tileGo->AddComponent<RectTransform>()->sizeDelta = {200.f, 200.f};
        auto* item = tileGo->AddComponent<CampaignItem>();
        // The face is a child that fills the tile and carries the button, which lets the lock and
        // the mode icon lie beside it as separate layers.
        RectTransform* face = Stretch("Button", tileGo->transform());
        Paint(face, kCardLight, Sprite::RoundedRect(30.f));
        Ref<CampaignItem> ref(item);
        face->gameObject()->AddComponent<Button>()->onClick.AddListener([ref] {
            if (ref) ref->OnClick();
        });
        item->levelTxt =
            LabelAt("Level", face->transform(), std::to_string(i + 1), 84.f, {0.5f, 0.5f},
                    {0.f, 22.f}, {180.f, 110.f}, TextAnchor::MiddleCenter);
        // Three faint stars mark the places at x = -50, 0 and 50. The gold ones are added
        // afterwards at the same spots, so a gold star that is switched off leaves its faint
        // outline in view.
        for (int s = 0; s < 3; ++s)
            Icon("Slot" + std::to_string(s), face->transform(), "star", {0.5f, 0.f},
                 {-50.f + 50.f * float(s), 38.f}, 46.f, {1.f, 1.f, 1.f, 0.12f});
        for (int s = 0; s < 3; ++s) {
            Image* star = Icon("Star" + std::to_string(s), face->transform(), "star", {0.5f, 0.f},
                               {-50.f + 50.f * float(s), 38.f}, 46.f, kAccent);
            // Only the gold stars are handed to the item, from left to right; the faint ones stay
            // as they are.
            item->Stars.emplace_back(star);
        }
        // The lock lies over the face as a sibling, so a touch on a locked tile stops at
        // the lock and never reaches the face's button.
        RectTransform* lock = Stretch("Lock", tileGo->transform());
        Paint(lock, {0.05f, 0.06f, 0.08f, 0.82f}, Sprite::RoundedRect(30.f));
        Icon("Icon", lock->transform(), "lock", glm::vec2(0.5f), glm::vec2(0.f), 90.f, kTextDim);
        item->lockImage = lock->gameObject();
        // Over the lock, so a locked level still tells its mode.
        item->modeIcon = Icon("Mode", tileGo->transform(), "crosshair", {0.f, 1.f}, {34.f, -34.f},
                              44.f, glm::vec4(1.f));
        // The icon lies on top of the tile's corner, so it must not take touches meant for the
        // lock or the button under it.
        item->modeIcon->raycastTarget = false;
        campaign->campaignItemUis.emplace_back(item);
    }
    return campaign;
}

// The menu's knife and grenade buttons open this notice. It needs no references stored in the
// panel, since its texts are fixed.
CommingSoonPanel* BuildComingSoonScreen(Transform* m) {
    auto* soon = MakeScreen<CommingSoonPanel>("CommingSoonPanel", m, {.order = kSoon});
    RectTransform* card = Card(soon->transform(), {900.f, 520.f}, "COMING SOON");
    Icon("Icon", card->transform(), "gear", glm::vec2(0.5f), {0.f, 50.f}, 120.f, kTextDim);
    LabelAt("Body", card->transform(), "Coming in a future update. Stay tuned!", 46.f,
            glm::vec2(0.5f), {0.f, -60.f}, {780.f, 80.f}, TextAnchor::MiddleCenter, kTextDim,
            false);
    // OK closes the notice by hand, without waiting for the delay that the menu passes when it
    // opens it.
    MainButton(MakeButton("OkBtn", card->transform(), {0.5f, 0.f}, {0.f, 90.f}, {360.f, 110.f},
                          kAccent, "OK", "", Call(soon, &CommingSoonPanel::ManualHide)),
               true);
    return soon;
}

}  // namespace game
