#pragma once
#include <glm/vec4.hpp>
#include <memory>

#include "platform/engine/object.h"

namespace Korvex::Core::Runtime::Process {

// What the fade processes drive: the RGBA colour (0..1) of a UI graphic or a sprite renderer.
// RefColorTarget below adapts any component with a colour to it.
class IColorTarget {
  public:
    virtual ~IColorTarget() = default;
    // False once the graphic's object is destroyed.
    virtual bool Exists() const = 0;
    virtual glm::vec4 GetColor() const = 0;
    virtual void SetColor(const glm::vec4& rgba) = 0;
};

// Drives a component G through a weak reference; G has a public `glm::vec4 color` (as the
// canvas graphics and the billboards do) or `color()` / `SetColor()`.
template <class G>
class RefColorTarget final : public IColorTarget {
  public:
    explicit RefColorTarget(G* graphic) : graphic_(graphic) {}
    bool Exists() const override { return bool(graphic_); }
    glm::vec4 GetColor() const override {
        if constexpr (requires(const G& g) { g.color(); })
            return graphic_->color();
        else
            return graphic_->color;
    }
    void SetColor(const glm::vec4& rgba) override {
        if constexpr (requires(G & g) { g.SetColor(rgba); })
            graphic_->SetColor(rgba);
        else
            graphic_->color = rgba;
    }

  private:
    platform::Ref<G> graphic_;
};

template <class G>
std::shared_ptr<IColorTarget> MakeColorTarget(G* graphic) {
    return std::make_shared<RefColorTarget<G>>(graphic);
}

}  // namespace Korvex::Core::Runtime::Process
