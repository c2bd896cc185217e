#include "game/screens/layout_kit.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/render/screen.h"

namespace game::layout {

using namespace platform;

float ThumbUnits(const Canvas& canvas) {
    constexpr float kThumbMm = 9.f;
    const float dpi = Screen::dpi();
    const float scale = canvas.scaleFactor();
    return dpi > 0.f && scale > 0.f ? kThumbMm / 25.4f * dpi / scale : 0.f;
}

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
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

RectTransform* Stretch(const std::string& name, Transform* parent, float inset) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Stretch();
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

}  // namespace game::layout
