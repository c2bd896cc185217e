/*
 * Bakes a regular and a bold face into one shared single-channel atlas with stb_truetype, then
 * measures UTF-8 text and lays it out as textured quads. A face is loaded when first asked for and
 * the outcome is kept, failure included, so the font folder has to be set before that. Measuring
 * and layout share one line breaker and therefore agree on where lines end. Each face loaded
 * raises the atlas version, which lets a holder of copied pixels notice that they are out of date.
 */
#include "platform/render/font.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/engine/log.h"

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_rect_pack.h>
#pragma GCC diagnostic pop
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace platform {

namespace {

constexpr int kAtlasSize = 1024;
constexpr int kWhiteRows = 8;  // a solid block above the glyphs for untextured shapes
// Pixel height at which glyphs and metrics are stored. Layout multiplies by size / 48, so text of
// size 24 uses half of each value.
constexpr float kBakeSize = 48.f;

// A folder fixed at build time wins over the environment variable, which wins over the search
// upwards from the executable; a relative path is the last resort.
std::string DefaultDirectory() {
#ifdef BP_ASSETS_DIR
    return std::string(BP_ASSETS_DIR) + "/fonts";
#else
    if (const char* env = std::getenv("BP_ASSETS_DIR")) return std::string(env) + "/fonts";
    // Build trees live in the repository: <repo>/<build>/bin/<exe>.
    std::error_code ec;
    // Passing ec keeps a failure from throwing; the loop is then skipped.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Stopping at the root matters because the root's parent is the root itself, and the walk
    // would never end.
    for (auto dir = exe.parent_path(); !ec && !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path())
        if (std::filesystem::exists(dir / "assets/fonts/DejaVuSans.ttf"))
            return (dir / "assets/fonts").string();
    return "assets/fonts";
#endif
}

std::string& DirectoryRef() {
    // The default is worked out once, on the first call; SetDirectory then overwrites it through
    // the returned reference.
    static std::string dir = DefaultDirectory();
    return dir;
}

// The list must stay in ascending order, because glyphs are stored in this order and GlyphOf finds
// them by binary search. The control codes 127 to 159 are left out.
std::vector<uint32_t> BakedCodepoints() {
    std::vector<uint32_t> cps;
    for (uint32_t c = 32; c < 127; ++c) cps.push_back(c);
    for (uint32_t c = 160; c < 256; ++c) cps.push_back(c);
    for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u,
                       0x20ACu, 0x2190u, 0x2191u, 0x2192u, 0x2193u, 0x2605u, 0x2713u, 0xFFFDu})
        cps.push_back(c);
    return cps;
}

}  // namespace

// Bakes both faces into one atlas on first use.
struct FontAtlasBuilder {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(size_t(kAtlasSize) * kAtlasSize, 0);
    std::unique_ptr<Font> faces[2];
    // Set before loading starts, so a face that failed is not read and logged again on each
    // request.
    bool tried[2] = {false, false};
    uint32_t version = 1;
    stbtt_pack_context pack{};
    bool packing = false;

    FontAtlasBuilder() {
        // Fills texels 0 to 5 on both axes. Rows 6 and 7 stay empty, so filtering at a glyph's
        // edge does not pick up white.
        for (int y = 0; y < kWhiteRows - 2; ++y)
            for (int x = 0; x < kWhiteRows - 2; ++x)
                pixels[size_t(y) * kAtlasSize + size_t(x)] = 255;
        // The packer is given the area from row 8 down, so its y values are 8 less than the atlas
        // rows. It holds on to this pointer, so pixels must not be resized while packing goes on.
        packing = stbtt_PackBegin(&pack, pixels.data() + size_t(kWhiteRows) * kAtlasSize,
                                  kAtlasSize, kAtlasSize - kWhiteRows, kAtlasSize, 1, nullptr) != 0;
    }
    ~FontAtlasBuilder() {
        // Only a successful begin has working memory to release.
        if (packing) stbtt_PackEnd(&pack);
    }

