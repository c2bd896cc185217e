#include "platform/canvas/ui_navigation.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>

#include "platform/canvas/canvas_system.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image.h"
#include "platform/canvas/scroll_rect.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/render/font.h"

namespace platform {
namespace {

bool IsInside(const GameObject* inner, const GameObject* outer) {
    return inner && outer && (inner == outer || inner->transform()->IsChildOf(outer->transform()));
}

// The topmost element at `p` belongs to `owner`; `depth` gets its draw position.
bool TopIsInside(CanvasSystem& canvas, glm::vec2 p, const GameObject* owner, int& depth,
                 std::vector<UiRaycastHit>& hits) {
    canvas.RaycastAll(p, hits);
    if (hits.empty() || !IsInside(hits[0].gameObject, owner)) return false;
    depth = hits[0].depth;
    return true;
}

// A control of a scroll view's list, maybe scrolled out of sight: reachable when the view is,
// and when nothing else of the list (a locked tile's cover) lies over its centre.
bool ReachableInScroll(CanvasSystem& canvas, const Selectable* s, glm::vec2 centre, int& depth,
                       std::vector<UiRaycastHit>& hits) {
    const ScrollRect* scroll = s->GetComponentInParent<ScrollRect>();
    if (!scroll || !scroll->content) return false;
    const RectTransform* view =
        scroll->viewport ? scroll->viewport.Get() : scroll->GetComponent<RectTransform>();
    if (!view ||
        !TopIsInside(canvas, view->ScreenBounds().center(), scroll->gameObject(), depth, hits))
        return false;
    const GameObject* content = scroll->content->gameObject();
    const auto& nodes = canvas.nodes();
    for (size_t i = nodes.size(); i-- > 0;) {
        const CanvasSystem::Node& n = nodes[i];
        if (!n.alive || !n.graphic->raycastTarget || !n.blocksRaycasts ||
            !n.graphic->isActiveAndEnabled())
            continue;
        const GameObject* go = n.rect->gameObject();
        if (!IsInside(go, content) || !n.rect->rect().Contains(n.rect->ScreenToLocal(centre)))
            continue;
        return IsInside(go, s->gameObject());
    }
    return false;
}

// Tab order: rows from the top, each from the left. Rows are bands of 32 pixels, so controls
// that line up only roughly still read as one row.
bool ReadsBefore(glm::vec2 a, glm::vec2 b) {
    const float ra = std::round(a.y / 32.f), rb = std::round(b.y / 32.f);
    if (ra != rb) return ra > rb;
    return a.x < b.x;
}

// Adds a quad (two triangles) to the ring.
void Quad(std::vector<OverlayVertex>& out, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d,
          const glm::vec4& color) {
    const glm::vec2 uv = Font::WhiteUv();
    for (glm::vec2 p : {a, b, c, a, c, d}) out.push_back({p, uv, color});
}

// A rounded frame between the rect `r` and `width` pixels outside it.
void Frame(std::vector<OverlayVertex>& out, const UiRect& r, float radius, float width,
           const glm::vec4& color) {
    radius = std::min({radius, r.width * 0.5f, r.height * 0.5f});
    const float x0 = r.x + radius, x1 = r.x + r.width - radius;
    const float y0 = r.y + radius, y1 = r.y + r.height - radius;
    const float ri = radius, ro = radius + width;
    // The straight sides.
    Quad(out, {x0, r.y - width}, {x1, r.y - width}, {x1, r.y}, {x0, r.y}, color);
    Quad(out, {x0, r.y + r.height}, {x1, r.y + r.height}, {x1, r.y + r.height + width},
         {x0, r.y + r.height + width}, color);
    Quad(out, {r.x - width, y0}, {r.x, y0}, {r.x, y1}, {r.x - width, y1}, color);
    Quad(out, {r.x + r.width, y0}, {r.x + r.width + width, y0}, {r.x + r.width + width, y1},
         {r.x + r.width, y1}, color);
    // The corners, as strips of the ring between the inner and outer radius.
    const glm::vec2 centres[4] = {{x1, y1}, {x0, y1}, {x0, y0}, {x1, y0}};
    constexpr int kSteps = 6;
    const float q = glm::half_pi<float>();
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < kSteps; ++i) {
            const float a0 = q * (float(c) + float(i) / kSteps);
            const float a1 = q * (float(c) + float(i + 1) / kSteps);
            const glm::vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
            Quad(out, centres[c] + d0 * ri, centres[c] + d0 * ro, centres[c] + d1 * ro,
                 centres[c] + d1 * ri, color);
        }
}

}  // namespace

