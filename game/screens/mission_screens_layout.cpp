// Layouts of the mission screens: the in-game HUD, the win screen and the lose screen, on the
// 1920 x 1080 reference canvas of the screen builder.
#include <cmath>

#include "game/missions/main_game_map_controller.h"
#include "game/screens/bar_panel_left.h"
#include "game/screens/card_fit.h"
#include "game/screens/hud_layout.h"
#include "game/screens/ingame_main_panel.h"
#include "game/screens/layout_kit.h"
#include "game/screens/lose_panel.h"
#include "game/screens/particle_attractor.h"
#include "game/screens/pause_panel.h"
#include "game/screens/ui_main_manager.h"
#include "game/screens/win_panel.h"
#include "platform/canvas/button.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"

namespace game {

using namespace platform;

namespace {

using layout::kAccent;
using layout::kCard;
using layout::kDark;
using layout::kGreen;
using layout::kGrey;
using layout::kRed;
using layout::kTextDim;

const glm::vec4 kPanel{0.06f, 0.07f, 0.09f, 0.62f};
// Panels along the screen's edges are opaque, about the shade the translucent one takes over
// the world: nothing of the view behind them is drawn, nor blended over.
const glm::vec4 kPanelSolid{0.15f, 0.16f, 0.19f, 1.f};
const glm::vec4 kBlue{0.25f, 0.55f, 0.95f, 1.f};
const glm::vec4 kWhite{1.f};

// `pos` is the offset of the box's pivot from the anchor point, with y upward: anchor {0, 1} and y
// -70 put the pivot 70 units below the parent's top. Unless given, the pivot is the box's centre,
// so half the size reaches to each side of that point.
RectTransform* Box(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                   glm::vec2 size, glm::vec2 pivot = glm::vec2(0.5f)) {
    return layout::Rect(name, parent, anchor, pos, size, pivot);
}

using layout::Stretch;

// The HUD's images take no touches unless asked: most of them sit over the look area.
Image* Fillet(RectTransform* rt, const glm::vec4& color, Sprite sprite, bool touch = false) {
    return layout::Paint(rt, color, std::move(sprite), touch);
}

Image* IconAt(const std::string& name, Transform* parent, const std::string& icon, glm::vec2 anchor,
              glm::vec2 pos, float size, const glm::vec4& color = kWhite) {
    return Fillet(Box(name, parent, anchor, pos, glm::vec2(size)), color, Sprite::Icon(icon));
}

// `size` is the font size and `box` the text's rectangle; the alignment works inside that
// rectangle, so left-aligned text starts at the box's left edge and not at `pos`.
Text* TextAt(const std::string& name, Transform* parent, const std::string& text, float size,
             glm::vec2 anchor, glm::vec2 pos, glm::vec2 box,
             TextAnchor align = TextAnchor::MiddleCenter, const glm::vec4& color = kWhite) {
    return layout::Write(Box(name, parent, anchor, pos, box), text, size, align, color);
}

// A filled bar with an icon at its left and a number on it; returns the fill.
Image* StatBar(const std::string& name, Transform* parent, glm::vec2 pos, const std::string& icon,
               const glm::vec4& color, Ref<Text>& number) {
    // Both anchor and pivot are the top left corner, so `pos` is where the bar's own corner goes,
    // and a negative y moves it down.
    RectTransform* group = Box(name, parent, {0.f, 1.f}, pos, {520.f, 64.f}, {0.f, 1.f});
    Fillet(group, kPanelSolid, Sprite::RoundedRect(20.f));
    IconAt("Icon", group->transform(), icon, {0.f, 0.5f}, {40.f, 0.f}, 46.f, color);
    // The track runs from 80 to 500 in the 520 wide group: the icon, centred at 40, has the space
    // before it and 20 units stay free at the right.
    RectTransform* track =
        Box("Track", group->transform(), {0.f, 0.5f}, {80.f, 0.f}, {420.f, 30.f}, {0.f, 0.5f});
    Fillet(track, {0.f, 0.f, 0.f, 0.45f}, Sprite::RoundedRect(15.f));
    Image* fill = Fillet(Stretch("Fill", track->transform()), color, Sprite::RoundedRect(15.f));
    // The fill covers the whole track and is cut by its fill amount, so a new value never needs
    // the rectangle resized.
    fill->type = Image::Type::Filled;
    // Created after the fill so that it is drawn over it. Its box is taller than the 30 unit track
    // because the digits are set at 34.
    number = TextAt("Value", track->transform(), "100", 34.f, glm::vec2(0.5f), glm::vec2(0.f),
                    {420.f, 44.f});
    return fill;
}

// Builds a touchable painted box with a Button and fills it in one of three ways: an icon alone is
// centred, an icon with a label shares the width, and otherwise the label takes the whole box.
// With both strings empty it still adds an empty "Label" child, and the caller puts its own
// content on the button.
template <class F>
Button* Tap(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 pos,
            glm::vec2 size, const glm::vec4& color, Sprite shape, const std::string& icon,
            const std::string& label, F&& onClick, float fontSize = 44.f) {
    RectTransform* rt = Box(name, parent, anchor, pos, size);
    // Touch is asked for here because Fillet leaves it off by default, and a button has to receive
    // the tap.
    Fillet(rt, color, std::move(shape), true);
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->onClick.AddListener(std::forward<F>(onClick));
    // The accent colour is bright, so it gets dark ink. The test is exact equality: a shade merely
    // close to kAccent gets white.
    const glm::vec4 ink = color == kAccent ? kDark : kWhite;
    if (!icon.empty() && label.empty()) {
        IconAt("Icon", rt->transform(), icon, glm::vec2(0.5f), glm::vec2(0.f),
               std::min(size.x, size.y) * 0.55f, ink);
    } else if (!icon.empty()) {
        // The icon is centred in a square as wide as the button is tall, and the label gets the
        // rest. For 280 x 140 the icon is 77 units at x 70, and the label is 130 wide around x
        // 200, so it spans 135 to 265. The button must be more than 10 units wider than tall, or
        // the label has no width.
        IconAt("Icon", rt->transform(), icon, {0.f, 0.5f}, {size.y * 0.5f, 0.f}, size.y * 0.55f,
               ink);
        TextAt("Label", rt->transform(), label, fontSize, {0.f, 0.5f},
               {size.y + (size.x - size.y) * 0.5f - 10.f, 0.f}, {size.x - size.y - 10.f, size.y},
               TextAnchor::MiddleCenter, ink);
    } else {
        TextAt("Label", rt->transform(), label, fontSize, glm::vec2(0.5f), glm::vec2(0.f), size,
               TextAnchor::MiddleCenter, ink);
    }
    return b;
}

template <class T, class M>
auto On(T* screen, M method) {
    return layout::Call(screen, method);
}

// An advertisement badge at the top-right corner of a button.
GameObject* AdBadge(Transform* button) {
    // The centre is 8 units inside the corner and the badge is 64 across, so it sticks out 24
    // units above and to the right of the button. It takes no touches itself, which leaves the tap
    // to the button, and the returned object lets a panel switch it on and off.
    RectTransform* rt = Box("AdBadge", button, {1.f, 1.f}, {-8.f, -8.f}, {64.f, 64.f});
    Fillet(rt, kAccent, Sprite::Circle());
    IconAt("Icon", rt->transform(), "video", glm::vec2(0.5f), glm::vec2(0.f), 40.f, kDark);
    return rt->gameObject();
}

// A result screen's card, `height` units tall and fitted to small screens, under a `band`
// coloured title of `titleWidth` units; returns the card.
Transform* ResultCard(Transform* p, float height, const glm::vec4& band, const char* title,
                      float titleWidth) {
    RectTransform* card = Box("Card", p, glm::vec2(0.5f), glm::vec2(0.f), {1000.f, height});
    // The card takes touches, so a tap between its buttons lands on the card.
    Fillet(card, kCard, Sprite::RoundedRect(36.f), true);
    card->gameObject()->AddComponent<CardFit>();
    Transform* c = card->transform();
    // The band covers 15 to 125 units below the card's top and leaves 30 at each side; content
    // added by the callers has to start below that.
    RectTransform* head = Box("Title", c, {0.5f, 1.f}, {0.f, -70.f}, {940.f, 110.f});
    Fillet(head, band, Sprite::RoundedRect(24.f));
    TextAt("Text", head->transform(), title, 64.f, glm::vec2(0.5f), glm::vec2(0.f),
           {titleWidth, 110.f});
    return c;
}

}  // namespace

// Turns its arrow on the HUD toward the mission's objective as seen from the player's view.
class ObjectiveCompass : public Component {
  public:
    // Must be set by whoever adds the component; while it is null LateUpdate does nothing.
    Ref<RectTransform> arrow;

