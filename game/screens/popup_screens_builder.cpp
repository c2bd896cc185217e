/*
 * Builds the popup screens from code: pause, settings, controls, rating, tutorial and network
 * error. Each builder makes its panel at that screen's order constant, fills it with widgets and
 * binds the buttons to the panel's own methods through Call. Widgets that a panel works with
 * later, such as toggle icons, stars and tutorial pages, are stored in its fields before the
 * builder returns it. The panels hold the behaviour, while positions, texts and starting states
 * are mostly set here. Offsets count from the anchor given before them, with y growing upwards.
 */
#include <string>
#include <vector>

#include "game/flow/data/player_profiles.h"
#include "game/screens/controls_panel.h"
#include "game/screens/layout_kit.h"
#include "game/screens/network_error_panel.h"
#include "game/screens/pause_panel.h"
#include "game/screens/rate_us_panel.h"
#include "game/screens/screen_builders.h"
#include "game/screens/setting_panel.h"
#include "game/screens/tutorial_manager.h"
#include "platform/canvas/slider.h"

namespace game {

using namespace platform;
using namespace layout;
using Korvex::UI::AnimationType;
using Korvex::UI::MoveDirection;

// The buttons sit 160 apart (110, -50, -210) and are 130 high, which leaves 30 between them. A
// fourth at the same step would land at -370, past the card's lower edge at -360, so the card
// would have to grow with it.
PausePanel* BuildPauseScreen(Transform* m) {
    auto* pause = MakeScreen<PausePanel>("PausePanel", m, {.order = kPause});
    RectTransform* card = Card(pause->transform(), {820.f, 720.f}, "PAUSED");
    Transform* c = card->transform();
    MainButton(MakeButton("ResumeBtn", c, {0.5f, 0.5f}, {0.f, 110.f}, {580.f, 130.f}, kGreen,
                          "RESUME", "play", Call(pause, &PausePanel::OnResume), 56.f),
               true);
    MakeButton("RestartBtn", c, {0.5f, 0.5f}, {0.f, -50.f}, {580.f, 130.f}, kAccent, "RESTART",
               "reload", Call(pause, &PausePanel::OnRestart), 56.f);
    MakeButton("HomeBtn", c, {0.5f, 0.5f}, {0.f, -210.f}, {580.f, 130.f}, kGrey, "HOME", "home",
               Call(pause, &PausePanel::OnHome), 56.f);
    return pause;
}

SettingPanel* BuildSettingsScreen(Transform* m) {
    auto* settings = MakeScreen<SettingPanel>("SettingPanel", m, {.order = kSettings});
    // Rows from the top of the card, below its title; the card grows with their number, so
    // a setting is one more row.
    constexpr int kRows = 6;
    // Row i lies at -226 - 128 * i from the card's top: row 0 at -226, row 5 at -866. The step of
    // 128 against a height of 112 leaves a gap of 16; a step below the height would make rows
    // overlap.
    constexpr float kFirstRow = -226.f, kRowStep = 128.f, kRowHeight = 112.f;
    // The height is the last row's offset plus 96 of room beneath it: 226 + 128 * 5 + 96 = 962.
    RectTransform* card =
        Card(settings->transform(), {1000.f, -kFirstRow + kRowStep * (kRows - 1) + 96.f},
             "SETTINGS", kAccent, true);
    Transform* c = card->transform();
    CloseButton(c, Call(settings, &SettingPanel::Close));
    // Makes the strip for row i with its icon and caption, and returns its transform so that the
    // caller can hang a control on the right side. i is not checked against kRows: a row past the
    // end would land below the space the card allows for.
    auto row = [&](int i, const char* name, const char* caption, const char* icon) {
        RectTransform* rt =
            Rect(name, c, {0.5f, 1.f}, {0.f, kFirstRow - kRowStep * float(i)}, {860.f, kRowHeight});
        // The background ignores touches, which leaves them to the control placed on the row.
        Paint(rt, kCardLight, Sprite::RoundedRect(26.f))->raycastTarget = false;
        Icon("Icon", rt->transform(), icon, {0.f, 0.5f}, {80.f, 0.f}, 72.f, kTextDim);
        // With the pivot on the left edge, the offset of 150 is where the caption's box starts,
        // and it ends at 480.
        LabelAt("Caption", rt->transform(), caption, 48.f, {0.f, 0.5f}, {150.f, 0.f},
                {330.f, 100.f}, TextAnchor::MiddleLeft)
            ->rectTransform()
            ->pivot = {0.f, 0.5f};
        return rt->transform();
    };
    // One toggle row as data. The member pointers name the handler to call and the two panel
    // fields to fill, so a single loop wires the toggles without a branch for each.
    struct Toggle {
        const char* name;
        const char* caption;
        const char* icon;
        void (SettingPanel::*action)();
        Ref<Image> SettingPanel::*image;
        std::vector<Sprite> SettingPanel::*sprites;
    };
    // The position in this table is the row number, so the toggles take rows 0 to 2 and the code
    // after the loop takes 3, 4 and 5 by literal index. Another toggle needs a higher loop bound
    // and kRows, and the later rows moved down by one.
    const Toggle toggles[] = {
        {"Sound", "SOUND", "sound", &SettingPanel::ChangeSound, &SettingPanel::i_sound,
         &SettingPanel::_spritesSounds},
        {"Music", "MUSIC", "music", &SettingPanel::ChangeMusic, &SettingPanel::i_music,
         &SettingPanel::_spritesMusic},
        {"Vibration", "VIBRATION", "vibrate", &SettingPanel::ChangeVibra, &SettingPanel::i_vibra,
         &SettingPanel::_spritesVibra},
    };
    for (int i = 0; i < 3; ++i) {
        const Toggle& t = toggles[i];
        RectTransform* toggle = Rect("Toggle", row(i, t.name, t.caption, t.icon), {1.f, 0.5f},
                                     {-110.f, 0.f}, {180.f, 96.f});
        Paint(toggle, kGrey, Sprite::RoundedRect(48.f));
        auto* b = toggle->gameObject()->AddComponent<Button>();
        b->onClick.AddListener(Call(settings, t.action));
        if (i == 0) MainButton(b);
        Image* state = Icon("State", toggle->transform(), "check", glm::vec2(0.5f), glm::vec2(0.f),
                            72.f, kAccent);
        // The member pointers choose the fields: for i = 0 they are i_sound and _spritesSounds.
        // The icon starts as the check, which is also entry 0 of the list, with the cross as entry
        // 1; code that indexes the list depends on that order.
        settings->*t.image = state;
        settings->*t.sprites = {Sprite::Icon("check"), Sprite::Icon("close")};
    }

    // Mouse look: a slider over the percentage range, and its figure.
    Transform* mouse = row(3, "MouseLook", "MOUSE LOOK", "mouse");
    RectTransform* track = Rect("Slider", mouse, {1.f, 0.5f}, {-262.f, 0.f}, {190.f, 96.f});
    Paint(track, glm::vec4(0.f), Sprite{});  // the whole height takes the finger
    Paint(Rect("Track", track->transform(), glm::vec2(0.5f), glm::vec2(0.f), {190.f, 18.f}), kGrey,
          Sprite::RoundedRect(9.f), false);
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
    // Agrees with the "100 %" text built below. It is set without notifying and before the handler
    // is attached, so building the screen does not count as a change of the setting.
    slider->SetValueWithoutNotify(100.f);
    slider->fill = fill;
    slider->handle = handle;
    Ref<SettingPanel> settingsRef(settings);
    // The handler holds a Ref and tests it, so it does nothing once the panel is gone.
    slider->onValueChanged = [settingsRef](float v) {
        if (settingsRef) settingsRef->ChangeMouseSensitivity(v);
    };
    settings->mouseSensitivity = slider;
    settings->mouseSensitivityTxt =
        LabelAt("Value", mouse, "100 %", 40.f, {1.f, 0.5f}, {-24.f, 0.f}, {130.f, 90.f},
                TextAnchor::MiddleRight, kText);
    // The pivot on the right pins the box's right edge 24 from the row's end, so figures of
    // different lengths line up there.
    settings->mouseSensitivityTxt->rectTransform()->pivot = {1.f, 0.5f};

    // The graphics choice: the pill shows it and steps to the next on a tap.
    Transform* graphics = row(4, "Graphics", "GRAPHICS", "display");
    RectTransform* choice = Rect("Choice", graphics, {1.f, 0.5f}, {-160.f, 0.f}, {280.f, 96.f});
    Paint(choice, kGrey, Sprite::RoundedRect(48.f));
    choice->gameObject()->AddComponent<Button>()->onClick.AddListener(
        Call(settings, &SettingPanel::ChangeRenderQuality));
    // Built empty, as the current choice is not known here; the panel gets the label to write
    // into.
    settings->t_renderQuality =
        LabelAt("Value", choice->transform(), "", 44.f, {0.f, 0.5f}, {125.f, 0.f}, {210.f, 90.f},
                TextAnchor::MiddleCenter, kAccent);
    Icon("Next", choice->transform(), "arrow_right", {1.f, 0.5f}, {-45.f, 0.f}, 40.f, kTextDim);

    // The keyboard, mouse and pad bindings.
    RectTransform* controls =
        Rect("Controls", c, {0.5f, 1.f}, {0.f, kFirstRow - kRowStep * 5.f}, {860.f, kRowHeight});
    // Built by hand and not through row(), because the whole strip is the button and row() turns
    // its background's touches off. The literal 5 in its position is the last index of kRows, so
    // it has to change when a row is added above.
    Paint(controls, kGrey, Sprite::RoundedRect(26.f));
    controls->gameObject()->AddComponent<Button>()->onClick.AddListener(
        Call(settings, &SettingPanel::OnControls));
    Icon("Icon", controls->transform(), "gamepad", {0.f, 0.5f}, {80.f, 0.f}, 80.f, kText);
    LabelAt("Caption", controls->transform(), "CONTROLS", 48.f, {0.f, 0.5f}, {150.f, 0.f},
            {450.f, 100.f}, TextAnchor::MiddleLeft)
        ->rectTransform()
        ->pivot = {0.f, 0.5f};
    Icon("Arrow", controls->transform(), "arrow_right", {1.f, 0.5f}, {-70.f, 0.f}, 56.f, kText);
    return settings;
}

ControlsPanel* BuildControlsScreen(Transform* m) {
    auto* controlsPanel = MakeScreen<ControlsPanel>("ControlsPanel", m, {.order = kControls});
    controlsPanel->BuildLayout();
    return controlsPanel;
}

RateUsPanel* BuildRateScreen(Transform* m) {
    auto* rate = MakeScreen<RateUsPanel>("RateUsPanel", m, {.order = kRate});
    RectTransform* card =
        Card(rate->transform(), {1000.f, 640.f}, "ENJOYING THE GAME?", kAccent, true);
    Transform* c = card->transform();
    CloseButton(c, Call(rate, &RateUsPanel::Close1));
    LabelAt("Body", c, "Tap a star to rate your missions.", 44.f, glm::vec2(0.5f), {0.f, 110.f},
            {860.f, 70.f}, TextAnchor::MiddleCenter, kTextDim, false);
    // Star i is placed at -300 + 150 * i, so the five run from -300 to 300, evenly about the
    // middle, with 20 between them at a width of 130. They share one handler that takes no index,
    // so a tap on any of them lights all five.
    for (int i = 0; i < 5; ++i) {
        RectTransform* slot = Rect("Star" + std::to_string(i), c, glm::vec2(0.5f),
                                   {-300.f + 150.f * float(i), -10.f}, {130.f, 130.f});
        Paint(slot, kGrey, Sprite::Icon("star"));
        slot->gameObject()->AddComponent<Button>()->onClick.AddListener(
            Call(rate, &RateUsPanel::FireStar));
        Image* lit =
            Icon("Lit", slot->transform(), "star", glm::vec2(0.5f), glm::vec2(0.f), 130.f, kAccent);
        // The lit copy lies over the grey star and starts switched off. The copies are stored from
        // left to right, and SetStars lights them from the front of the list.
        lit->gameObject()->SetActive(false);
        rate->star.emplace_back(lit->gameObject());
    }
    // LATER calls Close, which lights four stars and hides after a delay; the corner button calls
    // Close1, which hides at once.
    MakeButton("LaterBtn", c, {0.5f, 0.f}, {-200.f, 100.f}, {340.f, 110.f}, kGrey, "LATER", "",
               Call(rate, &RateUsPanel::Close));
    MainButton(MakeButton("RateBtn", c, {0.5f, 0.f}, {200.f, 100.f}, {340.f, 110.f}, kAccent,
                          "RATE", "", Call(rate, &RateUsPanel::FireStar)));
    return rate;
}

TutorialManager* BuildTutorialScreen(Transform* m) {
    auto* tutorial = MakeScreen<TutorialManager>("TutorialManager", m, {.order = kTutorial});
    RectTransform* card = Card(tutorial->transform(), {1000.f, 620.f}, "MISSION");
    Transform* c = card->transform();
    struct Info {
        const char* name;
        const char* icon;
        const char* title;
        const char* body;
    };
    // The order is tied to the assignments after the loop: entry 0 becomes tutorialC4, 1
    // tutorialHostage and 2 tutorialDeathMatch. Swapping two entries here alone would put the
    // wrong text in those fields.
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
        RectTransform* rt = Stretch(std::string("Tutorial") + info.name, c);
        Icon("Icon", rt->transform(), info.icon, {0.f, 0.5f}, {140.f, 20.f}, 160.f, kAccent);
        LabelAt("Title", rt->transform(), info.title, 56.f, {0.f, 0.5f}, {260.f, 105.f},
                {690.f, 80.f}, TextAnchor::MiddleLeft)
            ->rectTransform()
            ->pivot = {0.f, 0.5f};
        // The body's box is 150 high around -10, so its top is at 65, just where the title's box
        // (80 high around 105) ends. A taller title would run into it.
        LabelAt("Body", rt->transform(), info.body, 42.f, {0.f, 0.5f}, {260.f, -10.f},
                {690.f, 150.f}, TextAnchor::UpperLeft, kTextDim, false)
            ->rectTransform()
            ->pivot = {0.f, 0.5f};
        // The three pages are stretched over the same card and would draw over one another, so
        // each starts switched off.
        rt->gameObject()->SetActive(false);
        cards[i] = rt->gameObject();
    }
    tutorial->tutorialC4 = cards[0];
    tutorial->tutorialHostage = cards[1];
    tutorial->tutorialDeathMatch = cards[2];
    MainButton(MakeButton("GotitBtn", c, {0.5f, 0.f}, {0.f, 100.f}, {420.f, 120.f}, kGreen,
                          "GOT IT", "", Call(tutorial, &TutorialManager::Gotit), 56.f),
               true);
    return tutorial;
}