    // Returns null when the face cannot be loaded. Otherwise the builder keeps ownership and the
    // pointer stays the same for later calls.
    Font* Get(bool bold) {
        const int i = bold ? 1 : 0;
        if (tried[i]) return faces[i].get();
        tried[i] = true;
        const std::string path =
            DirectoryRef() + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first iterator matter: without them this line would
        // declare a function.
        std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
        // stb_truetype keeps pointing into data, so info is usable only while data lives. Both end
        // with this call; the font keeps just the baked glyphs and metrics.
        stbtt_fontinfo info;
        if (data.empty() || !packing || !stbtt_InitFont(&info, data.data(), 0)) {
            Log::Error("Font: cannot read " + path +
                       " (set the font folder with Font::SetDirectory)");
            return nullptr;
        }
        auto font = std::make_unique<Font>();
        font->bakeSize_ = kBakeSize;
        const std::vector<uint32_t> cps = BakedCodepoints();
        std::vector<int> cpInts(cps.begin(), cps.end());
        std::vector<stbtt_packedchar> packed(cps.size());
        stbtt_pack_range range{};
        range.font_size = kBakeSize;
        range.array_of_unicode_codepoints = cpInts.data();
        range.num_chars = int(cps.size());
        range.chardata_for_range = packed.data();
        // Code points the face lacks are left out instead of each being packed as the face's own
        // missing glyph; their entries in packed stay zero, which the loop below tests.
        stbtt_PackSetSkipMissingCodepoints(&pack, 1);
        if (!stbtt_PackFontRanges(&pack, data.data(), 0, &range, 1))
            Log::Warning("Font: some glyphs of " + path + " did not fit the atlas");
        // The same pixel height as the packing, so the line metrics match the glyph sizes.
        const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
        int ascent, descent, gap;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        font->ascent_ = float(ascent) * scale;
        font->descent_ = float(descent) * scale;
        font->lineGap_ = float(gap) * scale;
        const float inv = 1.f / float(kAtlasSize);
        for (size_t k = 0; k < cps.size(); ++k) {
            const stbtt_packedchar& p = packed[k];
            if (p.x1 == 0 && p.xadvance == 0 && cps[k] != 32) continue;  // missing from the face
            Font::Glyph g;
            g.x0 = p.xoff;
            g.x1 = p.xoff2;
            // The packer's y grows downwards and layout's grows upwards, so the values are negated
            // and swapped: yoff -30 and yoff2 2 become y0 -2 and y1 30.
            g.y0 = -p.yoff2;
            g.y1 = -p.yoff;
            g.advance = p.xadvance;
            // Adding kWhiteRows turns packer rows back into atlas rows: a glyph at packer row 0
            // starts at 8 / 1024.
            g.uvMin = {float(p.x0) * inv, float(p.y0 + kWhiteRows) * inv};
            g.uvMax = {float(p.x1) * inv, float(p.y1 + kWhiteRows) * inv};
            // Both lists grow together, so an index found in one is valid in the other.
            font->codepoints_.push_back(cps[k]);
            font->glyphs_.push_back(g);
        }
        // A hollow-looking box stands in for missing glyphs: the replacement glyph if baked.
        auto it = std::find(font->codepoints_.begin(), font->codepoints_.end(), 0xFFFDu);
        // Without a baked replacement glyph, missing_ stays as it was constructed.
        if (it != font->codepoints_.end())
            font->missing_ = font->glyphs_[size_t(it - font->codepoints_.begin())];
        ++version;
        faces[i] = std::move(font);
        return faces[i].get();
    }
};

static FontAtlasBuilder& Atlas() {
    static FontAtlasBuilder atlas;
    return atlas;
}

