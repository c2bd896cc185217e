#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/graphic_raycaster.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/sprite.h"
#include "platform/canvas/text.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "ui/ui_panel.h"

namespace game::layout {

// The screens' palette: dark slate cards, an amber accent, white text.
inline const glm::vec4 kCard{0.11f, 0.13f, 0.17f, 1.f};
inline const glm::vec4 kCardLight{0.18f, 0.21f, 0.27f, 1.f};
inline const glm::vec4 kAccent{1.f, 0.72f, 0.12f, 1.f};
inline const glm::vec4 kGreen{0.22f, 0.68f, 0.35f, 1.f};
inline const glm::vec4 kRed{0.82f, 0.24f, 0.22f, 1.f};
inline const glm::vec4 kGrey{0.36f, 0.4f, 0.47f, 1.f};
inline const glm::vec4 kText{1.f, 1.f, 1.f, 1.f};
inline const glm::vec4 kTextDim{0.72f, 0.76f, 0.82f, 1.f};
inline const glm::vec4 kDark{0.08f, 0.08f, 0.1f, 1.f};

// The smallest side of a thumb button at the reference scale, canvas units: about 9 mm on a phone
// whose short side (the canvas's 1080 units) is 70 mm.
inline constexpr float kThumbMin = 140.f;
// 9 mm of the display in `canvas` units; 0 when the display's density is unknown.
float ThumbUnits(const platform::Canvas& canvas);
// How much thumb buttons grow on `canvas` so that kThumbMin units measure at least 9 mm on the
// display; 1 when the display's density is unknown (the reference scale holds).
float ThumbScale(const platform::Canvas& canvas);
// The root canvas above `c` (a screen's canvas holds the scaler the layouts read).
const platform::Canvas* RootCanvas(const platform::Component& c);

// A rect of `size` reference units at `pos` from `anchor` (both ends of the anchor the same).
platform::RectTransform* Rect(const std::string& name, platform::Transform* parent,
                              glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                              glm::vec2 pivot = glm::vec2(0.5f));
// A rect filling its parent, `inset` units in from every edge.
platform::RectTransform* Stretch(const std::string& name, platform::Transform* parent,
                                 float inset = 0.f);
// An image on the rect; `raycast` says whether it takes touches.
platform::Image* Paint(platform::RectTransform* rt, const glm::vec4& color,
                       platform::Sprite sprite = platform::Sprite::RoundedRect(24.f),
                       bool raycast = true);
// A bold (unless told otherwise) text on the rect.
platform::Text* Write(platform::RectTransform* rt, const std::string& text, float size,
                      platform::TextAnchor align, const glm::vec4& color = kText, bool bold = true);

// A button action that calls `method` on `target` while it still exists.
template <class T, class M>
auto Call(T* target, M method) {
    platform::Ref<T> ref(target);
    return [ref, method] {
        if (T* t = ref.Get()) (t->*method)();
    };
}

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

// An icon on a rect of `size` × `size`; it takes no touches.
platform::Image* Icon(const std::string& name, platform::Transform* parent, const std::string& icon,
                      glm::vec2 anchor, glm::vec2 pos, float size, const glm::vec4& color = kText);
// A text filling a new rect under `parent`.
platform::Text* Label(const std::string& name, platform::Transform* parent, const std::string& text,
                      float size, platform::TextAnchor align, const glm::vec4& color = kText,
                      bool bold = true);
// A text on a new rect of `box` units at `pos` from `anchor`.
platform::Text* LabelAt(const std::string& name, platform::Transform* parent,
                        const std::string& text, float size, glm::vec2 anchor, glm::vec2 pos,
                        glm::vec2 box, platform::TextAnchor align, const glm::vec4& color = kText,
                        bool bold = true);
// A text on the rect that takes no touches (the button under it does).
platform::Text* Caption(platform::RectTransform* rt, const std::string& text, float size,
                        platform::TextAnchor align, const glm::vec4& color = kText,
                        bool bold = true);

// A rounded button of `color` and nothing on it.
template <class F>
platform::Button* PlainButton(const std::string& name, platform::Transform* parent,
                              glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                              const glm::vec4& color, F&& onClick) {
    platform::RectTransform* rt = Rect(name, parent, anchor, pos, size);
    Paint(rt, color, platform::Sprite::RoundedRect(size.y * 0.22f));
    auto* b = rt->gameObject()->AddComponent<platform::Button>();
    b->onClick.AddListener(std::forward<F>(onClick));
    return b;
}
// The caption and icon of a button: the icon alone centred, or at the left with the caption
// beside it, or the caption alone.
void DecorateButton(platform::Button* b, glm::vec2 size, const glm::vec4& color,
                    const std::string& label, const std::string& icon, float fontSize);
// A rounded button with a caption, an icon or both.
template <class F>
platform::Button* MakeButton(const std::string& name, platform::Transform* parent, glm::vec2 anchor,
                             glm::vec2 pos, glm::vec2 size, const glm::vec4& color,
                             const std::string& label, const std::string& icon, F&& onClick,
                             float fontSize = 52.f) {
    platform::Button* b =
        PlainButton(name, parent, anchor, pos, size, color, std::forward<F>(onClick));
    DecorateButton(b, size, color, label, icon, fontSize);
    return b;
}
// The screen's main button, where the keyboard's or pad's focus starts; with `back` also its way
// back.
void MainButton(platform::Button* b, bool back = false);

// The panels' animations: fade and scale (a popup), slide in from a side, fade alone.
Korvex::UI::Anim FadeScale(Korvex::UI::AnimationType type, float from);
Korvex::UI::Anim Slide(Korvex::UI::AnimationType type, Korvex::UI::MoveDirection dir);
Korvex::UI::Anim FadeOnly(Korvex::UI::AnimationType type, float duration);

struct ScreenSpec {
    int order = kMenu;
    Korvex::UI::Anim in = FadeScale(Korvex::UI::AnimationType::In, 0.7f);
    Korvex::UI::Anim out = FadeScale(Korvex::UI::AnimationType::Out, 0.85f);
    bool useBackground = true;
    bool startHidden = true;
    // How the canvas follows the window: 1 keeps the reference height (landscape screens), 0.5
    // the canvas's own default, between width and height (the shop's screens).
    float matchWidthOrHeight = 1.f;
};

// A root canvas: landscape screens keep the reference height and gain or lose width with the
// window's shape, so a wide phone gets room at the sides and nothing runs off the bottom.
platform::Canvas* ScreenCanvas(platform::GameObject* go, int order, float matchWidthOrHeight = 1.f);

// A screen: a canvas of its own below the manager, with the animated full-screen panel as its
// child (the canvas's root rect is never animated). Returns the panel's rect.
template <class T>
T* MakeScreen(const std::string& name, platform::Transform* manager, const ScreenSpec& spec) {
    using platform::GameObject;
    GameObject* canvasGo = GameObject::Create(name + "Canvas", manager);
    ScreenCanvas(canvasGo, spec.order, spec.matchWidthOrHeight);
    canvasGo->AddComponent<platform::GraphicRaycaster>();
    platform::RectTransform* rt = Stretch(name, canvasGo->transform());
    GameObject* go = rt->gameObject();
    go->AddComponent<platform::CanvasGroup>();
    auto* panel = go->AddComponent<Korvex::UI::UIPanel>();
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
platform::RectTransform* Card(platform::Transform* parent, glm::vec2 size, const std::string& title,
                              const glm::vec4& band = kAccent, bool closable = false);
// The card's close button: the screen's way back for Esc and the pad's B too.
template <class F>
void CloseButton(platform::Transform* card, F&& onClick) {
    MakeButton("Close", card, {1.f, 1.f}, {-85.f, -70.f}, {110.f, 110.f}, kRed, "", "close",
               std::forward<F>(onClick))
        ->cancel = true;
}

}  // namespace game::layout