NetworkErrorPanel* BuildNetworkScreen(Transform* m) {
    auto* network = MakeScreen<NetworkErrorPanel>("NetworkErrorPanel", m, {.order = kNetwork});
    Transform* p = network->transform();
    RectTransform* tap = Stretch("Tap", p);
    Paint(tap, {0.f, 0.f, 0.f, 0.01f}, Sprite{});
    auto* tapButton = tap->gameObject()->AddComponent<Button>();
    // OnTap only hides the panel. SetShow can raise it again once the out-animation has finished
    // and cleared isActive_.
    tapButton->onClick.AddListener(Call(network, &NetworkErrorPanel::OnTap));
    MainButton(tapButton, true);
    RectTransform* card = Card(tap->transform(), {1000.f, 560.f}, "NO CONNECTION", kRed);
    // The card lies inside the full-screen tap layer. Its image lets touches through, so a tap on
    // the card works like a tap anywhere else.
    card->gameObject()->GetComponent<Image>()->raycastTarget = false;
    Icon("Icon", card->transform(), "close", glm::vec2(0.5f), {0.f, 50.f}, 110.f, kRed);
    LabelAt("Body", card->transform(), "Check your internet connection. Tap anywhere to try again.",
            46.f, glm::vec2(0.5f), {0.f, -110.f}, {860.f, 130.f}, TextAnchor::MiddleCenter,
            kTextDim, false);
    return network;
}

}  // namespace game
