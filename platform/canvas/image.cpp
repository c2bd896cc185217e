#include "platform/canvas/image.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "platform/canvas/ui_geometry.h"
#include "platform/engine/log.h"
#include "platform/render/font.h"

namespace platform {

using ui_geometry::kMaxPolygon;

namespace {

using Poly = IconPolygon;

// The sprite's shape for `r` as convex pieces in `out` (the first `count` entries are used; the
// vectors are kept between frames so a steady frame allocates nothing). Curves are cut into
// wedges around their centres: long thin slivers cost software rasterizers dearly.
struct Pieces {
    std::vector<Poly> polys;
    size_t count = 0;
    Poly& Next() {
        if (count == polys.size()) polys.emplace_back();
        Poly& p = polys[count++];
        p.clear();
        return p;
    }
};

void Wedges(Pieces& out, glm::vec2 c, glm::vec2 radius, float from, float to, int steps) {
    for (int w = 0; w < steps; w += 4) {
        Poly& p = out.Next();
        p.push_back(c);
        for (int i = w; i <= std::min(w + 4, steps); ++i) {
            const float a = from + (to - from) * float(i) / float(steps);
            p.push_back(c + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
}

void Rect(Pieces& out, float x0, float y0, float x1, float y1) {
    if (x1 <= x0 || y1 <= y0) return;
    Poly& p = out.Next();
    p.insert(p.end(), {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}});
}

// Chords for an arc of `angle` radians whose radius covers `pixels` on screen: enough that no
// chord strays more than three quarters of a pixel from the curve, which cannot be told from
// the stair of the edge itself. Large circles keep the finest tessellation; small ones and
// tight corners use far fewer triangles, each of which a software rasterizer has to set up.
int ArcSteps(float angle, float pixels, int most) {
    constexpr float kTolerance = 0.75f;
    if (!(pixels > kTolerance)) return 1;
    const float chord = 2.f * std::acos(1.f - kTolerance / pixels);
    return std::clamp(int(std::ceil(angle / chord)), 1, most);
}

void ShapePieces(const Sprite& s, const UiRect& r, float pixelsPerUnit, Pieces& out) {
    out.count = 0;
    if (s.shape == Sprite::Shape::Circle) {
        const glm::vec2 radius(r.width * 0.5f, r.height * 0.5f);
        const int steps = std::max(
            ArcSteps(glm::two_pi<float>(), std::max(radius.x, radius.y) * pixelsPerUnit, 48), 8);
        Wedges(out, r.center(), radius, 0.f, glm::two_pi<float>(), steps);
        return;
    }
    const float rad = std::min({s.shape == Sprite::Shape::RoundedRect ? s.cornerRadius : 0.f,
                                r.width * 0.5f, r.height * 0.5f});
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    if (rad <= 0.f) {
        Rect(out, x0, y0, x1, y1);
        return;
    }
    Rect(out, x0, y0 + rad, x1, y1 - rad);
    Rect(out, x0 + rad, y1 - rad, x1 - rad, y1);
    Rect(out, x0 + rad, y0, x1 - rad, y0 + rad);
    const float q = glm::half_pi<float>();
    const int steps = ArcSteps(q, rad * pixelsPerUnit, 8);
    Wedges(out, {x1 - rad, y1 - rad}, glm::vec2(rad), 0.f, q, steps);
    Wedges(out, {x0 + rad, y1 - rad}, glm::vec2(rad), q, 2.f * q, steps);
    Wedges(out, {x0 + rad, y0 + rad}, glm::vec2(rad), 2.f * q, 3.f * q, steps);
    Wedges(out, {x1 - rad, y0 + rad}, glm::vec2(rad), 3.f * q, 4.f * q, steps);
}

// Emits a convex polygon, clipped to the filled share of `r`.
void EmitFilled(const Image& img, const UiRect& r, const Poly& poly, UiMeshSink& sink,
                const glm::vec4& color) {
    if (poly.size() < 3) return;
    const glm::vec2 white = Font::WhiteUv();
    UiPolyVertex a[kMaxPolygon], b[kMaxPolygon];
    int n = 0;
    for (const glm::vec2& p : poly)
        if (n < kMaxPolygon) a[n++] = {p, white};
    const float f = img.fillAmount();
    if (img.type != Image::Type::Filled || f >= 1.f) {
        sink.AddPolygon(a, n, color);
        return;
    }
    if (f <= 0.f) return;
    using ui_geometry::ClipHalfPlane;
    switch (img.fillMethod) {
        case Image::FillMethod::Horizontal:
            n = img.fillOrigin == 1
                    ? ClipHalfPlane(a, n, {-1.f, 0.f}, -(r.x + r.width * (1.f - f)), b)
                    : ClipHalfPlane(a, n, {1.f, 0.f}, r.x + r.width * f, b);
            if (n >= 3) sink.AddPolygon(b, n, color);
            return;
        case Image::FillMethod::Vertical:
            n = img.fillOrigin == 1
                    ? ClipHalfPlane(a, n, {0.f, -1.f}, -(r.y + r.height * (1.f - f)), b)
                    : ClipHalfPlane(a, n, {0.f, 1.f}, r.y + r.height * f, b);
            if (n >= 3) sink.AddPolygon(b, n, color);
            return;
        case Image::FillMethod::Radial360: {
            // Origins: bottom, right, top, left; clockwise sweeps to decreasing angles.
            static constexpr float kStart[4] = {-90.f, 0.f, 90.f, 180.f};
            const float start = glm::radians(kStart[std::clamp(img.fillOrigin, 0, 3)]);
            const float sweep = glm::two_pi<float>() * f;
            const float lo = img.fillClockwise ? start - sweep : start;
            const glm::vec2 c = r.center();
            const int wedges = int(std::ceil(sweep / glm::half_pi<float>() - 1e-4f));
            for (int w = 0; w < wedges; ++w) {
                const float a0 = lo + sweep * float(w) / float(wedges);
                const float a1 = lo + sweep * float(w + 1) / float(wedges);
                // Left of the ray at a0 and right of the ray at a1, both through the centre.
                const glm::vec2 n0(std::sin(a0), -std::cos(a0)), n1(-std::sin(a1), std::cos(a1));
                UiPolyVertex tmp[kMaxPolygon];
                int k = ClipHalfPlane(a, n, n0, glm::dot(n0, c), tmp);
                k = ClipHalfPlane(tmp, k, n1, glm::dot(n1, c), b);
                if (k >= 3) sink.AddPolygon(b, k, color);
            }
            return;
        }
    }
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.f, 1.f);
}

void Image::Populate(const UiRect& r, UiMeshSink& sink) const {
    thread_local Pieces pieces;
    thread_local Poly poly;
    const auto emitShape = [&](const Sprite& shape, const glm::vec4& c) {
        ShapePieces(shape, r, sink.PixelsPerUnit(), pieces);
        for (size_t i = 0; i < pieces.count; ++i) EmitFilled(*this, r, pieces.polys[i], sink, c);
    };
    if (sprite.shape == Sprite::Shape::Frame) {
        // Four sides mitred at the corners, so none overlaps, each full at the edge and clear
        // at its inner side.
        const float depth = std::min({sprite.cornerRadius, r.width * 0.5f, r.height * 0.5f});
        if (depth <= 0.f) return;
        const glm::vec2 white = Font::WhiteUv();
        const glm::vec2 o0(r.x, r.y), o1(r.x + r.width, r.y + r.height);
        const glm::vec2 i0 = o0 + depth, i1 = o1 - depth;
        const glm::vec2 sides[4][4] = {{o0, {o1.x, o0.y}, {i1.x, i0.y}, i0},
                                       {{o1.x, o0.y}, o1, i1, {i1.x, i0.y}},
                                       {o1, {o0.x, o1.y}, {i0.x, i1.y}, i1},
                                       {{o0.x, o1.y}, o0, i0, {i0.x, i1.y}}};
        for (const auto& side : sides) {
            const UiPolyVertex quad[4] = {{side[0], white, 1.f},
                                          {side[1], white, 1.f},
                                          {side[2], white, 0.f},
                                          {side[3], white, 0.f}};
            sink.AddPolygon(quad, 4, color);
        }
        return;
    }
    if (sprite.shape != Sprite::Shape::Icon) {
        emitShape(sprite, color);
        return;
    }
    const IconDrawing* drawing = FindIcon(sprite.icon);
    if (!drawing) {
        static std::string warned;
        if (warned != sprite.icon) {
            warned = sprite.icon;
            Log::Warning("Image: no icon called \"" + sprite.icon + "\"; drawing magenta");
        }
        emitShape(Sprite{}, {1.f, 0.f, 1.f, color.w});
        return;
    }
    // Icons keep their square shape, centred in the rect.
    const float side = std::min(r.width, r.height);
    const glm::vec2 origin = r.center() - glm::vec2(side * 0.5f);
    for (const Poly& unit : *drawing) {
        poly.clear();
        for (const glm::vec2& p : unit) poly.push_back(origin + p * side);
        EmitFilled(*this, r, poly, sink, color);
    }
}

}  // namespace platform