Font* Font::Get(bool bold) {
    return Atlas().Get(bold);
}
void Font::SetDirectory(std::string dir) {
    // Has no effect on a face already requested, whether its load worked or not.
    DirectoryRef() = std::move(dir);
}
const std::string& Font::Directory() {
    return DirectoryRef();
}
const uint8_t* Font::AtlasPixels() {
    // The buffer is never reallocated, so the address holds, but loading the other face later
    // changes its contents.
    return Atlas().pixels.data();
}
int Font::AtlasSize() {
    return kAtlasSize;
}
uint32_t Font::AtlasVersion() {
    return Atlas().version;
}
glm::vec2 Font::WhiteUv() {
    // The centre of texel 2, well inside the solid block, so the neighbours a bilinear read blends
    // in are white too.
    return glm::vec2(2.5f / float(kAtlasSize));
}
bool Font::InSolidBlock(glm::vec2 uv) {
    // The block's texels are 0 .. kWhiteRows - 3 on both axes; a bilinear read stays inside up to
    // half a texel before its last centre, and reads below 0 clamp to the edge.
    const float edge = (float(kWhiteRows - 2) - 0.5f) / float(kAtlasSize);
    // The edge works out as 5.5 / 1024, the centre of texel 5, which is the last solid one.
    return uv.x <= edge && uv.y <= edge;
}

const Font::Glyph& Font::GlyphOf(uint32_t cp) const {
    // lower_bound gives the first code point not below cp, so equality must still be checked; an
    // absent one gets the missing glyph.
    auto it = std::lower_bound(codepoints_.begin(), codepoints_.end(), cp);
    if (it != codepoints_.end() && *it == cp) return glyphs_[size_t(it - codepoints_.begin())];
    return missing_;
}

