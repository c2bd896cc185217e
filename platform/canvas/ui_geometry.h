#pragma once
#include <algorithm>

#include "platform/canvas/graphic.h"

namespace platform::ui_geometry {

// Largest polygon the clipper handles; shapes stay well below it.
constexpr int kMaxPolygon = 160;

// Keeps the part of a convex polygon where dot(n, p) ≤ d (Sutherland–Hodgman, UVs
// interpolated). Returns the new vertex count.
inline int ClipHalfPlane(const UiPolyVertex* in, int count, glm::vec2 n, float d,
                         UiPolyVertex* out) {
    int k = 0;
    for (int i = 0; i < count; ++i) {
        const UiPolyVertex& a = in[i];
        const UiPolyVertex& b = in[(i + 1) % count];
        const float da = glm::dot(n, a.position) - d, db = glm::dot(n, b.position) - d;
        if (da <= 0.f && k < kMaxPolygon) out[k++] = a;
        if ((da < 0.f) != (db < 0.f) && da != 0.f && db != 0.f && k < kMaxPolygon) {
            const float t = da / (da - db);
            out[k++] = {glm::mix(a.position, b.position, t), glm::mix(a.uv, b.uv, t),
                        glm::mix(a.alpha, b.alpha, t)};
        }
    }
    return k;
}

// Clips in place against an axis-aligned rectangle.
inline int ClipRect(UiPolyVertex* poly, int count, glm::vec2 lo, glm::vec2 hi) {
    UiPolyVertex tmp[kMaxPolygon];
    count = ClipHalfPlane(poly, count, {-1.f, 0.f}, -lo.x, tmp);
    count = ClipHalfPlane(tmp, count, {1.f, 0.f}, hi.x, poly);
    count = ClipHalfPlane(poly, count, {0.f, -1.f}, -lo.y, tmp);
    count = ClipHalfPlane(tmp, count, {0.f, 1.f}, hi.y, poly);
    return count;
}

}  // namespace platform::ui_geometry
