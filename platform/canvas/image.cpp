#include "platform/canvas/image.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <map>
#include <string>

#include "platform/canvas/ui_geometry.h"
#include "platform/engine/log.h"
#include "platform/render/font.h"

namespace platform {

using ui_geometry::kMaxPolygon;

namespace {

using Poly = std::vector<glm::vec2>;

Poly Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

Poly Disc(glm::vec2 c, float r, int n = 20) {
    Poly p;
    for (int i = 0; i < n; ++i) {
        const float a = glm::two_pi<float>() * float(i) / float(n);
        p.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return p;
}

// A bar of thickness `t` from a to b.
Poly Bar(glm::vec2 a, glm::vec2 b, float t) {
    const glm::vec2 d = glm::normalize(b - a), n(-d.y * t * 0.5f, d.x * t * 0.5f);
    return {a - n, a + n, b + n, b - n};
}

// Side views of the guns, muzzle to the right, each built from the parts the gun is known by:
// stock, receiver, barrel, magazine, grip, sights. Every piece is a convex polygon.
void AddWeaponIcons(std::map<std::string, std::vector<Poly>>& m) {
    using V = glm::vec2;
    const auto quad = [](V a, V b, V c, V d) { return Poly{a, b, c, d}; };
    // A grip raked back from its top edge at y, x0..x1.
    const auto grip = [&](float x0, float x1, float y, float drop) {
        return quad({x0, y}, {x1, y}, {x1 - 0.04f, y - drop}, {x0 - 0.05f, y - drop + 0.01f});
    };
    // A telescopic sight over y: eyepiece, tube, objective bell and two mounts.
    const auto scope = [&](std::vector<Poly>& g, float x0, float x1, float y, float r) {
        g.push_back(Box(x0, y - r * 1.2f, x0 + 0.05f, y + r * 1.2f));
        g.push_back(Box(x0, y - r * 0.7f, x1, y + r * 0.7f));
        g.push_back(quad({x1 - 0.05f, y - r * 0.7f}, {x1 - 0.05f, y + r * 0.7f},
                         {x1 + 0.04f, y + r * 1.5f}, {x1 + 0.04f, y - r * 1.5f}));
        const float mid = (x0 + x1) * 0.5f;
        g.push_back(Box(mid - 0.09f, y - r * 2.4f, mid - 0.06f, y));
        g.push_back(Box(mid + 0.06f, y - r * 2.4f, mid + 0.09f, y));
    };

    auto& ak = m["rifle_ak47"];  // sloped wooden stock, gas tube, banana magazine
    ak = {quad({0.03f, 0.41f}, {0.03f, 0.56f}, {0.28f, 0.61f}, {0.28f, 0.52f}),
          Box(0.26f, 0.5f, 0.6f, 0.62f),
          Box(0.58f, 0.52f, 0.76f, 0.6f),
          Box(0.6f, 0.6f, 0.8f, 0.635f),
          Box(0.74f, 0.55f, 0.97f, 0.585f),
          Box(0.9f, 0.58f, 0.92f, 0.65f),
          grip(0.33f, 0.4f, 0.51f, 0.15f),
          quad({0.48f, 0.51f}, {0.58f, 0.51f}, {0.61f, 0.39f}, {0.51f, 0.37f}),
          quad({0.51f, 0.38f}, {0.61f, 0.4f}, {0.68f, 0.27f}, {0.59f, 0.24f})};

    auto& ace = m["rifle_ace32"];  // skeleton folding stock, long top rail, curved magazine
    ace = {Box(0.04f, 0.42f, 0.08f, 0.6f),
           Box(0.06f, 0.56f, 0.28f, 0.6f),
           Bar({0.07f, 0.45f}, {0.28f, 0.53f}, 0.04f),
           Box(0.26f, 0.5f, 0.62f, 0.62f),
           Box(0.3f, 0.62f, 0.78f, 0.66f),
           Box(0.6f, 0.52f, 0.8f, 0.62f),
           Box(0.78f, 0.555f, 0.95f, 0.585f),
           Box(0.93f, 0.54f, 0.97f, 0.6f),
           grip(0.33f, 0.4f, 0.51f, 0.15f),
           quad({0.48f, 0.51f}, {0.57f, 0.51f}, {0.6f, 0.39f}, {0.51f, 0.37f}),
           quad({0.51f, 0.38f}, {0.6f, 0.4f}, {0.65f, 0.3f}, {0.57f, 0.28f})};

    auto& awm = m["rifle_awm"];  // thumbhole stock, long barrel with brake, big scope, bipod
    awm = {quad({0.02f, 0.38f}, {0.02f, 0.58f}, {0.3f, 0.59f}, {0.3f, 0.5f}),
           Box(0.28f, 0.5f, 0.58f, 0.59f),
           Box(0.56f, 0.535f, 0.93f, 0.565f),
           Box(0.92f, 0.52f, 0.99f, 0.58f),
           Box(0.42f, 0.43f, 0.5f, 0.5f),
           grip(0.3f, 0.36f, 0.51f, 0.13f),
           Disc({0.38f, 0.47f}, 0.025f, 10),
           Bar({0.62f, 0.53f}, {0.68f, 0.38f}, 0.02f),
           Bar({0.64f, 0.53f}, {0.58f, 0.38f}, 0.02f)};
    scope(awm, 0.3f, 0.58f, 0.665f, 0.03f);

    auto& scout = m["rifle_scout"];  // slim light stock, thin long barrel, small scope
    scout = {quad({0.04f, 0.45f}, {0.04f, 0.56f}, {0.3f, 0.575f}, {0.3f, 0.52f}),
             Box(0.28f, 0.52f, 0.62f, 0.58f),
             Box(0.6f, 0.545f, 0.97f, 0.565f),
             Box(0.44f, 0.47f, 0.5f, 0.52f),
             grip(0.3f, 0.35f, 0.53f, 0.11f),
             Disc({0.39f, 0.5f}, 0.02f, 10)};
    scope(scout, 0.34f, 0.56f, 0.63f, 0.022f);

    auto& sniper = m["rifle_sniper"];  // heavy: thick barrel, wide muzzle brake, cheek rest
    sniper = {Box(0.02f, 0.42f, 0.07f, 0.62f),
              Box(0.05f, 0.5f, 0.24f, 0.57f),
              Box(0.1f, 0.57f, 0.22f, 0.62f),
              Box(0.22f, 0.48f, 0.6f, 0.6f),
              Box(0.58f, 0.52f, 0.88f, 0.57f),
              Box(0.86f, 0.49f, 0.98f, 0.6f),
              Box(0.4f, 0.34f, 0.5f, 0.48f),
              grip(0.27f, 0.34f, 0.49f, 0.14f),
              Bar({0.6f, 0.5f}, {0.66f, 0.34f}, 0.025f),
              Bar({0.62f, 0.5f}, {0.56f, 0.34f}, 0.025f)};
    scope(sniper, 0.26f, 0.56f, 0.69f, 0.035f);

    auto& famas = m["rifle_famas"];  // bullpup: magazine behind the grip, long carry handle
    famas = {quad({0.05f, 0.42f}, {0.05f, 0.6f}, {0.7f, 0.62f}, {0.7f, 0.5f}),
             Box(0.3f, 0.66f, 0.7f, 0.7f),
             Box(0.3f, 0.6f, 0.34f, 0.68f),
             Box(0.64f, 0.6f, 0.68f, 0.68f),
             Box(0.68f, 0.545f, 0.9f, 0.58f),
             Box(0.87f, 0.53f, 0.91f, 0.6f),
             quad({0.2f, 0.46f}, {0.29f, 0.46f}, {0.3f, 0.3f}, {0.22f, 0.3f}),
             grip(0.5f, 0.57f, 0.5f, 0.16f),
             Bar({0.42f, 0.43f}, {0.5f, 0.38f}, 0.025f)};

    auto& m4 = m["rifle_m4a1"];  // telescopic stock, rail, triangle front sight, straight magazine
    m4 = {Box(0.04f, 0.45f, 0.18f, 0.6f),
          Box(0.16f, 0.545f, 0.3f, 0.59f),
          Box(0.28f, 0.5f, 0.56f, 0.63f),
          Box(0.3f, 0.63f, 0.52f, 0.67f),
          Box(0.55f, 0.52f, 0.78f, 0.62f),
          Box(0.76f, 0.555f, 0.96f, 0.58f),
          {{0.77f, 0.61f}, {0.8f, 0.7f}, {0.83f, 0.61f}},
          grip(0.32f, 0.39f, 0.51f, 0.15f),
          quad({0.44f, 0.51f}, {0.52f, 0.51f}, {0.54f, 0.33f}, {0.46f, 0.33f})};

    auto& mp7 = m["rifle_mp7"];  // compact PDW: thin stock, stubby barrel, magazine in the grip
    mp7 = {Box(0.12f, 0.46f, 0.16f, 0.62f),
           Box(0.14f, 0.5f, 0.32f, 0.535f),
           Box(0.3f, 0.5f, 0.64f, 0.65f),
           Box(0.32f, 0.65f, 0.6f, 0.68f),
           Box(0.64f, 0.56f, 0.76f, 0.595f),
           quad({0.38f, 0.5f}, {0.47f, 0.5f}, {0.44f, 0.2f}, {0.35f, 0.2f}),
           Box(0.55f, 0.38f, 0.59f, 0.5f)};

    auto& uzi = m["rifle_uzi"];  // boxy receiver, long magazine straight down the grip
    uzi = {Box(0.04f, 0.44f, 0.08f, 0.58f), Bar({0.06f, 0.52f}, {0.24f, 0.56f}, 0.03f),
           Box(0.22f, 0.5f, 0.72f, 0.66f),  Box(0.7f, 0.56f, 0.8f, 0.6f),
           Box(0.4f, 0.16f, 0.49f, 0.5f),   Bar({0.49f, 0.44f}, {0.58f, 0.5f}, 0.025f),
           Box(0.66f, 0.66f, 0.69f, 0.7f)};

    auto& vec = m["rifle_vector"];  // slanted lower receiver, magazine ahead of the grip
    vec = {Box(0.05f, 0.48f, 0.09f, 0.62f),
           Box(0.07f, 0.54f, 0.27f, 0.6f),
           {{0.25f, 0.52f},
            {0.25f, 0.64f},
            {0.72f, 0.64f},
            {0.72f, 0.56f},
            {0.62f, 0.42f},
            {0.5f, 0.42f}},
           Box(0.3f, 0.64f, 0.68f, 0.67f),
           Box(0.7f, 0.57f, 0.84f, 0.61f),
           Box(0.5f, 0.2f, 0.58f, 0.44f),
           grip(0.33f, 0.4f, 0.53f, 0.17f)};

    auto& pistol = m["pistol_pistol"];  // compact service pistol
    pistol = {Box(0.16f, 0.6f, 0.8f, 0.76f), Box(0.78f, 0.76f, 0.8f, 0.79f),
              Box(0.22f, 0.54f, 0.7f, 0.6f),
              quad({0.18f, 0.6f}, {0.4f, 0.6f}, {0.34f, 0.18f}, {0.12f, 0.22f}),
              Bar({0.4f, 0.5f}, {0.56f, 0.52f}, 0.04f)};

    auto& de = m["pistol_de"];  // big magnum: long flat-topped slide, heavy barrel, large grip
    de = {Box(0.08f, 0.62f, 0.94f, 0.8f),
          Box(0.14f, 0.8f, 0.94f, 0.83f),
          Box(0.04f, 0.68f, 0.09f, 0.78f),
          Box(0.62f, 0.54f, 0.94f, 0.62f),
          Box(0.16f, 0.54f, 0.64f, 0.62f),
          quad({0.1f, 0.6f}, {0.38f, 0.6f}, {0.32f, 0.1f}, {0.03f, 0.14f}),
          Bar({0.38f, 0.48f}, {0.56f, 0.54f}, 0.045f)};
}

// Icons in a unit square, y up, as convex polygons.
const std::map<std::string, std::vector<Poly>>& Icons() {
    static const std::map<std::string, std::vector<Poly>> icons = [] {
        std::map<std::string, std::vector<Poly>> m;
        m["play"] = {{{0.25f, 0.1f}, {0.25f, 0.9f}, {0.9f, 0.5f}}};
        m["pause"] = {Box(0.2f, 0.1f, 0.4f, 0.9f), Box(0.6f, 0.1f, 0.8f, 0.9f)};
        m["close"] = {Bar({0.15f, 0.15f}, {0.85f, 0.85f}, 0.16f),
                      Bar({0.15f, 0.85f}, {0.85f, 0.15f}, 0.16f)};
        m["check"] = {Bar({0.1f, 0.5f}, {0.4f, 0.2f}, 0.16f),
                      Bar({0.35f, 0.2f}, {0.9f, 0.8f}, 0.16f)};
        m["plus"] = {Box(0.42f, 0.1f, 0.58f, 0.9f), Box(0.1f, 0.42f, 0.9f, 0.58f)};
        m["minus"] = {Box(0.1f, 0.42f, 0.9f, 0.58f)};
        m["arrow_left"] = {{{0.1f, 0.5f}, {0.5f, 0.9f}, {0.5f, 0.1f}},
                           Box(0.45f, 0.4f, 0.9f, 0.6f)};
        m["arrow_right"] = {{{0.9f, 0.5f}, {0.5f, 0.1f}, {0.5f, 0.9f}},
                            Box(0.1f, 0.4f, 0.55f, 0.6f)};
        m["home"] = {{{0.05f, 0.5f}, {0.5f, 0.92f}, {0.95f, 0.5f}}, Box(0.2f, 0.08f, 0.8f, 0.52f)};
        Poly star, centre;
        for (int i = 0; i < 5; ++i) {
            const float a = glm::half_pi<float>() + glm::two_pi<float>() * float(i) / 5.f;
            const float b = a + glm::pi<float>() / 5.f;
            const glm::vec2 outer = glm::vec2(0.5f) + 0.48f * glm::vec2(std::cos(a), std::sin(a));
            const glm::vec2 inner = glm::vec2(0.5f) + 0.2f * glm::vec2(std::cos(b), std::sin(b));
            const glm::vec2 innerPrev =
                glm::vec2(0.5f) + 0.2f * glm::vec2(std::cos(b - glm::two_pi<float>() / 5.f),
                                                   std::sin(b - glm::two_pi<float>() / 5.f));
            star.push_back(inner);
            m["star"].push_back({innerPrev, outer, inner});
        }
        m["star"].push_back(star);
        m["lock"] = {Box(0.15f, 0.05f, 0.85f, 0.55f), Box(0.22f, 0.5f, 0.34f, 0.8f),
                     Box(0.66f, 0.5f, 0.78f, 0.8f), Box(0.22f, 0.78f, 0.78f, 0.9f)};
        m["coin"] = {Disc({0.5f, 0.5f}, 0.45f, 28)};
        m["heart"] = {Disc({0.3f, 0.62f}, 0.22f),
                      Disc({0.7f, 0.62f}, 0.22f),
                      {{0.1f, 0.55f}, {0.5f, 0.08f}, {0.9f, 0.55f}, {0.5f, 0.7f}}};
        m["video"] = {Box(0.05f, 0.2f, 0.65f, 0.8f), {{0.6f, 0.5f}, {0.95f, 0.8f}, {0.95f, 0.2f}}};
        m["display"] = {Box(0.05f, 0.82f, 0.95f, 0.9f),
                        Box(0.05f, 0.3f, 0.95f, 0.38f),
                        Box(0.05f, 0.38f, 0.13f, 0.82f),
                        Box(0.87f, 0.38f, 0.95f, 0.82f),
                        Box(0.44f, 0.14f, 0.56f, 0.3f),
                        Box(0.28f, 0.08f, 0.72f, 0.14f),
                        {{0.2f, 0.44f}, {0.42f, 0.72f}, {0.62f, 0.44f}}};
        m["sound"] = {Box(0.1f, 0.35f, 0.3f, 0.65f),
                      {{0.28f, 0.35f}, {0.28f, 0.65f}, {0.6f, 0.9f}, {0.6f, 0.1f}}};
        m["crosshair"] = {Box(0.46f, 0.05f, 0.54f, 0.35f), Box(0.46f, 0.65f, 0.54f, 0.95f),
                          Box(0.05f, 0.46f, 0.35f, 0.54f), Box(0.65f, 0.46f, 0.95f, 0.54f)};
        m["shield"] = {{{0.1f, 0.85f}, {0.9f, 0.85f}, {0.85f, 0.4f}, {0.5f, 0.05f}, {0.15f, 0.4f}}};
        m["grenade"] = {Disc({0.5f, 0.42f}, 0.36f), Box(0.38f, 0.72f, 0.62f, 0.9f)};
        m["hourglass"] = {{{0.22f, 0.88f}, {0.78f, 0.88f}, {0.5f, 0.5f}},
                          {{0.5f, 0.5f}, {0.78f, 0.12f}, {0.22f, 0.12f}},
                          Box(0.15f, 0.86f, 0.85f, 0.95f),
                          Box(0.15f, 0.05f, 0.85f, 0.14f)};
        // A charge: three sticks taped together with a fuse off the top.
        m["bomb"] = {Box(0.12f, 0.1f, 0.34f, 0.72f), Box(0.39f, 0.1f, 0.61f, 0.72f),
                     Box(0.66f, 0.1f, 0.88f, 0.72f), Box(0.08f, 0.34f, 0.92f, 0.5f),
                     Bar({0.5f, 0.72f}, {0.72f, 0.92f}, 0.07f)};
        m["bullet"] = {Box(0.38f, 0.05f, 0.62f, 0.6f),
                       {{0.38f, 0.6f}, {0.5f, 0.95f}, {0.62f, 0.6f}}};
        m["knife"] = {{{0.1f, 0.2f}, {0.15f, 0.32f}, {0.75f, 0.62f}, {0.9f, 0.62f}},
                      Bar({0.72f, 0.6f}, {0.9f, 0.85f}, 0.12f)};
        m["pistol"] = {Box(0.1f, 0.6f, 0.9f, 0.8f),
                       {{0.55f, 0.62f}, {0.8f, 0.62f}, {0.72f, 0.15f}, {0.5f, 0.15f}}};
        m["rifle"] = {Box(0.05f, 0.55f, 0.95f, 0.68f),
                      Box(0.1f, 0.38f, 0.3f, 0.58f),
                      {{0.55f, 0.56f}, {0.68f, 0.56f}, {0.64f, 0.25f}, {0.52f, 0.25f}}};
        m["gear"] = {Disc({0.5f, 0.5f}, 0.3f, 16)};
        for (int i = 0; i < 4; ++i) {
            const float a = glm::pi<float>() * float(i) / 4.f;
            const glm::vec2 d(std::cos(a), std::sin(a));
            m["gear"].push_back(
                Bar(glm::vec2(0.5f) - d * 0.45f, glm::vec2(0.5f) + d * 0.45f, 0.16f));
        }
        // A ring's arc from `from` to `to` radians, as thin convex pieces, with an arrowhead at
        // its end pointing along the turn.
        auto arc = [](std::vector<Poly>& out, glm::vec2 c, float r0, float r1, float from, float to,
                      int steps) {
            for (int i = 0; i < steps; ++i) {
                const float a = from + (to - from) * float(i) / float(steps);
                const float b = from + (to - from) * float(i + 1) / float(steps);
                const glm::vec2 da(std::cos(a), std::sin(a)), db(std::cos(b), std::sin(b));
                out.push_back({c + da * r0, c + da * r1, c + db * r1, c + db * r0});
            }
            const glm::vec2 d(std::cos(to), std::sin(to));
            const glm::vec2 t = glm::vec2(-d.y, d.x) * (to > from ? 1.f : -1.f);
            const float mid = (r0 + r1) * 0.5f, half = (r1 - r0) * 1.3f;
            out.push_back(
                {c + d * (mid - half), c + d * (mid + half), c + d * mid + t * half * 1.4f});
        };
        // Reload and retry: a circular arrow.
        arc(m["reload"], {0.5f, 0.5f}, 0.26f, 0.4f, glm::radians(110.f), glm::radians(400.f), 14);
        // Swap between the guns: two arrows, one each way.
        m["swap"] = {{{0.95f, 0.68f}, {0.68f, 0.92f}, {0.68f, 0.44f}},
                     Box(0.08f, 0.6f, 0.7f, 0.76f),
                     {{0.05f, 0.32f}, {0.32f, 0.56f}, {0.32f, 0.08f}},
                     Box(0.3f, 0.24f, 0.92f, 0.4f)};
        // A quaver: head, stem and flag.
        m["music"] = {Disc({0.33f, 0.24f}, 0.17f),
                      Box(0.42f, 0.26f, 0.5f, 0.9f),
                      {{0.5f, 0.9f}, {0.5f, 0.7f}, {0.82f, 0.52f}, {0.82f, 0.68f}}};
        // A phone shaking: the handset between two pairs of strokes.
        m["vibrate"] = {Box(0.34f, 0.1f, 0.66f, 0.9f), Box(0.2f, 0.32f, 0.26f, 0.68f),
                        Box(0.74f, 0.32f, 0.8f, 0.68f), Box(0.06f, 0.4f, 0.12f, 0.6f),
                        Box(0.88f, 0.4f, 0.94f, 0.6f)};
        // A person: head and shoulders.
        m["person"] = {Disc({0.5f, 0.72f}, 0.19f),
                       {{0.14f, 0.06f},
                        {0.2f, 0.36f},
                        {0.36f, 0.5f},
                        {0.64f, 0.5f},
                        {0.8f, 0.36f},
                        {0.86f, 0.06f}}};
        // Quit: the power sign, a ring open at the top and a stroke down into the gap.
        for (int i = 0; i < 12; ++i) {
            const float a = glm::radians(125.f + 290.f * float(i) / 12.f);
            const float b = glm::radians(125.f + 290.f * float(i + 1) / 12.f);
            const glm::vec2 c(0.5f, 0.45f), da(std::cos(a), std::sin(a)),
                db(std::cos(b), std::sin(b));
            m["power"].push_back({c + da * 0.29f, c + da * 0.41f, c + db * 0.41f, c + db * 0.29f});
        }
        m["power"].push_back(Box(0.44f, 0.42f, 0.56f, 0.95f));
        // A mouse: a round-ended body and its cable.
        m["mouse"] = {Disc({0.5f, 0.62f}, 0.22f), Disc({0.5f, 0.34f}, 0.22f),
                      Box(0.28f, 0.34f, 0.72f, 0.62f), Box(0.47f, 0.84f, 0.53f, 0.98f)};
        // A game pad: the body between its two grips.
        m["gamepad"] = {Box(0.22f, 0.36f, 0.78f, 0.72f),
                        Disc({0.25f, 0.5f}, 0.21f),
                        Disc({0.75f, 0.5f}, 0.21f),
                        {{0.08f, 0.45f}, {0.26f, 0.42f}, {0.3f, 0.14f}, {0.14f, 0.16f}},
                        {{0.74f, 0.42f}, {0.92f, 0.45f}, {0.86f, 0.16f}, {0.7f, 0.14f}}};
        AddWeaponIcons(m);
        return m;
    }();
    return icons;
}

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
    const auto& icons = Icons();
    auto it = icons.find(sprite.icon);
    if (it == icons.end()) {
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
    for (const Poly& unit : it->second) {
        poly.clear();
        for (const glm::vec2& p : unit) poly.push_back(origin + p * side);
        EmitFilled(*this, r, poly, sink, color);
    }
}

const std::vector<const char*>& IconNames() {
    static const std::vector<const char*> names = [] {
        std::vector<const char*> v;
        for (const auto& [name, polys] : Icons()) v.push_back(name.c_str());
        return v;
    }();
    return names;
}

}  // namespace platform
