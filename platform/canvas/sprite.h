#pragma once
#include <string>

namespace platform {

// A drawn sprite: shapes generated at draw time instead of bitmaps. Value type; a default
// sprite is a plain rectangle.
struct Sprite {
    enum class Shape { Rect, RoundedRect, Circle, Icon };
    Shape shape = Shape::Rect;
    float cornerRadius = 0.f;  // canvas units, RoundedRect; clamped to half the shorter side
    std::string icon;          // Icon: a name from IconNames(); unknown names draw magenta
    std::string name;          // what the game calls it (sprite collections)

    static Sprite RoundedRect(float radius, std::string name = {}) {
        return {Shape::RoundedRect, radius, {}, std::move(name)};
    }
    static Sprite Circle(std::string name = {}) {
        return {Shape::Circle, 0.f, {}, std::move(name)};
    }
    static Sprite Icon(std::string icon) { return {Shape::Icon, 0.f, icon, icon}; }
};

}  // namespace platform
