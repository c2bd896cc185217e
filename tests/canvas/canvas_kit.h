#pragma once
// Small canvases for tests: one canvas unit to one pixel on a 1280 × 720 screen.
#include <glm/glm.hpp>

#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/game_object.h"

namespace canvas_kit {

inline platform::Canvas* MakeCanvas(const char* name, int sortingOrder = 0) {
    platform::GameObject* go = platform::GameObject::Create(name);
    go->AddComponent<platform::RectTransform>();
    auto* c = go->AddComponent<platform::Canvas>();
    c->referenceResolution = {1280.f, 720.f};
    c->sortingOrder = sortingOrder;
    return c;
}

// A child rect with its pivot at the lower-left, placed at `pos` from the parent's lower-left.
inline platform::RectTransform* Node(const char* name, platform::Transform* parent, glm::vec2 pos,
                                     glm::vec2 size) {
    return platform::CreateRect(name, parent, glm::vec2(0.f), pos, size);
}

// A button with an image (it takes pointers) that counts its clicks in `*clicks`.
inline platform::Button* MakeButton(const char* name, platform::Transform* parent, glm::vec2 pos,
                                    glm::vec2 size, int* clicks) {
    platform::RectTransform* rt = Node(name, parent, pos, size);
    rt->gameObject()->AddComponent<platform::Image>();
    auto* b = rt->gameObject()->AddComponent<platform::Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
}

}  // namespace canvas_kit