  private:
    // The result of the last lookup, valid for the map in hostageMap_. A failed lookup is kept
    // too, so an object named "Hostage" that appears later is not found until the map instance
    // changes.
    Ref<GameObject> hostage_;
    Ref<MainGameMapController> hostageMap_;

  public:
    // Picks a goal, hides the arrow when there is no goal or no camera, and otherwise turns it by
    // the angle between the view and the goal on the ground plane.
    void LateUpdate() override {
        MainGameMapController* map = MainGameMapController::Instance();
        Camera* cam = Camera::main();
        RectTransform* a = arrow.Get();
        if (!a) return;
        glm::vec3 goal(0.f);
        bool has = false;
        // An active bomb comes before the hostage. When it is missing or inactive the hostage is
        // tried, so the goal can change during a mission.
        if (map && map->c4 && map->c4->gameObject()->activeInHierarchy()) {
            goal = map->c4->transform()->position();
            has = true;
        } else if (map) {
            // Looked up once per map, not every frame.
            if (hostageMap_.Get() != map) {
                hostage_ = GameObject::Find("Hostage");
                hostageMap_ = map;
            }
            if (hostage_) {
                goal = hostage_->transform()->position();
                has = true;
            }
        }
        // The arrow is a child of the object that carries this component, so hiding it does not
        // stop LateUpdate, and it can be shown again once a goal exists.
        a->gameObject()->SetActive(has && cam);
        if (!has || !cam) return;
        glm::vec3 to = goal - cam->transform()->position();
        glm::vec3 fwd = cam->transform()->forward();
        // Height is dropped so that only the heading counts: a goal on another floor or a tilted
        // view does not skew the angle.
        to.y = fwd.y = 0.f;
        // Right above or below the goal, or looking straight up or down, there is no heading, and
        // normalising would divide by nearly zero. The arrow keeps its last angle.
        if (glm::length(to) < 1e-3f || glm::length(fwd) < 1e-3f) return;
        to = glm::normalize(to);
        fwd = glm::normalize(fwd);
        const float cross = fwd.z * to.x - fwd.x * to.z;  // positive: goal to the right
        // atan2 gives the full turn from -180 to 180 degrees, so a goal behind is told from one
        // ahead. Facing +z with the goal toward +x, cross is 1 and dot is 0, which gives 90
        // degrees.
        const float angle = std::atan2(cross, glm::dot(fwd, to));
        // Negated because a positive z angle turns counter-clockwise. In that example -90 here and
        // the parent's 90 cancel, and the right-pointing icon points right.
        a->transform()->SetLocalEulerAngles({0.f, 0.f, -glm::degrees(angle)});
    }
};

// Builds the HUD from back to front. HudLayout has to exist before the groups, since each later
// step hands its rectangles to it; until it places them, the groups sit at anchor and position
// zero.
void IngameMainPanel::BuildLayout() {
    Transform* p = transform();
    BuildOverlays(p);
    // Groups are built at the reference size; HudLayout places and scales them for the screen.
    auto* layout = gameObject()->AddComponent<HudLayout>();
    BuildStats(p, layout);
    BuildMissionPanel(p, layout);
    BuildPause(p, layout);
    BuildBoosts(p, layout);
    BuildWeaponBar(p, layout);
    BuildControls(p, layout);
}

// The blood overlay, the crosshair and the kill mark.
void IngameMainPanel::BuildOverlays(Transform* p) {
    // Full-screen overlays first, so the controls sit on top of them.
    // The overlay's own alpha goes to 1 on a hit; it reddens the screen's edges and leaves the
    // middle of the view, where the player aims, clear (and a blended layer over every pixel
    // would cost as much as drawing the world again on a weak device).
    RectTransform* bloodLayer = Stretch("BloodLayer", p);
    auto* bloodGroup = bloodLayer->gameObject()->AddComponent<CanvasGroup>();
    // Multiplies the image's own alpha, so a full hit shows at 0.7.
    bloodGroup->alpha = 0.7f;
    // The layer covers the whole screen and would otherwise take the touches meant for the look
    // area.
    bloodGroup->blocksRaycasts = false;
    // Starts fully transparent as well as inactive, so switching the object on shows nothing until
    // its alpha is raised. The kill mark below starts the same way.
    DamageBlood = Fillet(Stretch("DamageBlood", bloodLayer->transform()),
                         {0.85f, 0.05f, 0.05f, 0.f}, Sprite::Frame(150.f));
    DamageBlood->gameObject()->SetActive(false);
    // One stretched parent holds the ring and the cross, so switching crosshairGo shows or hides
    // both.
    RectTransform* scope = Stretch("Crosshair", p);
    Fillet(Box("Ring", scope->transform(), glm::vec2(0.5f), glm::vec2(0.f), {900.f, 900.f}),
           {0.f, 0.f, 0.f, 0.25f}, Sprite::Circle());
    IconAt("Cross", scope->transform(), "crosshair", glm::vec2(0.5f), glm::vec2(0.f), 700.f,
           {0.05f, 0.05f, 0.05f, 0.9f});
    crosshairGo = scope->gameObject();
    KillShown = IconAt("KillShown", p, "close", glm::vec2(0.5f), glm::vec2(0.f), 130.f,
                       {1.f, 0.25f, 0.2f, 0.f});
    KillShown->gameObject()->SetActive(false);
}

// Health and shield, top left.
void IngameMainPanel::BuildStats(Transform* p, HudLayout* layout) {
    RectTransform* stats = Box("Stats", p, glm::vec2(0.f), glm::vec2(0.f), {520.f, 140.f});
    HealthFill = StatBar("Health", stats->transform(), {0.f, 0.f}, "heart", kRed, HealthText);
    // 76 is the 64 units of the health bar and a gap of 12; with this bar's own 64 that makes the
    // group's 140. Change one of these and the others must follow.
    ShieldFill = StatBar("Shield", stats->transform(), {0.f, -76.f}, "shield", kBlue, ShieldText);
    layout->stats = stats;
}

// The level, the mission counter and the objective arrow.
void IngameMainPanel::BuildMissionPanel(Transform* p, HudLayout* layout) {
    // Level and the mission's counter, top centre, with the objective arrow beside it.
    RectTransform* top = Box("Mission", p, glm::vec2(0.f), glm::vec2(0.f), {440.f, 150.f});
    Fillet(top, kPanelSolid, Sprite::RoundedRect(26.f));
    levelTxt = TextAt("Level", top->transform(), "Lv 1", 36.f, {0.5f, 1.f}, {0.f, -30.f},
                      {400.f, 44.f}, TextAnchor::MiddleCenter, {0.85f, 0.88f, 0.92f, 1.f});
    // Makes one row of icon and count, stores the text in `text` and returns the row's object. The
    // enemy, hostage and bomb rows share one place, 10 to 86 units above the panel's bottom, so
    // they are readable only one at a time; the panel keeps each object to switch them. The level
    // text lies above, from 98 to 142.
    auto counter = [&](const char* name, const std::string& icon, const glm::vec4& c,
                       Ref<Text>& text) {
        RectTransform* g = Box(name, top->transform(), {0.5f, 0.f}, {0.f, 48.f}, {400.f, 76.f});
        IconAt("Icon", g->transform(), icon, {0.f, 0.5f}, {110.f, 0.f}, 58.f, c);
        text = TextAt("Count", g->transform(), " x  0", 58.f, {0.f, 0.5f}, {240.f, 0.f},
                      {220.f, 76.f}, TextAnchor::MiddleLeft, kWhite);
        return g->gameObject();
    };
    enemyBar = counter("EnemyBar", "crosshair", kRed, Killedtext);
    HostageBar = counter("HostageBar", "person", kGreen, hostageCount);
    {
        RectTransform* g =
            Box("BombTime", top->transform(), {0.5f, 0.f}, {0.f, 48.f}, {400.f, 76.f});
        IconAt("Icon", g->transform(), "grenade", {0.f, 0.5f}, {110.f, 0.f}, 58.f, kRed);
        bombCount = TextAt("Count", g->transform(), "", 62.f, {0.f, 0.5f}, {250.f, 0.f},
                           {220.f, 76.f}, TextAnchor::MiddleLeft, {1.f, 0.4f, 0.35f, 1.f});
        bombTime = g->gameObject();
    }
    // Hangs outside the panel, from 30 to 110 units past its right edge, so HudLayout must leave
    // room there when it places the panel.
    RectTransform* compass =
        Box("Compass", top->transform(), {1.f, 0.5f}, {70.f, 0.f}, {80.f, 80.f});
    Fillet(compass, {0.f, 0.f, 0.f, 0.f}, Sprite{});
    RectTransform* arrow =
        Box("Arrow", compass->transform(), glm::vec2(0.5f), glm::vec2(0.f), {70.f, 70.f});
    Fillet(arrow, {1.f, 0.85f, 0.2f, 1.f}, Sprite::Icon("arrow_right"));
    // The icon points right; its parent turns it so that "ahead" points up.
    compass->transform()->SetLocalEulerAngles({0.f, 0.f, 90.f});
    compass->gameObject()->AddComponent<ObjectiveCompass>()->arrow = arrow;
    layout->mission = top;
}

// The pause button.
void IngameMainPanel::BuildPause(Transform* p, HudLayout* layout) {
    Button* pause =
        Tap("PauseBtn", p, glm::vec2(0.f), glm::vec2(0.f), {140.f, 140.f}, kGrey,
            Sprite::RoundedRect(30.f), "pause", "", On(this, &IngameMainPanel::OnPause));
    layout->pause = pause->GetComponent<RectTransform>();
}

// The boosts.
void IngameMainPanel::BuildBoosts(Transform* p, HudLayout* layout) {
    // Boosts, left side.
    RectTransform* boosts = Box("Boosts", p, glm::vec2(0.f), glm::vec2(0.f), {280.f, 300.f});
    Button* hp =
        Tap("FullHpBtn", boosts->transform(), {0.5f, 1.f}, {0.f, -70.f}, {280.f, 140.f}, kPanel,
            Sprite::RoundedRect(28.f), "heart", "FULL", On(this, &IngameMainPanel::BoostHealth));
    runFullHpBtn = hp->gameObject();
    HealthAd = AdBadge(hp->transform());
    Button* run =
        Tap("RunFlashBtn", boosts->transform(), {0.5f, 0.f}, {0.f, 70.f}, {280.f, 140.f}, kPanel,
            Sprite::RoundedRect(28.f), "play", "FAST", On(this, &IngameMainPanel::RunFlash));
    runFlashBtn = run->gameObject();
    RunAd = AdBadge(run->transform());
    layout->boosts = boosts;
}

// The weapon bar and the mark of the weapon in hand.
void IngameMainPanel::BuildWeaponBar(Transform* p, HudLayout* layout) {
    // The weapon bar, bottom centre.
    RectTransform* bar = Box("WeaponBar", p, glm::vec2(0.f), glm::vec2(0.f), {816.f, 140.f});
    // No icon or label is passed because the panel needs its own references to both parts: the
    // icon spans 30 to 130 and the ammo count 145 to 245 of the 250 units.
    Button* main =
        Tap("MainGunBtn", bar->transform(), glm::vec2(0.f), glm::vec2(0.f), {250.f, 140.f},
            kPanelSolid, Sprite::RoundedRect(26.f), "", "", On(this, &IngameMainPanel::OnMainGun));
    MainWeapon = IconAt("Icon", main->transform(), "rifle", {0.f, 0.5f}, {80.f, 0.f}, 100.f);
    MainAmmo =
        TextAt("Ammo", main->transform(), "30", 40.f, {1.f, 0.5f}, {-55.f, 0.f}, {100.f, 60.f});
    Button* sub = Tap("SubGunBtn", bar->transform(), glm::vec2(0.f), glm::vec2(0.f), {250.f, 140.f},
                      kPanelSolid, Sprite::RoundedRect(26.f), "", "",
                      On(this, &IngameMainPanel::OnSecondaryGun));
    SubWeapon = IconAt("Icon", sub->transform(), "pistol", {0.f, 0.5f}, {80.f, 0.f}, 90.f);
    SubAmmo =
        TextAt("Ammo", sub->transform(), "12", 40.f, {1.f, 0.5f}, {-55.f, 0.f}, {100.f, 60.f});
    Button* knife = Tap("KnifeBtn", bar->transform(), glm::vec2(0.f), glm::vec2(0.f),
                        {140.f, 140.f}, kPanelSolid, Sprite::RoundedRect(26.f), "knife", "",
                        On(this, &IngameMainPanel::OnKnife));
    // With no grenade left, the slot's video badge shows and a tap buys one instead.
    Ref<IngameMainPanel> self(this);
    // The handler holds a Ref and tests it, so a tap that arrives after the panel is gone does
    // nothing.
    Button* nade = Tap("GrenadeBtn", bar->transform(), glm::vec2(0.f), glm::vec2(0.f),
                       {140.f, 140.f}, kPanelSolid, Sprite::RoundedRect(26.f), "", "", [self] {
                           if (!self) return;
                           // Decided at the moment of the tap from the badge itself: showing or
                           // hiding AdImage is what changes the button's action. AdImage is
                           // assigned further down, after this handler is made, which works
                           // because it is read only on a tap.
                           if (self->AdImage && self->AdImage->activeSelf())
                               self->BuyNade();
                           else
                               self->OnGrenade();
                       });
    Nade = nade->gameObject()->GetComponent<RectTransform>();
    // Moved 18 units left of the centre to leave the bottom right corner to the count.
    IconAt("Icon", nade->transform(), "grenade", {0.5f, 0.5f}, {-18.f, 0.f}, 76.f);
    GrenadeCount =
        TextAt("Count", nade->transform(), "1", 44.f, {1.f, 0.f}, {-26.f, 28.f}, {50.f, 50.f});
    AdImage = AdBadge(nade->transform());
    layout->weapons = bar;
    // The order here, main, secondary, knife, grenade, is also that of the marks below; keep the
    // two lists alike.
    layout->slots = {main->GetComponent<RectTransform>(), sub->GetComponent<RectTransform>(),
                     knife->GetComponent<RectTransform>(), Nade};

    // The weapon in hand is underlined in the accent colour.
    const Button* slots[] = {main, sub, knife, nade};
    // The count comes from weaponMarks but also indexes `slots`, so weaponMarks may hold at most
    // four entries.
    for (size_t i = 0; i < weaponMarks.size(); ++i) {
        const float width = slots[i]->GetComponent<RectTransform>()->sizeDelta.x;
        // The line stops 22 units short of each side: 206 long under a 250 wide gun and 96 under a
        // square slot. It lies 5 to 13 units above the slot's bottom.
        RectTransform* mark =
            Box("Selected", slots[i]->transform(), {0.5f, 0.f}, {0.f, 9.f}, {width - 44.f, 8.f});
        Fillet(mark, kAccent, Sprite::RoundedRect(4.f));
        weaponMarks[i] = mark->gameObject();
        // The main gun's mark is the one shown at the start.
        mark->gameObject()->SetActive(i == 0);
    }
}

// The fire, jump, aim, reload and swap buttons and the magazine.
void IngameMainPanel::BuildControls(Transform* p, HudLayout* layout) {
    // Fire, jump, aim, reload, the swap between the two guns and the magazine: bottom right.
    RectTransform* controls = Box("Controls", p, glm::vec2(0.f), glm::vec2(0.f), {450.f, 540.f});
    Transform* cl = controls->transform();
    // Fire is not made with Tap: it has no Button or click listener, and MouseOverFire on the same
    // object handles it instead. The image is therefore made touchable by hand.
    RectTransform* fire = Box("FireBtn", cl, glm::vec2(0.f), glm::vec2(0.f), {280.f, 280.f});
    Fillet(fire, kRed, Sprite::Circle(), true);
    IconAt("Icon", fire->transform(), "crosshair", glm::vec2(0.5f), glm::vec2(0.f), 145.f);
    mouseOverFire = fire->gameObject()->AddComponent<MouseOverFire>();
    Button* aim = Tap("AimBtn", cl, glm::vec2(0.f), glm::vec2(0.f), {140.f, 140.f}, kPanel,
                      Sprite::Circle(), "crosshair", "", On(this, &IngameMainPanel::OnAnim));
    AimBtn = aim->gameObject();
    Button* reload = Tap("ReloadBtn", cl, glm::vec2(0.f), glm::vec2(0.f), {140.f, 140.f}, kPanel,
                         Sprite::Circle(), "reload", "", On(this, &IngameMainPanel::OnReload));
    Button* jump = Tap("JumpBtn", cl, glm::vec2(0.f), glm::vec2(0.f), {150.f, 150.f}, kPanel,
                       Sprite::Circle(), "play", "", On(this, &IngameMainPanel::OnJump));
    // The "play" icon points right; a quarter turn makes it point up. This relies on Tap naming
    // its icon child "Icon", and the result of Find is used unchecked.
    jump->transform()->Find("Icon")->SetLocalEulerAngles({0.f, 0.f, 90.f});
    Button* swap =
        Tap("SwapBtn", cl, glm::vec2(0.f), glm::vec2(0.f), {140.f, 140.f}, kPanelSolid,
            Sprite::RoundedRect(28.f), "swap", "", On(this, &IngameMainPanel::OnSwapGun));
    swapBtn = swap->gameObject();
    // Display only: it takes no touches, and the icon at 19 to 69 leaves 70 to 250 for the count.
    RectTransform* mag = Box("BulletBar", cl, glm::vec2(0.f), glm::vec2(0.f), {260.f, 80.f});
    Fillet(mag, kPanelSolid, Sprite::RoundedRect(22.f));
    IconAt("Icon", mag->transform(), "bullet", {0.f, 0.5f}, {44.f, 0.f}, 50.f, kAccent);
    bulletCount =
        TextAt("Count", mag->transform(), "30/30", 46.f, {0.f, 0.5f}, {160.f, 0.f}, {180.f, 70.f});
    bulletBar = mag->gameObject();
    // HudLayout gets the group and also each control in it, because all of them were built at the
    // group's corner and would lie on top of each other until it spreads them out.
    layout->controls = controls;
    layout->fire = fire;
    layout->jump = jump->GetComponent<RectTransform>();
    layout->aim = aim->GetComponent<RectTransform>();
    layout->reload = reload->GetComponent<RectTransform>();
    layout->swap = swap->GetComponent<RectTransform>();
    layout->magazine = mag;
}

// Stacks the card from the top: title, reward, figures, buttons. Measured from the centre of the
// 680 tall card, the reward text spans 205 down to 75, the figures 60 to -70 and the buttons -120
// to -260, so a taller row has little room to grow.
void WinPanel::BuildLayout() {
    Transform* p = transform();
    Transform* c = ResultCard(p, 680.f, kGreen, "MISSION COMPLETE", 920.f);
    Image* coin = IconAt("GoldImage", c, "coin", glm::vec2(0.5f), {-160.f, 140.f}, 120.f, kAccent);
    GoldImage = coin->transform();
    goldBonusTxt = TextAt("GoldBonus", c, "+0", 90.f, glm::vec2(0.5f), {110.f, 140.f},
                          {320.f, 130.f}, TextAnchor::MiddleLeft, kAccent);
    // The mission's figures between the reward and the buttons: a chip each, caption over value.
    auto figure = [&](const char* name, const char* icon, const char* caption, float x) {
        // At x -230 and 230 the 420 wide chips leave 40 units between them and 60 to each edge of
        // the card.
        RectTransform* chip = Box(name, c, glm::vec2(0.5f), {x, -5.f}, {420.f, 130.f});
        Fillet(chip, {0.1f, 0.12f, 0.15f, 1.f}, Sprite::RoundedRect(24.f));
        IconAt("Icon", chip->transform(), icon, {0.f, 0.5f}, {70.f, 0.f}, 70.f, kTextDim);
        TextAt("Caption", chip->transform(), caption, 34.f, {0.f, 0.5f}, {255.f, 30.f},
               {250.f, 50.f}, TextAnchor::MiddleLeft, kTextDim);
        // Only the value's text is returned, since the caption stays as built.
        return TextAt("Value", chip->transform(), "0", 60.f, {0.f, 0.5f}, {255.f, -18.f},
                      {250.f, 70.f}, TextAnchor::MiddleLeft);
    };
    timeTxt = figure("TimeFigure", "hourglass", "TIME", -230.f);
    killsTxt = figure("KillsFigure", "crosshair", "KILLS", 230.f);
    // Icon and amount are added by hand because goldVideoTxt must refer to the amount. They use
    // dark ink to match what Tap picks on the accent colour.
    Button* video = Tap("WatchVideoBtn", c, {0.5f, 0.f}, {-240.f, 150.f}, {440.f, 140.f}, kAccent,
                        Sprite::RoundedRect(30.f), "", "", On(this, &WinPanel::OnWatchVideo));
    IconAt("Icon", video->transform(), "video", {0.f, 0.5f}, {80.f, 0.f}, 76.f, kDark);
    goldVideoTxt = TextAt("Gold", video->transform(), "+0", 60.f, {0.f, 0.5f}, {270.f, 0.f},
                          {280.f, 120.f}, TextAnchor::MiddleCenter, kDark);
    Tap("NoThanksBtn", c, {0.5f, 0.f}, {240.f, 150.f}, {440.f, 140.f}, kGrey,
        Sprite::RoundedRect(30.f), "", "CLAIM", On(this, &WinPanel::OnNoThanks), 56.f)
        ->focusPriority = 1;
    // Lies over the left end of the title band, so it has to be created after the card's title.
    Tap("HomeBtn", c, {0.f, 1.f}, {80.f, -70.f}, {100.f, 100.f}, kGrey, Sprite::RoundedRect(24.f),
        "home", "", On(this, &WinPanel::OnHome));
    // The coins of the video reward fly above the card.
    RectTransform* flight = Stretch("CoinFlight", p);
    auto* attractor = flight->gameObject()->AddComponent<ParticleAttractor>();
    coinFlight = attractor;
}

// Builds two alternative sets of buttons in the same area: revive above "no thanks", or retry
// alone. Retry spans 105 to 235 units above the card's bottom and overlaps revive at 175 to 305
// and "no thanks" at 40 to 140, so it must not be shown with either. Nothing is hidden here; the
// three objects are kept for switching.
void LosePanel::BuildLayout() {
    Transform* p = transform();
    Transform* c = ResultCard(p, 640.f, kRed, "MISSION FAILED", 900.f);
    bodyTxt = TextAt("Body", c, "You were taken down.", 48.f, glm::vec2(0.5f), {0.f, 90.f},
                     {860.f, 80.f}, TextAnchor::MiddleCenter, {0.72f, 0.76f, 0.82f, 1.f});
    // The keys' focus starts on the revive or the retry, whichever the mission offers.
    Button* revive =
        Tap("ReviveBtn", c, {0.5f, 0.f}, {0.f, 240.f}, {520.f, 130.f}, kGreen,
            Sprite::RoundedRect(30.f), "video", "REVIVE", On(this, &LosePanel::OnWatchVideo), 56.f);
    // Equal to the retry's priority and above the 1 of "no thanks", so the main choice of either
    // set gets the focus first.
    revive->focusPriority = 2;
    reviveBtn = revive->gameObject();
    Button* noThanks =
        Tap("NoThanksBtn", c, {0.5f, 0.f}, {0.f, 90.f}, {420.f, 100.f}, kGrey,
            Sprite::RoundedRect(26.f), "", "NO THANKS", On(this, &LosePanel::OhNoThank), 44.f);
    noThanks->focusPriority = 1;
    noThankBtn = noThanks->gameObject();
    Ref<LosePanel> self(this);
    retryBtn = Tap(
                   "RetryBtn", c, {0.5f, 0.f}, {0.f, 170.f}, {520.f, 130.f}, kAccent,
                   Sprite::RoundedRect(30.f), "reload", "RETRY",
                   [self] {
                       // As with the grenade slot, the Ref is tested in case the panel is gone by
                       // the time of the tap.
                       if (!self) return;
                       self->OnRetry();
                       // The retry ends through the same handler as the "no thanks" button, after
                       // its own step has run.
                       self->OhNoThank();
                   },
                   56.f)
                   ->gameObject();
    // Only the object was kept from Tap, so the Button is fetched back from it to set the
    // priority.
    retryBtn->GetComponent<Button>()->focusPriority = 2;
    Tap("HomeBtn", c, {0.f, 1.f}, {80.f, -70.f}, {100.f, 100.f}, kGrey, Sprite::RoundedRect(24.f),
        "home", "", On(this, &LosePanel::OnHome));
}

}  // namespace game
