#pragma once
#include <string>
#include <vector>

#include "platform/canvas/graphic.h"
#include "platform/render/font.h"

namespace platform {

// A label drawn with the shipped font. Size is the line height in canvas units; lines wrap at
// spaces to the rect's width unless wrapping is off; text that runs past the bottom still shows.
class Text : public Graphic {
  public:
    std::string text;
    float fontSize = 36.f;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bold = false;
    float lineSpacing = 1.f;

    Text() { raycastTarget = false; }
    // Size the text needs at its rect's width (width of the unwrapped text when not wrapping).
    float preferredWidth() const;
    float preferredHeight() const;

    void Populate(const UiRect& rect, UiMeshSink& sink) const override;

  private:
    mutable std::vector<GlyphQuad> glyphs_;  // reused between frames
};

}  // namespace platform
