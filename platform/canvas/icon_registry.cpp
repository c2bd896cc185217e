/*
 * Keeps one process-wide table of named icon drawings and builds the convex polygons they are made
 * of. Registration, lookup and the name list share a registry that is created on first use with
 * its built-in drawing already in it. Nothing here locks, so registering must not overlap with
 * reads on another thread.
 */
#include "platform/canvas/icon_registry.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <map>

namespace platform {
namespace {

struct Registry {
    std::map<std::string, IconDrawing, std::less<>> drawings;
    std::vector<const char*> names;  // point into the map's keys, which never move

    Registry() {
        using icon_shapes::Bar;
        Add("close", {Bar({0.15f, 0.15f}, {0.85f, 0.85f}, 0.16f),
                      Bar({0.15f, 0.85f}, {0.85f, 0.15f}, 0.16f)});
    }
    void Add(std::string name, IconDrawing drawing) {
        drawings.insert_or_assign(std::move(name), std::move(drawing));
        // Rebuilt from the sorted map, so the list stays alphabetical and a replaced name appears
        // once.
        names.clear();
        for (const auto& [n, d] : drawings) names.push_back(n.c_str());
    }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void RegisterIcon(std::string name, IconDrawing drawing) {
    TheRegistry().Add(std::move(name), std::move(drawing));
}

const IconDrawing* FindIcon(std::string_view name) {
    const auto& drawings = TheRegistry().drawings;
    const auto it = drawings.find(name);
    return it == drawings.end() ? nullptr : &it->second;
}

const std::vector<const char*>& IconNames() {
    return TheRegistry().names;
}

namespace icon_shapes {

IconPolygon Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

IconPolygon Disc(glm::vec2 c, float r, int n) {
    IconPolygon p;
    for (int i = 0; i < n; ++i) {
        const float a = glm::two_pi<float>() * float(i) / float(n);
        p.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return p;
}

// `n` is half the thickness at right angles to the bar: (0,0) to (1,0) with t 0.2 gives n = (0,
// 0.1). The ends must differ, since a zero length cannot be normalized.
IconPolygon Bar(glm::vec2 a, glm::vec2 b, float t) {
    const glm::vec2 d = glm::normalize(b - a), n(-d.y * t * 0.5f, d.x * t * 0.5f);
    return {a - n, a + n, b + n, b - n};
}

}  // namespace icon_shapes
}  // namespace platform
