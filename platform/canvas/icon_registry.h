#pragma once
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An icon's drawing: convex polygons in a unit square, y up. `Image` draws it square and
// centred in its rect, through the same fill clipping as the other shapes.
using IconPolygon = std::vector<glm::vec2>;
using IconDrawing = std::vector<IconPolygon>;

// The drawings behind Sprite::Icon, by name. The game registers its own at start-up; the
// canvas itself brings only "close" (the ad stand-in's button needs it before any game).
// Drawings are content of the process, not state of one world, so they outlive engines.
// Registering a name again replaces its drawing; register before the first frame draws it.
void RegisterIcon(std::string name, IconDrawing drawing);
// Null for a name nobody registered.
const IconDrawing* FindIcon(std::string_view name);
// Every registered name, in alphabetical order.
const std::vector<const char*>& IconNames();

// The pieces icons are built from.
namespace icon_shapes {
IconPolygon Box(float x0, float y0, float x1, float y1);
IconPolygon Disc(glm::vec2 centre, float radius, int sides = 20);
// A bar of thickness `t` from a to b.
IconPolygon Bar(glm::vec2 a, glm::vec2 b, float t);
}  // namespace icon_shapes

}  // namespace platform
