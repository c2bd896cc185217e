#pragma once
#include <string>

namespace platform {

// A drawn sprite: shapes generated at draw time instead of bitmaps. Value type; a default
// sprite is a plain rectangle.
struct Sprite {
    // Frame: only the rect's border, `cornerRadius` deep, fading out toward the middle (a hit
    // overlay that leaves the middle of the view clear and costs a fraction of a full-screen
    // layer).
    enum class Shape { Rect, RoundedRect, Circle, Icon, Frame };
    Shape shape = Shape::Rect;
    // Canvas units: RoundedRect's corners, Frame's depth; clamped to half the shorter side.
    float cornerRadius = 0.f;
    std::string icon;  // Icon: a name from IconNames(); unknown names draw magenta
    std::string name;  // what the game calls it (sprite collections)

    static Sprite RoundedRect(float radius, std::string name = {}) {
        return {Shape::RoundedRect, radius, {}, std::move(name)};
    }
    static Sprite Circle(std::string name = {}) {
        return {Shape::Circle, 0.f, {}, std::move(name)};
    }
    static Sprite Icon(std::string icon) { return {Shape::Icon, 0.f, icon, icon}; }
    static Sprite Frame(float depth, std::string name = {}) {
        return {Shape::Frame, depth, {}, std::move(name)};
    }
};

}  // namespace platform
