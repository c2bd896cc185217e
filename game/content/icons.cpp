#include "game/content/icons.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <map>
#include <mutex>
#include <string>

#include "platform/canvas/icon_registry.h"

namespace game::content {
namespace {

using platform::IconDrawing;
using platform::icon_shapes::Bar;
using platform::icon_shapes::Box;
using platform::icon_shapes::Disc;
using Poly = platform::IconPolygon;
using IconMap = std::map<std::string, IconDrawing>;

// Side views of the guns, muzzle to the right, each built from the parts the gun is known by:
// stock, receiver, barrel, magazine, grip, sights. Every piece is a convex polygon.
void AddWeaponIcons(IconMap& m) {
    using V = glm::vec2;
    const auto quad = [](V a, V b, V c, V d) { return Poly{a, b, c, d}; };
    // A grip raked back from its top edge at y, x0..x1.
    const auto grip = [&](float x0, float x1, float y, float drop) {
        return quad({x0, y}, {x1, y}, {x1 - 0.04f, y - drop}, {x0 - 0.05f, y - drop + 0.01f});
    };
    // A telescopic sight over y: eyepiece, tube, objective bell and two mounts.
    const auto scope = [&](IconDrawing& g, float x0, float x1, float y, float r) {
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

// The menu, HUD and control glyphs; the canvas brings "close" itself.
IconMap GameIcons() {
    IconMap m;
    m["play"] = {{{0.25f, 0.1f}, {0.25f, 0.9f}, {0.9f, 0.5f}}};
    m["pause"] = {Box(0.2f, 0.1f, 0.4f, 0.9f), Box(0.6f, 0.1f, 0.8f, 0.9f)};
    m["check"] = {Bar({0.1f, 0.5f}, {0.4f, 0.2f}, 0.16f), Bar({0.35f, 0.2f}, {0.9f, 0.8f}, 0.16f)};
    m["plus"] = {Box(0.42f, 0.1f, 0.58f, 0.9f), Box(0.1f, 0.42f, 0.9f, 0.58f)};
    m["minus"] = {Box(0.1f, 0.42f, 0.9f, 0.58f)};
    m["arrow_left"] = {{{0.1f, 0.5f}, {0.5f, 0.9f}, {0.5f, 0.1f}}, Box(0.45f, 0.4f, 0.9f, 0.6f)};
    m["arrow_right"] = {{{0.9f, 0.5f}, {0.5f, 0.1f}, {0.5f, 0.9f}}, Box(0.1f, 0.4f, 0.55f, 0.6f)};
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
    m["bullet"] = {Box(0.38f, 0.05f, 0.62f, 0.6f), {{0.38f, 0.6f}, {0.5f, 0.95f}, {0.62f, 0.6f}}};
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
        m["gear"].push_back(Bar(glm::vec2(0.5f) - d * 0.45f, glm::vec2(0.5f) + d * 0.45f, 0.16f));
    }
    // A ring's arc from `from` to `to` radians, as thin convex pieces, with an arrowhead at
    // its end pointing along the turn.
    auto arc = [](IconDrawing& out, glm::vec2 c, float r0, float r1, float from, float to,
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
        out.push_back({c + d * (mid - half), c + d * (mid + half), c + d * mid + t * half * 1.4f});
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
        const glm::vec2 c(0.5f, 0.45f), da(std::cos(a), std::sin(a)), db(std::cos(b), std::sin(b));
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
}

}  // namespace

void RegisterIcons() {
    // Once per process: the registry outlives engines, and tests set up many games.
    static std::once_flag once;
    std::call_once(once, [] {
        for (auto& [name, drawing] : GameIcons()) platform::RegisterIcon(name, std::move(drawing));
    });
}

}  // namespace game::content