// Decodes the code point at i and moves i past it. Needs i below s.size(). Malformed input gives
// U+FFFD, and i moves on by at least one byte, so a loop over a text comes to an end.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto b = [&](size_t k) { return uint8_t(s[k]); };
    const uint8_t c = b(i);
    // The lead byte's top bits tell how many bytes follow: 110 one, 1110 two, 11110 three. A stray
    // continuation byte gives -1.
    const int extra = c < 0x80         ? 0
                      : (c >> 5) == 6  ? 1
                      : (c >> 4) == 14 ? 2
                      : (c >> 3) == 30 ? 3
                                       : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    // Also catches a sequence cut off by the end of the text, before any byte past it is read.
    if (extra < 0 || i + size_t(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
    // three further bytes.
    uint32_t cp = uint32_t(c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        if ((b(i + size_t(k)) & 0xC0) != 0x80) {
            // Skips the lead byte alone, so the byte that broke the sequence is decoded afresh and
            // a valid character there is not lost.
            ++i;
            return 0xFFFD;
        }
        // Each further byte adds six bits. For E2 82 AC, cp goes 0x2, 0x82, 0x20AC, the euro sign.
        cp = (cp << 6) | (b(i + size_t(k)) & 0x3F);
    }
    i += size_t(extra) + 1;
    return cp;
}

namespace {

// One laid-out line: a byte range of the text and its width.
struct Line {
    // Offsets into the whole text, with end excluded; the newline or space a line broke at belongs
    // to neither line.
    size_t begin, end;
    float width;
};

// Breaks text into lines at newlines and, when wrapping, at the last space that fits.
template <class Out>
void BreakLines(const Font& f, std::string_view text, float scale, float maxWidth, bool wrap,
                Out&& emit) {
    size_t lineStart = 0, i = 0, lastSpace = std::string_view::npos;
    float width = 0.f, widthAtSpace = 0.f;
    while (i < text.size()) {
        // Decoding moves i on, so the character's own start is kept for a break in front of it.
        const size_t at = i;
        const uint32_t cp = DecodeUtf8(text, i);
        if (cp == '\n') {
            emit(Line{lineStart, at, width});
            lineStart = i;
            width = 0.f;
            lastSpace = std::string_view::npos;
            continue;
        }
        const float adv = f.GlyphOf(cp).advance * scale;
        if (cp == ' ') {
            lastSpace = at;
            // Taken before the space's advance is added, so a line broken here does not count it
            // when aligned.
            widthAtSpace = width;
        }
        // The 0.01 absorbs rounding, so text fits a box of its own measured width. Requiring at >
        // lineStart puts at least one character on a line; otherwise a box narrower than a glyph
        // would loop forever. Spaces may run past the edge without causing a break.
        if (wrap && maxWidth > 0.f && width + adv > maxWidth + 0.01f && at > lineStart &&
            cp != ' ') {
            // Goes back to just after the space and measures the word again on the new line. With
            // advances of 10 and a width of 40, "ab cd" overflows at d: bytes 0 to 2 go out with
            // width 20, and scanning resumes at c.
            if (lastSpace != std::string_view::npos) {
                emit(Line{lineStart, lastSpace, widthAtSpace});
                lineStart = lastSpace + 1;
                i = lineStart;
            } else {
                // A word longer than the box is split in front of the character that did not fit.
                emit(Line{lineStart, at, width});
                lineStart = at;
                i = at;
            }
            width = 0.f;
            lastSpace = std::string_view::npos;
            continue;
        }
        width += adv;
    }
    // Runs for empty text and after a final newline too, so there is always at least one line.
    emit(Line{lineStart, text.size(), width});
}

}  // namespace

float Font::MeasureWidth(std::string_view text, float size) const {
    return Measure(text, size, 0.f, false).x;
}

glm::vec2 Font::Measure(std::string_view text, float size, float boxWidth, bool wrap,
                        float lineSpacing) const {
    const float scale = size / bakeSize_;
    float w = 0.f;
    int lines = 0;
    BreakLines(*this, text, scale, boxWidth, wrap, [&](const Line& l) {
        w = std::max(w, l.width);
        ++lines;
    });
    // The first line counts as size and each further one as size * lineSpacing: three lines of
    // size 20 at spacing 1.5 are 80 high.
    return {w, size * (1.f + float(lines - 1) * lineSpacing)};
}

glm::vec2 Font::Layout(std::string_view text, glm::vec2 boxMin, glm::vec2 boxMax,
                       const TextLayoutOptions& o, std::vector<GlyphQuad>& out) const {
    out.clear();
    const float scale = o.size / bakeSize_;
    // Measured ahead of placing anything, because middle and bottom alignment need the height of
    // the whole block.
    const glm::vec2 block = Measure(text, o.size, boxMax.x - boxMin.x, o.wrap, o.lineSpacing);
    const int a = int(o.alignment);
    // Alignment values run row by row, three columns each: 5 gives column 2 and row 1, so right
    // and middle.
    const int col = a % 3, row = a / 3;
    // With y growing upwards, a block 40 high centred in a box from 0 to 100 has its top at 70 and
    // its bottom at 30.
    float top = row == 0   ? boxMax.y
                : row == 1 ? (boxMin.y + boxMax.y + block.y) * 0.5f
                           : boxMin.y + block.y;
    float baseline = top - ascent_ * scale;
    BreakLines(*this, text, scale, boxMax.x - boxMin.x, o.wrap, [&](const Line& l) {
        float x = col == 0   ? boxMin.x
                  : col == 1 ? (boxMin.x + boxMax.x - l.width) * 0.5f
                             : boxMax.x - l.width;
        for (size_t i = l.begin; i < l.end;) {
            const uint32_t cp = DecodeUtf8(text, i);
            const Glyph& g = GlyphOf(cp);
            // Glyphs without area yield no quad, but their advance below still moves the pen.
            if (g.x1 > g.x0 && cp != ' ')
                out.push_back({{x + g.x0 * scale, baseline + g.y0 * scale},
                               {x + g.x1 * scale, baseline + g.y1 * scale},
                               g.uvMin,
                               g.uvMax});
            x += g.advance * scale;
        }
        baseline -= o.size * o.lineSpacing;
    });
    return block;
}

}  // namespace platform
