#include "game/screens/screens_builder.h"

#include <array>
#include <memory>
#include <string>

#include "game/flow/player_profiles.h"
#include "game/screens/banner_clearance.h"
#include "game/screens/bar_panel_left.h"
#include "game/screens/c4_progress.h"
#include "game/screens/campaign_item.h"
#include "game/screens/campaign_panel.h"
#include "game/screens/card_fit.h"
#include "game/screens/comming_soon_panel.h"
#include "game/screens/conglatulation_panel.h"
#include "game/screens/controls_panel.h"
#include "game/screens/game_item_ui.h"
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
#include "game/screens/setting_panel.h"
#include "game/screens/shop_panel.h"
#include "game/screens/shop_screens_builder.h"
#include "game/screens/tutorial_manager.h"
#include "game/screens/ui_main_manager.h"
#include "game/screens/win_panel.h"
#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/graphic_raycaster.h"
#include "platform/canvas/image.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/mask.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/scroll_rect.h"
#include "platform/canvas/slider.h"
#include "platform/canvas/text.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "ui/ui_background.h"
#include "ui/ui_panel.h"

namespace game {

using namespace platform;
using Korvex::UI::Anim;
using Korvex::UI::AnimationType;
using Korvex::UI::MoveDirection;
using Korvex::UI::UIBackground;
using Korvex::UI::UIElement;
using Korvex::UI::UIPanel;

namespace {

using layout::Call;
using layout::kAccent;
using layout::kCard;
using layout::kCardLight;
using layout::kDark;
using layout::kGreen;
using layout::kGrey;
using layout::kRed;
using layout::kText;
using layout::kTextDim;
using layout::Paint;
using layout::Rect;

// Sorting orders: the HUD lowest, then the menus, popups above them, the loading picture and
// the network notice on top. A panel's dimmer sits one step below it.
enum Order : int {
    kHud = 2,
    kJoystick = 3,
    kBars = 4,
    kMenu = 10,
    kCampaign = 20,
    kShop = 22,
    kResult = 30,
    kPause = 40,
    kTutorial = 42,
    kSettings = 50,
    kRate = 52,
    kControls = 55,
    kSoon = 60,
    kLoading = 90,
    kNetwork = 100,
};

RectTransform* Fill(const std::string& name, Transform* parent, float inset = 0.f) {
    return layout::Stretch(name, parent, inset);
}

Image* Icon(const std::string& name, Transform* parent, const std::string& icon, glm::vec2 anchor,
            glm::vec2 pos, float size, const glm::vec4& color = kText) {
    Image* img = Paint(Rect(name, parent, anchor, pos, glm::vec2(size)), color, Sprite::Icon(icon));
    img->raycastTarget = false;
    return img;
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, float size,
            TextAnchor align, const glm::vec4& color = kText, bool bold = true) {
    return layout::Write(Fill(name, parent), text, size, align, color, bold);
}

Text* LabelAt(const std::string& name, Transform* parent, const std::string& text, float size,
              glm::vec2 anchor, glm::vec2 pos, glm::vec2 box, TextAnchor align,
              const glm::vec4& color = kText, bool bold = true) {
    return layout::Write(Rect(name, parent, anchor, pos, box), text, size, align, color, bold);
}

template <class F>
Button* MakeButton(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                   glm::vec2 size, const glm::vec4& color, const std::string& label,
                   const std::string& icon, F&& onClick, float fontSize = 52.f) {
    RectTransform* rt = Rect(name, parent, anchor, pos, size);
    Paint(rt, color, Sprite::RoundedRect(size.y * 0.22f));
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->onClick.AddListener(std::forward<F>(onClick));
    const bool hasIcon = !icon.empty();
    const float iconSize = std::min(size.y * 0.55f, 72.f);
    const glm::vec4 ink = color == kAccent ? kDark : kText;  // white on amber reads poorly
    if (hasIcon && label.empty()) {
        Icon("Icon", rt->transform(), icon, glm::vec2(0.5f), glm::vec2(0.f), size.y * 0.55f, ink);
    } else if (hasIcon) {
        Icon("Icon", rt->transform(), icon, {0.f, 0.5f}, {size.y * 0.55f, 0.f}, iconSize, ink);
        auto* t = LabelAt("Label", rt->transform(), label, fontSize, {0.f, 0.5f},
                          {size.y * 0.55f + iconSize * 0.5f + 24.f, 0.f},
                          {size.x - size.y * 0.55f - iconSize * 0.5f - 40.f, size.y},
                          TextAnchor::MiddleLeft, ink);
        t->rectTransform()->pivot = {0.f, 0.5f};
    } else {
        Label("Label", rt->transform(), label, fontSize, TextAnchor::MiddleCenter, ink);
    }
    return b;
}

Anim FadeScale(AnimationType type, float from) {
    Anim a(type);
    a.fade.enabled = true;
    a.fade.duration = 0.25f;
    a.scale.enabled = true;
    a.scale.scale = glm::vec3(from);
    a.scale.duration = 0.3f;
    a.scale.ease = type == AnimationType::In ? Ease::OutBack : Ease::InQuad;
    return a;
}

Anim Slide(AnimationType type, MoveDirection dir) {
    Anim a(type);
    a.move.enabled = true;
    a.move.moveDirection = dir;
    a.move.duration = 0.35f;
    a.move.ease = type == AnimationType::In ? Ease::OutCubic : Ease::InCubic;
    a.fade.enabled = true;
    a.fade.duration = 0.3f;
    return a;
}

Anim FadeOnly(AnimationType type, float duration) {
    Anim a(type);
    a.fade.enabled = true;
    a.fade.duration = duration;
    return a;
}

struct ScreenSpec {
    int order = kMenu;
    Anim in = FadeScale(AnimationType::In, 0.7f);
    Anim out = FadeScale(AnimationType::Out, 0.85f);
    bool useBackground = true;
    bool startHidden = true;
};

// A root canvas: landscape screens keep the reference height and gain or lose width with the
// window's shape, so a wide phone gets room at the sides and nothing runs off the bottom.
Canvas* ScreenCanvas(GameObject* go, int order) {
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = order;
    c->matchWidthOrHeight = 1.f;
    return c;
}

// A screen: a canvas of its own below the manager, with the animated full-screen panel as its
// child (the canvas's root rect is never animated). Returns the panel's rect.
template <class T>
T* MakeScreen(const std::string& name, Transform* manager, const ScreenSpec& spec) {
    GameObject* canvasGo = GameObject::Create(name + "Canvas", manager);
    ScreenCanvas(canvasGo, spec.order);
    canvasGo->AddComponent<GraphicRaycaster>();
    RectTransform* rt = Fill(name, canvasGo->transform());
    GameObject* go = rt->gameObject();
    go->AddComponent<CanvasGroup>();
    auto* panel = go->AddComponent<UIPanel>();
    panel->inAnimations = spec.in;
    panel->outAnimations = spec.out;
    panel->useBackground = spec.useBackground;
    panel->startHidden = spec.startHidden;
    auto* screen = go->AddComponent<T>();
    screen->uiPanel = panel;
    return screen;
}

// A centred card with a title band; returns the card's rect.
// With `closable` the band leaves room for a close button at the card's top-right corner.
RectTransform* Card(Transform* parent, glm::vec2 size, const std::string& title,
                    const glm::vec4& band = kAccent, bool closable = false) {
    RectTransform* card = Rect("Card", parent, glm::vec2(0.5f), glm::vec2(0.f), size);
    Paint(card, kCard, Sprite::RoundedRect(36.f));
    card->gameObject()->AddComponent<CardFit>();
    const float room = closable ? 140.f : 0.f;
    RectTransform* head = Rect("Title", card->transform(), {0.5f, 1.f}, {-room * 0.5f, -70.f},
                               {size.x - 60.f - room, 110.f});
    Paint(head, band, Sprite::RoundedRect(24.f))->raycastTarget = false;
    Label("Text", head->transform(), title, 64.f, TextAnchor::MiddleCenter, kDark);
    return card;
}

// The card's close button: the screen's way back for Esc and the pad's B too.
template <class F>
void CloseButton(Transform* card, F&& onClick) {
    MakeButton("Close", card, {1.f, 1.f}, {-85.f, -70.f}, {110.f, 110.f}, kRed, "", "close",
               std::forward<F>(onClick))
        ->cancel = true;
}

// The screen's main button, where the keyboard's or pad's focus starts; with `back` also its way
// back.
void MainButton(Button* b, bool back = false) {
    b->focusPriority = 1;
    b->cancel = back;
}

GameObject* Solid(const char* name, std::shared_ptr<Mesh> mesh, glm::vec3 color, glm::vec3 pos,
                  Transform* parent, glm::vec3 euler = glm::vec3(0.f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalEulerAngles(euler);
    go->AddComponent<MeshRenderer>(std::move(mesh), Material::Create(glm::vec4(color, 1.f)));
    return go;
}

// A soldier in a ready stance, about 1.8 m tall, facing -Z (towards the menu camera).
GameObject* BuildSoldier(const char* name, glm::vec3 pos, float yaw) {
    GameObject* root = GameObject::Create(name);
    root->transform()->SetLocalPosition(pos);
    root->transform()->SetLocalEulerAngles({0.f, yaw, 0.f});
    Transform* t = root->transform();
    const glm::vec3 camo{0.27f, 0.32f, 0.22f}, vest{0.17f, 0.19f, 0.16f}, skin{0.78f, 0.6f, 0.46f};
    const glm::vec3 boots{0.1f, 0.09f, 0.08f}, gun{0.1f, 0.1f, 0.11f};
    for (int s = -1; s <= 1; s += 2) {
        Solid("Leg", Mesh::Box({0.2f, 0.8f, 0.24f}), camo, {0.13f * s, 0.5f, 0.f}, t);
        Solid("Boot", Mesh::Box({0.22f, 0.14f, 0.34f}), boots, {0.13f * s, 0.07f, -0.04f}, t);
    }
    Solid("Hips", Mesh::Box({0.5f, 0.2f, 0.28f}), camo, {0.f, 0.95f, 0.f}, t);
    Solid("Torso", Mesh::Box({0.54f, 0.55f, 0.3f}), camo, {0.f, 1.3f, 0.f}, t);
    Solid("Vest", Mesh::Box({0.58f, 0.42f, 0.36f}), vest, {0.f, 1.32f, 0.f}, t);
    for (int s = -1; s <= 1; s += 2)
        Solid("Pouch", Mesh::Box({0.12f, 0.14f, 0.08f}), vest, {0.14f * s, 1.2f, -0.2f}, t);
    Solid("Neck", Mesh::Cylinder(0.07f, 0.1f, 8), skin, {0.f, 1.62f, 0.f}, t);
    Solid("Head", Mesh::Sphere(0.14f, 12, 8), skin, {0.f, 1.76f, 0.f}, t);
    Solid("Helmet", Mesh::Sphere(0.165f, 12, 8), camo * 0.8f, {0.f, 1.82f, 0.01f}, t);
    Solid("Visor", Mesh::Box({0.22f, 0.05f, 0.04f}), vest, {0.f, 1.77f, -0.13f}, t);
    Solid("ArmL", Mesh::Box({0.14f, 0.5f, 0.14f}), camo, {-0.34f, 1.28f, -0.1f}, t,
          {-35.f, 0.f, 10.f});
    Solid("ArmR", Mesh::Box({0.14f, 0.5f, 0.14f}), camo, {0.34f, 1.28f, -0.08f}, t,
          {-50.f, 0.f, -14.f});
    GameObject* rifle = GameObject::Create("Rifle", t);
    rifle->transform()->SetLocalPosition({0.05f, 1.22f, -0.36f});
    rifle->transform()->SetLocalEulerAngles({0.f, 18.f, 0.f});
    Transform* r = rifle->transform();
    Solid("Receiver", Mesh::Box({0.08f, 0.14f, 0.6f}), gun, {0.f, 0.f, 0.f}, r);
    Solid("Barrel", Mesh::Cylinder(0.022f, 0.4f, 8), gun, {0.f, 0.03f, -0.48f}, r,
          {90.f, 0.f, 0.f});
    Solid("Magazine", Mesh::Box({0.06f, 0.2f, 0.09f}), gun, {0.f, -0.14f, -0.1f}, r,
          {-12.f, 0.f, 0.f});
    Solid("Stock", Mesh::Box({0.07f, 0.13f, 0.26f}), {0.3f, 0.2f, 0.12f}, {0.f, -0.03f, 0.4f}, r);
    return root;
}

// Set dressing around the preview stand: sandbags, crates, barrels and a watchtower, the look of
// the campaign's maps in miniature.
GameObject* BuildMenuMap() {
    GameObject* root = GameObject::Create("MenuMap");
    Transform* t = root->transform();
    const glm::vec3 sand{0.55f, 0.49f, 0.35f}, crate{0.45f, 0.34f, 0.2f}, metal{0.3f, 0.33f, 0.36f};
    for (int i = 0; i < 6; ++i) {
        const float x = -3.2f + 0.62f * float(i);
        Solid("Sandbag", Mesh::Capsule(0.16f, 0.6f, 8), sand, {x, 0.16f, 1.6f}, t,
              {0.f, 0.f, 90.f});
        if (i < 5)
            Solid("Sandbag", Mesh::Capsule(0.16f, 0.6f, 8), sand, {x + 0.31f, 0.44f, 1.6f}, t,
                  {0.f, 0.f, 90.f});
    }
    Solid("Crate", Mesh::Box(glm::vec3(0.9f)), crate, {2.6f, 0.45f, 1.2f}, t, {0.f, 20.f, 0.f});
    Solid("Crate", Mesh::Box(glm::vec3(0.7f)), crate, {2.5f, 1.25f, 1.25f}, t, {0.f, 5.f, 0.f});
    Solid("Barrel", Mesh::Cylinder(0.32f, 0.9f, 12), {0.6f, 0.25f, 0.15f}, {3.4f, 0.45f, 2.1f}, t);
    Solid("Barrel", Mesh::Cylinder(0.32f, 0.9f, 12), {0.25f, 0.35f, 0.25f}, {-3.6f, 0.45f, 0.6f},
          t);
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 ? 1.f : -1.f) * 0.8f, z = (i / 2 ? 1.f : -1.f) * 0.8f;
        Solid("TowerLeg", Mesh::Box({0.14f, 4.f, 0.14f}), metal, {-4.4f + x, 2.f, 4.f + z}, t);
    }
    Solid("TowerDeck", Mesh::Box({2.f, 0.16f, 2.f}), metal, {-4.4f, 4.f, 4.f}, t);
    Solid("TowerRoof", Mesh::Box({2.3f, 0.12f, 2.3f}), {0.4f, 0.24f, 0.16f}, {-4.4f, 5.2f, 4.f}, t);
    Solid("Fence", Mesh::Box({6.f, 1.2f, 0.08f}), metal * 0.8f, {4.f, 0.6f, 4.4f}, t,
          {0.f, -25.f, 0.f});
    return root;
}

}  // namespace

