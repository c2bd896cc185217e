#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/sprite.h"
#include "platform/canvas/text.h"
#include "platform/engine/object.h"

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

}  // namespace game::layout
