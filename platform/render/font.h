#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Where a block of text sits in its box.
enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// One glyph placed by Font::Layout: a quad in the caller's units (y up) and its atlas UVs.
struct GlyphQuad {
    glm::vec2 min, max;
    glm::vec2 uvMin, uvMax;
};

// How Font::Layout places text.
struct TextLayoutOptions {
    float size = 32.f;  // line height in the caller's units (pixels on the canvas)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;         // break lines at spaces to fit the box width
    float lineSpacing = 1.f;  // multiplier of the line height
};

// A TrueType face baked into the shared glyph atlas (regular and bold share one texture, so
// all UI text and shapes draw in one batch). Loaded from the font folder on first use, with or
// without GL. Process lifetime.
class Font {
  public:
    // The regular or bold face; null (logged once) when the font file cannot be read.
    static Font* Get(bool bold = false);
    // Folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf. Default: BP_ASSETS_DIR/fonts when
    // compiled in, else $BP_ASSETS_DIR/fonts, else assets/fonts next to the build tree.
    static void SetDirectory(std::string dir);
    static const std::string& Directory();

    // Width of the widest line of `text` at `size`, in the same units.
    float MeasureWidth(std::string_view text, float size) const;
    // Size of the laid-out block inside a box `boxWidth` wide (wrap when boxWidth > 0).
    glm::vec2 Measure(std::string_view text, float size, float boxWidth, bool wrap,
                      float lineSpacing = 1.f) const;
    // Places `text` inside the box [boxMin, boxMax] (y up); appends to `out` (cleared first).
    // Returns the size of the block. Text that overflows vertically is kept, not cut.
    glm::vec2 Layout(std::string_view text, glm::vec2 boxMin, glm::vec2 boxMax,
                     const TextLayoutOptions& options, std::vector<GlyphQuad>& out) const;

    // The atlas both faces live in: one byte of coverage per texel.
    static const uint8_t* AtlasPixels();
    static int AtlasSize();
    // Bumped when the atlas changes (the renderer re-uploads).
    static uint32_t AtlasVersion();
    // A UV inside a fully covered texel block, for solid shapes drawn with the same texture.
    static glm::vec2 WhiteUv();
    // True when a filtered read at `uv` lies wholly inside that block (coverage 1, so the read
    // can be skipped).
    static bool InSolidBlock(glm::vec2 uv);

    struct Glyph {
        float x0, y0, x1, y1;  // box relative to the pen on the baseline, y up, at bake size
        float advance;
        glm::vec2 uvMin, uvMax;
    };
    // Baked glyph of a code point; a box glyph for code points the face lacks.
    const Glyph& GlyphOf(uint32_t codepoint) const;
    float bakeSize() const { return bakeSize_; }
    float ascent() const { return ascent_; }    // at bake size
    float descent() const { return descent_; }  // negative, at bake size

  private:
    friend struct FontAtlasBuilder;
    std::vector<Glyph> glyphs_;
    std::vector<uint32_t> codepoints_;  // sorted, parallel to glyphs_
    Glyph missing_{};
    float bakeSize_ = 48.f;
    float ascent_ = 0.f, descent_ = 0.f, lineGap_ = 0.f;
};

// Decodes one UTF-8 code point at `i` and advances it; malformed bytes give U+FFFD.
uint32_t DecodeUtf8(std::string_view s, size_t& i);

}  // namespace platform
