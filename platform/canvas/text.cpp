/*
 * Measures a label and turns it into textured quads, using the font that `bold` selects at each
 * call. Without a font the sizes are 0 and nothing is drawn.
 */
#include "platform/canvas/text.h"

#include "platform/engine/game_object.h"

namespace platform {

float Text::preferredWidth() const {
    const Font* f = Font::Get(bold);
    return f ? f->MeasureWidth(text, fontSize) : 0.f;
}

float Text::preferredHeight() const {
    const Font* f = Font::Get(bold);
    if (!f) return 0.f;
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width : 0.f;
    return f->Measure(text, fontSize, width, wrap, lineSpacing).y;
}

void Text::Populate(const UiRect& r, UiMeshSink& sink) const {
    const Font* f = Font::Get(bold);
    if (!f || text.empty()) return;
    TextLayoutOptions o;
    o.size = fontSize;
    o.alignment = alignment;
    o.wrap = wrap;
    o.lineSpacing = lineSpacing;
    // glyphs_ is scratch space changed inside a const method, so one Text must not be populated
    // from two threads at once.
    f->Layout(text, r.min(), r.max(), o, glyphs_);
    for (const GlyphQuad& q : glyphs_) {
        // The quad's min.y edge takes uvMax.y: v runs opposite to y.
        const UiPolyVertex v[4] = {{q.min, {q.uvMin.x, q.uvMax.y}},
                                   {{q.min.x, q.max.y}, q.uvMin},
                                   {q.max, {q.uvMax.x, q.uvMin.y}},
                                   {{q.max.x, q.min.y}, q.uvMax}};
        sink.AddPolygon(v, 4, color);
    }
}

}  // namespace platform