const UiNavigation::Candidate* UiNavigation::Find(const Selectable* s) const {
    for (const Candidate& c : candidates_)
        if (c.selectable == s) return &c;
    return nullptr;
}

void UiNavigation::Collect() {
    // The last frame's update saw what is on screen now; keys early in a frame need no more.
    if (collectedFrame_ >= Time::frameCount() - 1) return;
    collectedFrame_ = Time::frameCount();
    CanvasSystem& canvas = canvas_;
    candidates_.clear();
    reachable_.clear();
    thread_local std::vector<UiRaycastHit> hits;
    for (Selectable* s : Selectable::All()) {
        if ((!s->navigable && !s->cancel) || !s->IsInteractable()) continue;
        const auto* rt = s->GetComponent<RectTransform>();
        if (!rt) continue;
        const UiRect b = rt->ScreenBounds();
        if (b.width <= 0.f || b.height <= 0.f) continue;
        int depth = 0;
        if (!TopIsInside(canvas, b.center(), s->gameObject(), depth, hits) &&
            !ReachableInScroll(canvas, s, b.center(), depth, hits))
            continue;
        candidates_.push_back({s, b.center(), depth});
    }
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
        return ReadsBefore(a.centre, b.centre);
    });
    for (const Candidate& c : candidates_)
        if (c.selectable->navigable) reachable_.push_back(c.selectable);
}

Selectable* UiNavigation::MainControl() const {
    const Candidate* best = nullptr;
    for (const Candidate& c : candidates_) {
        const Selectable* s = c.selectable;
        if (!s->navigable || s->focusPriority <= 0) continue;
        if (!best || s->focusPriority > best->selectable->focusPriority ||
            (s->focusPriority == best->selectable->focusPriority && c.depth > best->depth))
            best = &c;
    }
    return best ? best->selectable : nullptr;
}

void UiNavigation::Focus(Selectable* s) {
    focus_ = s;
    if (!s || !lastMain_) return;
    for (auto& [main, last] : remembered_)
        if (main.Get() == lastMain_.Get()) {
            last = s;
            return;
        }
    // Screens come and go; a short memory is enough to come back to the one below.
    if (remembered_.size() >= 16) remembered_.erase(remembered_.begin());
    remembered_.emplace_back(lastMain_, s);
}

void UiNavigation::SetFocus(Selectable* s) {
    Focus(s);
    hovering_ = false;
    if (s) Reveal(s);
}

void UiNavigation::Reveal(Selectable* s) {
    if (ScrollRect* scroll = s->GetComponentInParent<ScrollRect>())
        if (auto* rt = s->GetComponent<RectTransform>()) scroll->Reveal(rt);
}

void UiNavigation::Move(glm::vec2 direction) {
    keysInUse_ = true;
    Collect();
    hovering_ = false;
    const Candidate* from = focus_ ? Find(focus_.Get()) : nullptr;
    if (!from) {
        Selectable* start = MainControl();
        if (!start && !reachable_.empty()) start = reachable_.front();
        SetFocus(start);
        return;
    }
    if (std::fabs(direction.x) > std::fabs(direction.y) &&
        focus_->Adjust(direction.x > 0.f ? 1 : -1))
        return;
    const glm::vec2 dir = glm::normalize(direction);
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : candidates_) {
        if (c.selectable == from->selectable || !c.selectable->navigable) continue;
        const glm::vec2 d = c.centre - from->centre;
        const float along = glm::dot(d, dir);
        if (along <= 1.f) continue;
        // Straight ahead wins over nearer but off to the side.
        const float aside = std::fabs(d.x * dir.y - d.y * dir.x);
        const float score = along + aside * 2.5f;
        if (score < bestScore) best = &c, bestScore = score;
    }
    if (best) SetFocus(best->selectable);
}

void UiNavigation::Step(int delta) {
    keysInUse_ = true;
    Collect();
    hovering_ = false;
    if (reachable_.empty()) return;
    const auto it = std::find(reachable_.begin(), reachable_.end(), focus_.Get());
    if (it == reachable_.end()) {
        Selectable* start = MainControl();
        SetFocus(start ? start : reachable_.front());
        return;
    }
    const int n = int(reachable_.size());
    const int i = ((int(it - reachable_.begin()) + delta) % n + n) % n;
    SetFocus(reachable_[size_t(i)]);
}