UIMainManager* BuildScreens() {
    Engine& engine = Engine::Get();
    engine.BeginBuild(engine.CurrentCreationScene());

    GameObject* managerGo = GameObject::Create("UIMainManager");
    Transform* m = managerGo->transform();

    // The dimmer that panels borrow: a full-screen fade on a canvas of its own.
    GameObject* bgCanvas = GameObject::Create("Background", m);
    Canvas* bgCanvasC = ScreenCanvas(bgCanvas, 0);
    RectTransform* dim = Fill("Dim", bgCanvas->transform());
    Image* dimImg = Paint(dim, {0.02f, 0.03f, 0.05f, 0.72f}, Sprite{});
    dim->gameObject()->AddComponent<CanvasGroup>();
    auto* dimEl = dim->gameObject()->AddComponent<UIElement>();
    dimEl->inAnimations = FadeOnly(AnimationType::In, 0.25f);
    dimEl->outAnimations = FadeOnly(AnimationType::Out, 0.25f);
    auto* bg = bgCanvas->AddComponent<UIBackground>();
    bg->uiElement = dimEl;
    bg->canvas = bgCanvasC;
    bg->bgImg = dimImg;

    // --- loading background ---------------------------------------------------------------
    auto* loading = MakeScreen<LoadingBgPanel>("LoadingBgPanel", m,
                                               {.order = kLoading,
                                                .in = FadeOnly(AnimationType::In, 0.2f),
                                                .out = FadeOnly(AnimationType::Out, 0.4f),
                                                .useBackground = false});
    {
        Transform* p = loading->transform();
        Paint(Fill("Backdrop", p), {0.07f, 0.08f, 0.11f, 1.f}, Sprite{});
        Image* picture = Paint(Rect("Picture", p, {0.72f, 0.55f}, {0.f, 0.f}, {900.f, 900.f}),
                               {1.f, 1.f, 1.f, 0.06f}, Sprite::Icon("crosshair"));
        picture->raycastTarget = false;
        loading->backgroundImage = picture;
        loading->backgroundSprites = {Sprite::Icon("crosshair"), Sprite::Icon("shield"),
                                      Sprite::Icon("grenade"), Sprite::Icon("rifle")};
        LabelAt("Title", p, "BREACHPOINT", 128.f, {0.f, 0.5f}, {140.f, 120.f}, {1300.f, 160.f},
                TextAnchor::MiddleLeft, kAccent)
            ->rectTransform()
            ->pivot = {0.f, 0.5f};
        LabelAt("Tip", p, "Stay in cover while you reload.", 48.f, {0.f, 0.5f}, {140.f, -10.f},
                {1300.f, 70.f}, TextAnchor::MiddleLeft, kTextDim, false)
            ->rectTransform()
            ->pivot = {0.f, 0.5f};
        RectTransform* bar = Rect("Bar", p, {0.5f, 0.f}, {0.f, 150.f}, {0.f, 36.f});
        bar->anchorMin.x = 0.08f;
        bar->anchorMax.x = 0.92f;
        Paint(bar, kCardLight, Sprite::RoundedRect(18.f));
        Image* fill =
            Paint(Fill("Fill", bar->transform(), 5.f), kAccent, Sprite::RoundedRect(13.f));
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        fill->SetFillAmount(0.f);
        loading->loadingImage = fill;
        Text* status = LabelAt("Loading", p, "LOADING MISSION...", 44.f, {0.5f, 0.f}, {0.f, 220.f},
                               {0.f, 70.f}, TextAnchor::MiddleLeft, kText);
        status->rectTransform()->anchorMin.x = 0.08f;
        status->rectTransform()->anchorMax.x = 0.92f;
    }

    // --- main menu -------------------------------------------------------------------------
    auto* menu = MakeScreen<MainMenuPanel>("MainMenuPanel", m,
                                           {.order = kMenu,
                                            .in = FadeOnly(AnimationType::In, 0.35f),
                                            .out = FadeOnly(AnimationType::Out, 0.25f),
                                            .useBackground = false});
    // The shop button's lower edge is 135 units up.
    menu->gameObject()->AddComponent<BannerClearance>()->designedClearance = 135.f;
    {
        Transform* p = menu->transform();
        LabelAt("Title", p, "BREACHPOINT", 96.f, {0.f, 1.f}, {60.f, -80.f}, {1000.f, 120.f},
                TextAnchor::MiddleLeft, kAccent)
            ->rectTransform()
            ->pivot = {0.f, 0.5f};
        MakeButton("SettingBtn", p, {1.f, 1.f}, {-90.f, -90.f}, {120.f, 120.f}, kGrey, "", "gear",
                   Call(menu, &MainMenuPanel::OnSetting));
        // The balance, left of the top row's buttons, as the shop's gold counter shows it.
        {
            const float right = Application::canQuit() ? -310.f : -170.f;
            RectTransform* pill =
                Rect("Gold", p, {1.f, 1.f}, {right, -90.f}, {340.f, 100.f}, {1.f, 0.5f});
            Paint(pill, kCard, Sprite::RoundedRect(50.f))->raycastTarget = false;
            Icon("Coin", pill->transform(), "coin", {0.f, 0.5f}, {56.f, 0.f}, 60.f, kAccent);
            Icon("Face", pill->transform(), "coin", {0.f, 0.5f}, {56.f, 0.f}, 40.f,
                 {0.86f, 0.52f, 0.06f, 1.f});
            menu->goldTxt = LabelAt("Value", pill->transform(), "0", 52.f, {0.f, 0.5f},
                                    {104.f, 0.f}, {216.f, 80.f}, TextAnchor::MiddleLeft, kAccent);
            menu->goldTxt->rectTransform()->pivot = {0.f, 0.5f};
        }
        if (Application::canQuit())
            MakeButton("QuitBtn", p, {1.f, 1.f}, {-230.f, -90.f}, {120.f, 120.f}, kGrey, "",
                       "power", Call(menu, &MainMenuPanel::OnQuit));

        // Left column: the equipped guns and the two shop sections still to come.
        struct Slot {
            const char* name;
            const char* caption;
            const char* icon;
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
            RectTransform* rt =
                Rect(s.name, p, {0.f, 1.f}, {290.f, -250.f - 170.f * float(i)}, {460.f, 150.f});
            Paint(rt, kCard, Sprite::RoundedRect(28.f));
            rt->gameObject()->AddComponent<Button>()->onClick.AddListener(Call(menu, s.action));
            Image* pic =
                Paint(Rect("Picture", rt->transform(), {0.f, 0.5f}, {95.f, 0.f}, {130.f, 130.f}),
                      i < 2 ? kText : kTextDim, Sprite::Icon(s.icon));
            pic->raycastTarget = false;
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
            const bool main = i == 0;
            Paint(rt, main ? kAccent : kCard, Sprite::RoundedRect(30.f));
            auto* tile = rt->gameObject()->AddComponent<GameItemUI>();
            auto* b = rt->gameObject()->AddComponent<Button>();
            if (main) MainButton(b);
            Ref<GameItemUI> ref(tile);
            if (main)
                b->onClick.AddListener([ref] {
                    if (ref) ref->OnClick();
                });
            else
                b->onClick.AddListener([ref] {
                    if (ref) ref->showComingSoon();
                });
            tile->gameNameTxt =
                LabelAt("Name", rt->transform(), "", 54.f, {0.f, 0.5f}, {40.f, 14.f}, {340.f, 80.f},
                        TextAnchor::MiddleLeft, main ? kDark : kText);
            tile->gameNameTxt->rectTransform()->pivot = {0.f, 0.5f};
            LabelAt("Sub", rt->transform(), main ? "30 missions" : "Coming soon", 36.f, {0.f, 0.5f},
                    {40.f, -44.f}, {380.f, 50.f}, TextAnchor::MiddleLeft,
                    main ? glm::vec4(0.2f, 0.15f, 0.05f, 1.f) : kTextDim, false)
                ->rectTransform()
                ->pivot = {0.f, 0.5f};
            tile->gameImage = Icon("Icon", rt->transform(), main ? "play" : "lock", {1.f, 0.5f},
                                   {-80.f, 0.f}, 90.f, main ? kDark : kTextDim);
            tile->isUnlock = main;
            if (!main) tile->lockIcon = tile->gameImage->gameObject();
            menu->gameItemUis.emplace_back(tile);
        }
        Button* shop = MakeButton("ShopBtn", p, {1.f, 0.f}, {-330.f, 210.f}, {520.f, 150.f}, kGreen,
                                  "SHOP", "coin", Call(menu, &MainMenuPanel::OnShop), 64.f);
        menu->ShopBtn = shop->gameObject();
        // The coin in gold with a darker face, as on the gold counters.
        if (Transform* coin = shop->transform()->Find("Icon")) {
            coin->gameObject()->GetComponent<Image>()->color = kAccent;
            Icon("Face", coin, "coin", glm::vec2(0.5f), glm::vec2(0.f), 44.f,
                 {0.86f, 0.52f, 0.06f, 1.f});
        }
    }
    GameObject* modelChar = BuildSoldier("MenuCharacter", {0.f, 0.53f, 0.f}, 20.f);
    GameObject* modelMap = BuildMenuMap();
    menu->modelChar = modelChar;
    menu->modelMap = modelMap;

    // --- campaign list ----------------------------------------------------------------------
    auto* campaign =
        MakeScreen<CampaignPanel>("CampaignPanel", m,
                                  {.order = kCampaign,
                                   .in = Slide(AnimationType::In, MoveDirection::Right),
                                   .out = Slide(AnimationType::Out, MoveDirection::Right)});
    {
        Transform* p = campaign->transform();
        MakeButton("BackBtn", p, {0.f, 1.f}, {110.f, -100.f}, {140.f, 120.f}, kGrey, "",
                   "arrow_left", Call(campaign, &CampaignPanel::GoBack))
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
        RectTransform* content =
            Rect("Content", view->transform(), {0.5f, 1.f}, {0.f, 0.f}, {0.f, 800.f}, {0.5f, 1.f});
        content->anchorMin.x = 0.f;
        content->anchorMax.x = 1.f;
        auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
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
        for (int i = 0; i < 30; ++i) {
            GameObject* tileGo =
                GameObject::Create("Level" + std::to_string(i + 1), content->transform());
            tileGo->AddComponent<RectTransform>()->sizeDelta = {200.f, 200.f};
            auto* item = tileGo->AddComponent<CampaignItem>();
            RectTransform* face = Fill("Button", tileGo->transform());
            Paint(face, kCardLight, Sprite::RoundedRect(30.f));
            Ref<CampaignItem> ref(item);
            face->gameObject()->AddComponent<Button>()->onClick.AddListener([ref] {
                if (ref) ref->OnClick();
            });
            item->levelTxt =
                LabelAt("Level", face->transform(), std::to_string(i + 1), 84.f, {0.5f, 0.5f},
                        {0.f, 22.f}, {180.f, 110.f}, TextAnchor::MiddleCenter);
            for (int s = 0; s < 3; ++s)
                Icon("Slot" + std::to_string(s), face->transform(), "star", {0.5f, 0.f},
                     {-50.f + 50.f * float(s), 38.f}, 46.f, {1.f, 1.f, 1.f, 0.12f});
            for (int s = 0; s < 3; ++s) {
                Image* star = Icon("Star" + std::to_string(s), face->transform(), "star",
                                   {0.5f, 0.f}, {-50.f + 50.f * float(s), 38.f}, 46.f, kAccent);
                item->Stars.emplace_back(star);
            }
            // The lock lies over the face as a sibling, so a touch on a locked tile stops at
            // the lock and never reaches the face's button.
            RectTransform* lock = Fill("Lock", tileGo->transform());
            Paint(lock, {0.05f, 0.06f, 0.08f, 0.82f}, Sprite::RoundedRect(30.f));
            Icon("Icon", lock->transform(), "lock", glm::vec2(0.5f), glm::vec2(0.f), 90.f,
                 kTextDim);
            item->lockImage = lock->gameObject();
            // Over the lock, so a locked level still tells its mode.
            item->modeIcon = Icon("Mode", tileGo->transform(), "crosshair", {0.f, 1.f},
                                  {34.f, -34.f}, 44.f, glm::vec4(1.f));
            item->modeIcon->raycastTarget = false;
            campaign->campaignItemUis.emplace_back(item);
        }
    }

    // --- coming soon ------------------------------------------------------------------------
    auto* soon = MakeScreen<CommingSoonPanel>("CommingSoonPanel", m, {.order = kSoon});
    {
        RectTransform* card = Card(soon->transform(), {900.f, 520.f}, "COMING SOON");
        Icon("Icon", card->transform(), "gear", glm::vec2(0.5f), {0.f, 50.f}, 120.f, kTextDim);
        LabelAt("Body", card->transform(), "Coming in a future update. Stay tuned!", 46.f,
                glm::vec2(0.5f), {0.f, -60.f}, {780.f, 80.f}, TextAnchor::MiddleCenter, kTextDim,
                false);
        MainButton(MakeButton("OkBtn", card->transform(), {0.5f, 0.f}, {0.f, 90.f}, {360.f, 110.f},
                              kAccent, "OK", "", Call(soon, &CommingSoonPanel::ManualHide)),
                   true);
    }

    // --- pause --------------------------------------------------------------------------------
    auto* pause = MakeScreen<PausePanel>("PausePanel", m, {.order = kPause});
    {
        RectTransform* card = Card(pause->transform(), {820.f, 720.f}, "PAUSED");
        Transform* c = card->transform();
        MainButton(MakeButton("ResumeBtn", c, {0.5f, 0.5f}, {0.f, 110.f}, {580.f, 130.f}, kGreen,
                              "RESUME", "play", Call(pause, &PausePanel::OnResume), 56.f),
                   true);
        MakeButton("RestartBtn", c, {0.5f, 0.5f}, {0.f, -50.f}, {580.f, 130.f}, kAccent, "RESTART",
                   "reload", Call(pause, &PausePanel::OnRestart), 56.f);
        MakeButton("HomeBtn", c, {0.5f, 0.5f}, {0.f, -210.f}, {580.f, 130.f}, kGrey, "HOME", "home",
                   Call(pause, &PausePanel::OnHome), 56.f);
    }

    // --- settings -----------------------------------------------------------------------------
    auto* settings = MakeScreen<SettingPanel>("SettingPanel", m, {.order = kSettings});
    {
        // Rows from the top of the card, below its title; the card grows with their number, so
        // a setting is one more row.
        constexpr int kRows = 6;
        constexpr float kFirstRow = -226.f, kRowStep = 128.f, kRowHeight = 112.f;
        RectTransform* card =
            Card(settings->transform(), {1000.f, -kFirstRow + kRowStep * (kRows - 1) + 96.f},
                 "SETTINGS", kAccent, true);
        Transform* c = card->transform();
        CloseButton(c, Call(settings, &SettingPanel::Close));
        auto row = [&](int i, const char* name, const char* caption, const char* icon) {
            RectTransform* rt = Rect(name, c, {0.5f, 1.f}, {0.f, kFirstRow - kRowStep * float(i)},
                                     {860.f, kRowHeight});
            Paint(rt, kCardLight, Sprite::RoundedRect(26.f))->raycastTarget = false;
            Icon("Icon", rt->transform(), icon, {0.f, 0.5f}, {80.f, 0.f}, 72.f, kTextDim);
            LabelAt("Caption", rt->transform(), caption, 48.f, {0.f, 0.5f}, {150.f, 0.f},
                    {330.f, 100.f}, TextAnchor::MiddleLeft)
                ->rectTransform()
                ->pivot = {0.f, 0.5f};
            return rt->transform();
        };
        struct Toggle {
            const char* name;
            const char* caption;
            const char* icon;
            void (SettingPanel::*action)();
            Ref<Image> SettingPanel::*image;
            std::vector<Sprite> SettingPanel::*sprites;
        };
        const Toggle toggles[] = {
            {"Sound", "SOUND", "sound", &SettingPanel::ChangeSound, &SettingPanel::i_sound,
             &SettingPanel::_spritesSounds},
            {"Music", "MUSIC", "music", &SettingPanel::ChangeMusic, &SettingPanel::i_music,
             &SettingPanel::_spritesMusic},
            {"Vibration", "VIBRATION", "vibrate", &SettingPanel::ChangeVibra,
             &SettingPanel::i_vibra, &SettingPanel::_spritesVibra},
        };
        for (int i = 0; i < 3; ++i) {
            const Toggle& t = toggles[i];
            RectTransform* toggle = Rect("Toggle", row(i, t.name, t.caption, t.icon), {1.f, 0.5f},
                                         {-110.f, 0.f}, {180.f, 96.f});
            Paint(toggle, kGrey, Sprite::RoundedRect(48.f));
            auto* b = toggle->gameObject()->AddComponent<Button>();
            b->onClick.AddListener(Call(settings, t.action));
            if (i == 0) MainButton(b);
            Image* state = Icon("State", toggle->transform(), "check", glm::vec2(0.5f),
                                glm::vec2(0.f), 72.f, kAccent);
            settings->*t.image = state;
            settings->*t.sprites = {Sprite::Icon("check"), Sprite::Icon("close")};
        }

        // Mouse look: a slider over the percentage range, and its figure.
        Transform* mouse = row(3, "MouseLook", "MOUSE LOOK", "mouse");
        RectTransform* track = Rect("Slider", mouse, {1.f, 0.5f}, {-262.f, 0.f}, {190.f, 96.f});
        Paint(track, glm::vec4(0.f), Sprite{});  // the whole height takes the finger
        Paint(Rect("Track", track->transform(), glm::vec2(0.5f), glm::vec2(0.f), {190.f, 18.f}),
              kGrey, Sprite::RoundedRect(9.f), false);
        Image* fill =
            Paint(Rect("Fill", track->transform(), glm::vec2(0.5f), glm::vec2(0.f), {190.f, 18.f}),
                  kAccent, Sprite::RoundedRect(9.f), false);
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        RectTransform* handle =
            Rect("Handle", track->transform(), glm::vec2(0.5f), glm::vec2(0.f), {52.f, 52.f});
        Paint(handle, kText, Sprite::Circle(), false);
        auto* slider = track->gameObject()->AddComponent<Slider>();
        slider->minValue = float(PlayerProfiles::kMouseSensitivityMin);
        slider->maxValue = float(PlayerProfiles::kMouseSensitivityMax);
        slider->step = 5.f;
        slider->SetValueWithoutNotify(100.f);
        slider->fill = fill;
        slider->handle = handle;
        Ref<SettingPanel> settingsRef(settings);
        slider->onValueChanged = [settingsRef](float v) {
            if (settingsRef) settingsRef->ChangeMouseSensitivity(v);
        };
        settings->mouseSensitivity = slider;
        settings->mouseSensitivityTxt =
            LabelAt("Value", mouse, "100 %", 40.f, {1.f, 0.5f}, {-24.f, 0.f}, {130.f, 90.f},
                    TextAnchor::MiddleRight, kText);
        settings->mouseSensitivityTxt->rectTransform()->pivot = {1.f, 0.5f};

        // The graphics choice: the pill shows it and steps to the next on a tap.
        Transform* graphics = row(4, "Graphics", "GRAPHICS", "display");
        RectTransform* choice = Rect("Choice", graphics, {1.f, 0.5f}, {-160.f, 0.f}, {280.f, 96.f});
        Paint(choice, kGrey, Sprite::RoundedRect(48.f));
        choice->gameObject()->AddComponent<Button>()->onClick.AddListener(
            Call(settings, &SettingPanel::ChangeRenderQuality));
        settings->t_renderQuality =
            LabelAt("Value", choice->transform(), "", 44.f, {0.f, 0.5f}, {125.f, 0.f},
                    {210.f, 90.f}, TextAnchor::MiddleCenter, kAccent);
        Icon("Next", choice->transform(), "arrow_right", {1.f, 0.5f}, {-45.f, 0.f}, 40.f, kTextDim);

        // The keyboard, mouse and pad bindings.
        RectTransform* controls = Rect("Controls", c, {0.5f, 1.f},
                                       {0.f, kFirstRow - kRowStep * 5.f}, {860.f, kRowHeight});
        Paint(controls, kGrey, Sprite::RoundedRect(26.f));
        controls->gameObject()->AddComponent<Button>()->onClick.AddListener(
            Call(settings, &SettingPanel::OnControls));
        Icon("Icon", controls->transform(), "gamepad", {0.f, 0.5f}, {80.f, 0.f}, 80.f, kText);
        LabelAt("Caption", controls->transform(), "CONTROLS", 48.f, {0.f, 0.5f}, {150.f, 0.f},
                {450.f, 100.f}, TextAnchor::MiddleLeft)
            ->rectTransform()
            ->pivot = {0.f, 0.5f};
        Icon("Arrow", controls->transform(), "arrow_right", {1.f, 0.5f}, {-70.f, 0.f}, 56.f, kText);
    }

    // --- controls ----------------------------------------------------------------------------
    auto* controlsPanel = MakeScreen<ControlsPanel>("ControlsPanel", m, {.order = kControls});
    controlsPanel->BuildLayout();

    // --- rating -------------------------------------------------------------------------------
    auto* rate = MakeScreen<RateUsPanel>("RateUsPanel", m, {.order = kRate});
    {
        RectTransform* card =
            Card(rate->transform(), {1000.f, 640.f}, "ENJOYING THE GAME?", kAccent, true);
        Transform* c = card->transform();
        CloseButton(c, Call(rate, &RateUsPanel::Close1));
        LabelAt("Body", c, "Tap a star to rate your missions.", 44.f, glm::vec2(0.5f), {0.f, 110.f},
                {860.f, 70.f}, TextAnchor::MiddleCenter, kTextDim, false);
        for (int i = 0; i < 5; ++i) {
            RectTransform* slot = Rect("Star" + std::to_string(i), c, glm::vec2(0.5f),
                                       {-300.f + 150.f * float(i), -10.f}, {130.f, 130.f});
            Paint(slot, kGrey, Sprite::Icon("star"));
            slot->gameObject()->AddComponent<Button>()->onClick.AddListener(
                Call(rate, &RateUsPanel::FireStar));
            Image* lit = Icon("Lit", slot->transform(), "star", glm::vec2(0.5f), glm::vec2(0.f),
                              130.f, kAccent);
            lit->gameObject()->SetActive(false);
            rate->star.emplace_back(lit->gameObject());
        }
        MakeButton("LaterBtn", c, {0.5f, 0.f}, {-200.f, 100.f}, {340.f, 110.f}, kGrey, "LATER", "",
                   Call(rate, &RateUsPanel::Close));
        MainButton(MakeButton("RateBtn", c, {0.5f, 0.f}, {200.f, 100.f}, {340.f, 110.f}, kAccent,
                              "RATE", "", Call(rate, &RateUsPanel::FireStar)));
    }

    // --- mission tutorial ----------------------------------------------------------------------
    auto* tutorial = MakeScreen<TutorialManager>("TutorialManager", m, {.order = kTutorial});
    {
        RectTransform* card = Card(tutorial->transform(), {1000.f, 620.f}, "MISSION");
        Transform* c = card->transform();
        struct Info {
            const char* name;
            const char* icon;
            const char* title;
            const char* body;
        };
        const Info infos[] = {
            {"C4", "bomb", "DEFUSE THE BOMB",
             "Find the bomb and stay beside it until the defuse bar fills. Be quick: when the "
             "countdown reaches zero, it explodes."},
            {"Hostage", "person", "RESCUE THE HOSTAGE",
             "Fight your way to the hostage and stay with them until the rescue bar fills."},
            {"DeathMatch", "crosshair", "ELIMINATE THE ENEMY",
             "Take down the number of enemies the mission asks for. Watch your health and reload "
             "in cover."},
        };
        Ref<GameObject> cards[3];
        for (int i = 0; i < 3; ++i) {
            const Info& info = infos[i];
            RectTransform* rt = Fill(std::string("Tutorial") + info.name, c);
            Icon("Icon", rt->transform(), info.icon, {0.f, 0.5f}, {140.f, 20.f}, 160.f, kAccent);
            LabelAt("Title", rt->transform(), info.title, 56.f, {0.f, 0.5f}, {260.f, 105.f},
                    {690.f, 80.f}, TextAnchor::MiddleLeft)
                ->rectTransform()
                ->pivot = {0.f, 0.5f};
            LabelAt("Body", rt->transform(), info.body, 42.f, {0.f, 0.5f}, {260.f, -10.f},
                    {690.f, 150.f}, TextAnchor::UpperLeft, kTextDim, false)
                ->rectTransform()
                ->pivot = {0.f, 0.5f};
            rt->gameObject()->SetActive(false);
            cards[i] = rt->gameObject();
        }
        tutorial->tutorialC4 = cards[0];
        tutorial->tutorialHostage = cards[1];
        tutorial->tutorialDeathMatch = cards[2];
        MainButton(MakeButton("GotitBtn", c, {0.5f, 0.f}, {0.f, 100.f}, {420.f, 120.f}, kGreen,
                              "GOT IT", "", Call(tutorial, &TutorialManager::Gotit), 56.f),
                   true);
    }

    // --- network error --------------------------------------------------------------------------
    auto* network = MakeScreen<NetworkErrorPanel>("NetworkErrorPanel", m, {.order = kNetwork});
    {
        Transform* p = network->transform();
        RectTransform* tap = Fill("Tap", p);
        Paint(tap, {0.f, 0.f, 0.f, 0.01f}, Sprite{});
        auto* tapButton = tap->gameObject()->AddComponent<Button>();
        tapButton->onClick.AddListener(Call(network, &NetworkErrorPanel::OnTap));
        MainButton(tapButton, true);
        RectTransform* card = Card(tap->transform(), {1000.f, 560.f}, "NO CONNECTION", kRed);
        card->gameObject()->GetComponent<Image>()->raycastTarget = false;
        Icon("Icon", card->transform(), "close", glm::vec2(0.5f), {0.f, 50.f}, 110.f, kRed);
        LabelAt("Body", card->transform(),
                "Check your internet connection. Tap anywhere to try again.", 46.f, glm::vec2(0.5f),
                {0.f, -110.f}, {860.f, 130.f}, TextAnchor::MiddleCenter, kTextDim, false);
    }

    // --- screens of the mission and the shop ------------------------------------------------
    auto* hud = MakeScreen<IngameMainPanel>("IngameMainPanel", m,
                                            {.order = kHud,
                                             .in = FadeOnly(AnimationType::In, 0.25f),
                                             .out = FadeOnly(AnimationType::Out, 0.2f),
                                             .useBackground = false});
    hud->BuildLayout();
    auto* hudLayout = hud->GetComponent<HudLayout>();
    hud->gameObject()->AddComponent<BannerClearance>()->designedClearance = HudLayout::kBottom;
    // The mission's controls have keys of their own (the desktop bindings); arrows and Enter
    // there look and jump, so the menus' focus never lands on them.
    for (Selectable* control : hud->gameObject()->GetComponentsInChildren<Selectable>(true))
        control->navigable = false;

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

    // The defuse and rescue bars hang under the HUD's top row (the HUD's layout places them),
    // so the countdown and the counters stay readable while they fill.
    auto progressBar = [&](auto* bar, const char* caption, size_t slot) {
        RectTransform* frame =
            Rect("Frame", bar->transform(), {0.5f, 1.f}, {0.f, -210.f}, {800.f, 84.f}, {0.5f, 1.f});
        hudLayout->progressFrames[slot] = frame;
        Paint(frame, kCard, Sprite::RoundedRect(26.f))->raycastTarget = false;
        Image* fill =
            Paint(Fill("Fill", frame->transform(), 8.f), kAccent, Sprite::RoundedRect(20.f));
        fill->type = Image::Type::Filled;
        fill->SetFillAmount(0.f);
        fill->raycastTarget = false;
        Label("Caption", frame->transform(), caption, 44.f, TextAnchor::MiddleCenter);
        bar->fillImage = fill;
        return bar;
    };
    const ScreenSpec barSpec{.order = kBars,
                             .in = FadeOnly(AnimationType::In, 0.2f),
                             .out = FadeOnly(AnimationType::Out, 0.2f),
                             .useBackground = false};
    auto* c4 = progressBar(MakeScreen<C4Progress>("C4Progress", m, barSpec), "DEFUSING", 0);
    auto* hostage = progressBar(MakeScreen<HostageTime>("HostageTime", m, barSpec), "RESCUING", 1);

    // Joystick areas: the stick at the lower left, the look area over the right half.
    GameObject* stickCanvas = GameObject::Create("JoystickCanvas", m);
    ScreenCanvas(stickCanvas, kJoystick);
    // The stick's ring catches the finger; the knob follows it. The movement code reads the
    // stick by its name, "Move".
    // It keeps the HUD's banner clearance, and the HUD's layout places it beside the HUD's
    // bottom row.
    RectTransform* safe = Fill("SafeArea", stickCanvas->transform());
    safe->gameObject()->AddComponent<BannerClearance>()->designedClearance = HudLayout::kBottom;
    RectTransform* stick =
        Rect("JoystickMove", safe->transform(), {0.f, 0.f}, {300.f, 280.f}, {320.f, 320.f});
    hudLayout->stick = stick;
    Paint(stick, {1.f, 1.f, 1.f, 0.12f}, Sprite::Circle());
    RectTransform* knob =
        Rect("Knob", stick->transform(), glm::vec2(0.5f), glm::vec2(0.f), {140.f, 140.f});
    Paint(knob, {1.f, 1.f, 1.f, 0.35f}, Sprite::Circle())->raycastTarget = false;
    auto* moveStick = stick->gameObject()->AddComponent<OnScreenJoystick>();
    moveStick->joystickName = "Move";
    moveStick->radius = 120.f;
    moveStick->handle = knob;
    RectTransform* look = Rect("JoystickLook", stickCanvas->transform(), {1.f, 0.5f}, {0.f, 0.f},
                               {960.f, 1080.f}, {1.f, 0.5f});

    auto* manager = managerGo->AddComponent<UIMainManager>();
    manager->background = bg;
    manager->joystickMove = stick->gameObject();
    manager->joystickLook = look->gameObject();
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
    if (win->coinFlight) manager->ParticleAttractorManager = win->coinFlight->gameObject();
    manager->conglatulationPanel = congrats;
    manager->networkErrorPanel = network;
    manager->CampaignPanel = campaign;
    manager->CommingSoonPanel = soon;
    manager->controlsPanel = controlsPanel;
    manager->C4Progress = c4;
    manager->HostageTime = hostage;

    engine.EndBuild();
    return manager;
}

}  // namespace game
