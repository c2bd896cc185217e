/*
 * Builds UI objects under a given parent transform and sets up the canvas figures and animation
 * records that screens use. The base helpers make a rect (Rect, Stretch) or put a graphic on an
 * existing one (Paint, Write), and Icon, Label, LabelAt and Card are compositions of them. The
 * builders hand back raw pointers, so a caller can adjust the result afterwards, as DecorateButton
 * and Card do here. No state is kept between calls.
 */
#include "game/screens/layout_kit.h"

#include <algorithm>

#include "game/screens/card_fit.h"
#include "platform/engine/game_object.h"
#include "platform/render/screen.h"

namespace game::layout {

using namespace platform;

// Millimetres become pixels through the density (25.4 mm to the inch), then canvas units through
// the scale factor. At 254 dpi, 9 mm is 90 pixels, which is 180 units at scale 0.5. The test on
// both values also keeps a zero scale out of the division.
float ThumbUnits(const Canvas& canvas) {
    constexpr float kThumbMm = 9.f;
    const float dpi = Screen::dpi();
    const float scale = canvas.scaleFactor();
    return dpi > 0.f && scale > 0.f ? kThumbMm / 25.4f * dpi / scale : 0.f;
}

// The floor of 1 means buttons grow but never shrink, and it turns the 0 of an unknown density
// into "no change". 180 units give 180 / 140, about 1.29.
float ThumbScale(const Canvas& canvas) {
    return std::max(1.f, ThumbUnits(canvas) / kThumbMin);
}

const Canvas* RootCanvas(const Component& c) {
    const Canvas* found = nullptr;
    for (const Transform* t = c.transform(); t; t = t->parent())
        if (const Canvas* canvas = t->gameObject()->GetComponent<Canvas>()) found = canvas;
    return found;
}

RectTransform* Rect(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                    glm::vec2 size, glm::vec2 pivot) {
    return CreateRect(name, parent, anchor, pos, size, pivot);
}

RectTransform* Stretch(const std::string& name, Transform* parent, float inset) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Stretch();
    // The inset counts twice per axis, once for each edge: 10 units make the rect 20 narrower and
    // 20 lower than its parent.
    rt->sizeDelta = glm::vec2(-2.f * inset);
    return rt;
}

Image* Paint(RectTransform* rt, const glm::vec4& color, Sprite sprite, bool raycast) {
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->color = color;
    img->sprite = std::move(sprite);
    img->raycastTarget = raycast;
    return img;
}

Text* Write(RectTransform* rt, const std::string& text, float size, TextAnchor align,
            const glm::vec4& color, bool bold) {
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->color = color;
    t->bold = bold;
    return t;
}

Image* Icon(const std::string& name, Transform* parent, const std::string& icon, glm::vec2 anchor,
            glm::vec2 pos, float size, const glm::vec4& color) {
    Image* img = Paint(Rect(name, parent, anchor, pos, glm::vec2(size)), color, Sprite::Icon(icon));
    // Paint turns touches on by default, which would let the icon take them from the button
    // beneath.
    img->raycastTarget = false;
    return img;
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, float size,
            TextAnchor align, const glm::vec4& color, bool bold) {
    return Write(Stretch(name, parent), text, size, align, color, bold);
}

Text* LabelAt(const std::string& name, Transform* parent, const std::string& text, float size,
              glm::vec2 anchor, glm::vec2 pos, glm::vec2 box, TextAnchor align,
              const glm::vec4& color, bool bold) {
    return Write(Rect(name, parent, anchor, pos, box), text, size, align, color, bold);
}

Text* Caption(RectTransform* rt, const std::string& text, float size, TextAnchor align,
              const glm::vec4& color, bool bold) {
    Text* t = Write(rt, text, size, align, color, bold);
    t->raycastTarget = false;
    return t;
}

void DecorateButton(Button* b, glm::vec2 size, const glm::vec4& color, const std::string& label,
                    const std::string& icon, float fontSize) {
    Transform* t = b->transform();
    const bool hasIcon = !icon.empty();
    // The cap holds only for an icon beside a caption, from a height of about 131 up; an icon
    // alone keeps 55% of the height.
    const float iconSize = std::min(size.y * 0.55f, 72.f);
    // An exact comparison, so an amber that differs slightly from kAccent gets white ink.
    const glm::vec4 ink = color == kAccent ? kDark : kText;  // white on amber reads poorly
    if (hasIcon && label.empty()) {
        Icon("Icon", t, icon, glm::vec2(0.5f), glm::vec2(0.f), size.y * 0.55f, ink);
    } else if (hasIcon) {
        Icon("Icon", t, icon, {0.f, 0.5f}, {size.y * 0.55f, 0.f}, iconSize, ink);
        // For a 400 × 100 button the icon is 55 wide and centred at x = 55, the caption starts at
        // 106.5 and is 277.5 wide, ending 16 short of the right edge.
        auto* text = LabelAt("Label", t, label, fontSize, {0.f, 0.5f},
                             {size.y * 0.55f + iconSize * 0.5f + 24.f, 0.f},
                             {size.x - size.y * 0.55f - iconSize * 0.5f - 40.f, size.y},
                             TextAnchor::MiddleLeft, ink);
        // LabelAt centres the pivot; at the left edge, the x given above is where the caption
        // starts, not its middle.
        text->rectTransform()->pivot = {0.f, 0.5f};
    } else {
        Label("Label", t, label, fontSize, TextAnchor::MiddleCenter, ink);
    }
}

void MainButton(Button* b, bool back) {
    b->focusPriority = 1;
    // Assigned either way, so a call without `back` clears a cancel role set earlier.
    b->cancel = back;
}

using Korvex::UI::Anim;
using Korvex::UI::AnimationType;
using Korvex::UI::MoveDirection;

Anim FadeScale(AnimationType type, float from) {
    Anim a(type);
    a.fade.enabled = true;
    a.fade.duration = 0.25f;
    a.scale.enabled = true;
    a.scale.scale = glm::vec3(from);
    a.scale.duration = 0.3f;
    // OutBack overshoots the final size and settles back, giving the entrance a small bounce; the
    // exit just accelerates.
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

Canvas* ScreenCanvas(GameObject* go, int order, float matchWidthOrHeight) {
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = order;
    c->matchWidthOrHeight = matchWidthOrHeight;
    return c;
}

RectTransform* Card(Transform* parent, glm::vec2 size, const std::string& title,
                    const glm::vec4& band, bool closable) {
    RectTransform* card = Rect("Card", parent, glm::vec2(0.5f), glm::vec2(0.f), size);
    Paint(card, kCard, Sprite::RoundedRect(36.f));
    card->gameObject()->AddComponent<CardFit>();
    // The band loses 140 units of width and its centre moves left by 70, so its left margin stays
    // 30. The close button covers 30 to 140 units from the card's right edge, and the band ends at
    // 170.
    const float room = closable ? 140.f : 0.f;
    // The band covers 15 to 125 units below the card's top, so content must start lower than that.
    RectTransform* head = Rect("Title", card->transform(), {0.5f, 1.f}, {-room * 0.5f, -70.f},
                               {size.x - 60.f - room, 110.f});
    Paint(head, band, Sprite::RoundedRect(24.f))->raycastTarget = false;
    Label("Text", head->transform(), title, 64.f, TextAnchor::MiddleCenter, kDark);
    return card;
}

}  // namespace game::layout