bool UiNavigation::Submit() {
    keysInUse_ = true;
    Collect();
    hovering_ = false;
    if (!focus_ || !Find(focus_.Get())) {
        // Nothing focused yet (the mouse was in use): the screen's main control answers.
        Selectable* main = MainControl();
        SetFocus(main ? main : (reachable_.empty() ? nullptr : reachable_.front()));
        if (!main) return false;
    }
    return focus_->Submit();
}

bool UiNavigation::Cancel() {
    keysInUse_ = true;
    Collect();
    hovering_ = false;
    const Candidate* top = nullptr;
    for (const Candidate& c : candidates_)
        if (c.selectable->cancel && (!top || c.depth > top->depth)) top = &c;
    return top && top->selectable->Submit();
}

bool UiNavigation::ringVisible() const {
    return focus_ && (keysInUse_ || hovering_);
}

void UiNavigation::OnPointer(int64_t fingerId, glm::vec2 screen, bool down) {
    if (down) keysInUse_ = false;
    if (fingerId != 0) return;
    if (pointer_ != screen || down) {
        pointer_ = screen;
        pointerMoved_ = true;
        keysInUse_ = false;
    }
}

void UiNavigation::Update() {
    // Nothing to keep up while no key was used and the mouse rests: the common headless case.
    // The main control is then unknown, and seeing it next is no screen change.
    if (!keysInUse_ && !pointerMoved_ && !focus_) {
        mainKnown_ = false;
        return;
    }
    // After this frame's layout: what the keys meet next frame is what is drawn now.
    collectedFrame_ = -2;
    Collect();
    CanvasSystem& canvas = canvas_;
    if (pointerMoved_) {
        pointerMoved_ = false;
        hovering_ = false;
        if (const GameObject* top = canvas.RaycastTop(pointer_))
            for (const Candidate& c : candidates_)
                if (c.selectable->navigable && IsInside(top, c.selectable->gameObject())) {
                    Focus(c.selectable);
                    hovering_ = true;
                    break;
                }
    }
    if (focus_ && !std::count(reachable_.begin(), reachable_.end(), focus_.Get())) {
        focus_ = nullptr;
        hovering_ = false;
    }
    Selectable* main = MainControl();
    if (!mainKnown_) {
        mainKnown_ = true;
        lastMain_ = main;
    } else if (main != lastMain_.Get()) {
        lastMain_ = main;
        if (keysInUse_ && main) {
            Selectable* back = nullptr;
            for (const auto& [key, last] : remembered_)
                if (key.Get() == main) back = last.Get();
            SetFocus(back && std::count(reachable_.begin(), reachable_.end(), back) ? back : main);
        }
    }
    if (!focus_ && keysInUse_ && !reachable_.empty()) SetFocus(main ? main : reachable_.front());
    if (!focus_) return;
    const auto* rt = focus_->GetComponent<RectTransform>();
    ring_ = rt ? rt->ScreenBounds() : UiRect{};
    ringScale_ = rt ? glm::length(glm::vec2(rt->canvasMatrix[0])) : 1.f;
    ringRadius_ = 0.f;
    if (const auto* img = focus_->GetComponent<Image>()) {
        if (img->sprite.shape == Sprite::Shape::RoundedRect)
            ringRadius_ = img->sprite.cornerRadius * ringScale_;
        else if (img->sprite.shape == Sprite::Shape::Circle)
            ringRadius_ = std::min(ring_.width, ring_.height) * 0.5f;
    }
}

void UiNavigation::AppendRing(std::vector<OverlayVertex>& triangles) const {
    if (!ringVisible() || ring_.width <= 0.f) return;
    // A white band with a dark rim outside it, clear of the control by a small gap: it reads
    // on the amber and green buttons and on light backgrounds alike.
    const float gap = 6.f * ringScale_, band = 7.f * ringScale_, rim = 3.f * ringScale_;
    const UiRect inner{ring_.x - gap, ring_.y - gap, ring_.width + 2.f * gap,
                       ring_.height + 2.f * gap};
    Frame(triangles, inner, ringRadius_ + gap, band, {1.f, 1.f, 1.f, 0.95f});
    const UiRect outer{inner.x - band, inner.y - band, inner.width + 2.f * band,
                       inner.height + 2.f * band};
    Frame(triangles, outer, ringRadius_ + gap + band, rim, {0.f, 0.f, 0.f, 0.55f});
}

}  // namespace platform
