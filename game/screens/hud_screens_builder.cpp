#include "game/screens/banner_clearance.h"
#include "game/screens/c4_progress.h"
#include "game/screens/hostage_time.h"
#include "game/screens/hud_layout.h"
#include "game/screens/ingame_main_panel.h"
#include "game/screens/layout_kit.h"
#include "game/screens/screen_builders.h"
#include "platform/input/on_screen_joystick.h"

namespace game {

using namespace platform;
using namespace layout;
using Korvex::UI::AnimationType;
using Korvex::UI::MoveDirection;

IngameMainPanel* BuildHud(Transform* m) {
    auto* hud = MakeScreen<IngameMainPanel>("IngameMainPanel", m,
                                            {.order = kHud,
                                             .in = FadeOnly(AnimationType::In, 0.25f),
                                             .out = FadeOnly(AnimationType::Out, 0.2f),
                                             .useBackground = false});
    hud->BuildLayout();
    hud->gameObject()->AddComponent<BannerClearance>()->designedClearance = HudLayout::kBottom;
    // The mission's controls have keys of their own (the desktop bindings); arrows and Enter
    // there look and jump, so the menus' focus never lands on them.
    for (Selectable* control : hud->gameObject()->GetComponentsInChildren<Selectable>(true))
        control->navigable = false;
    return hud;
}

MissionBars BuildMissionBars(Transform* m, HudLayout* hudLayout) {
    // The defuse and rescue bars hang under the HUD's top row (the HUD's layout places them),
    // so the countdown and the counters stay readable while they fill.
    auto progressBar = [&](auto* bar, const char* caption, size_t slot) {
        RectTransform* frame =
            Rect("Frame", bar->transform(), {0.5f, 1.f}, {0.f, -210.f}, {800.f, 84.f}, {0.5f, 1.f});
        hudLayout->progressFrames[slot] = frame;
        Paint(frame, kCard, Sprite::RoundedRect(26.f))->raycastTarget = false;
        Image* fill =
            Paint(Stretch("Fill", frame->transform(), 8.f), kAccent, Sprite::RoundedRect(20.f));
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
    return {c4, hostage};
}

Joysticks BuildJoysticks(Transform* m, HudLayout* hudLayout) {
    // Joystick areas: the stick at the lower left, the look area over the right half.
    GameObject* stickCanvas = GameObject::Create("JoystickCanvas", m);
    ScreenCanvas(stickCanvas, kJoystick);
    // The stick's ring catches the finger; the knob follows it. The movement code reads the
    // stick by its name, "Move".
    // It keeps the HUD's banner clearance, and the HUD's layout places it beside the HUD's
    // bottom row.
    RectTransform* safe = Stretch("SafeArea", stickCanvas->transform());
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
    return {stick->gameObject(), look->gameObject()};
}

}  // namespace game
