#include <emscripten.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/canvas/canvas_system.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "platform/render/screen.h"

// What the page's browser tests read of the canvas: where a control is, whether a finger there
// would reach it, and what a text shows. The tests then touch it as a player would.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bp_web_probe(const char* name) {
    static std::string out;
    nlohmann::json found = nlohmann::json::array();
    platform::Engine* engine = platform::Engine::Current();
    platform::CanvasSystem* canvas = platform::CanvasSystem::Current();
    if (engine) {
        engine->ForEachObject([&](platform::GameObject* go) {
            if (go->name() != name || !go->activeInHierarchy()) return;
            auto* rt = go->GetComponent<platform::RectTransform>();
            if (!rt) return;
            glm::vec3 c[4];
            rt->GetWorldCorners(c);
            const glm::vec2 centre = glm::vec2(c[0] + c[2]) * 0.5f;
            const platform::GameObject* top = canvas ? canvas->RaycastTop(centre) : nullptr;
            std::string path = go->name();
            for (platform::Transform* p = go->transform()->parent(); p; p = p->parent())
                path = p->gameObject()->name() + "/" + path;
            nlohmann::json item = {
                {"path", path},
                // Drawable pixels from the top-left, as fingers are given.
                {"x", centre.x},
                {"y", float(platform::Screen::height()) - centre.y},
                {"w", std::fabs(c[2].x - c[0].x)},
                {"h", std::fabs(c[2].y - c[0].y)},
                {"reachable", top && top->transform()->IsChildOf(go->transform())},
            };
            if (auto* text = go->GetComponent<platform::Text>()) item["text"] = text->text;
            found.push_back(std::move(item));
        });
    }
    out = nlohmann::json{{"screen", {platform::Screen::width(), platform::Screen::height()}},
                         {"found", found}}
              .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return out.c_str();
}
