/*
 * Lays out the canvas trees into a flat list of nodes in draw order, then draws, hit-tests and
 * sends pointer events from that list. UpdateLayout sorts the root canvases and Walk fills nodes_
 * depth first, passing clip, alpha and interaction flags down. BuildOverlay reads the list front
 * to back and RaycastAll back to front, so what is drawn last is hit first. PollEvents feeds
 * finger events to HandleDown, HandleMove and HandleUp, which keep per-finger state in pointers_.
 * layoutFrame_ holds the frame of the last layout, so a raycast or draw in a later frame lays out
 * again first.
 */
#include "platform/canvas/canvas_system.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/graphic_raycaster.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/mask.h"
#include "platform/canvas/scroll_rect.h"
#include "platform/canvas/ui_geometry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/platform_events.h"
#include "platform/engine/time.h"
#include "platform/render/component_registry.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"

namespace platform {

namespace {

// Translation times rotation times scale: a point is scaled first, then rotated, then moved into
// the parent's space.
glm::mat4 LocalMatrix(const Transform* t) {
    glm::mat4 m = glm::translate(glm::mat4(1.f), t->localPosition());
    m *= glm::mat4_cast(t->localRotation());
    return glm::scale(m, t->localScale());
}

UiRect Intersect(const UiRect& a, const UiRect& b) {
    const glm::vec2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    // Disjoint rectangles give a zero width or height instead of a negative one, and BuildOverlay
    // skips nodes with such a clip.
    return {lo.x, lo.y, std::max(0.f, hi.x - lo.x), std::max(0.f, hi.y - lo.y)};
}

template <class H>
H* HandlerOn(GameObject* go) {
    for (auto& c : go->components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c.get())) return h;
    return nullptr;
}

// Calls `fn` on every live handler of kind H on the object.
template <class H, class F>
void EachHandler(GameObject* go, F&& fn) {
    if (!go) return;
    // A handler may destroy the object or change its components, so the loop tests this Ref before
    // each step and indexes afresh instead of holding iterators. n is fixed up front, so
    // components appended during the calls are not visited.
    const Ref<GameObject> keep(go);
    const size_t n = go->components().size();
    for (size_t i = 0; i < n && keep && i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c)) fn(h);
    }
}

// The nearest object from `go` upwards with a live handler of kind H.
template <class H>
GameObject* FindHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (HandlerOn<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

bool IsInside(GameObject* inner, GameObject* outer) {
    if (!inner || !outer) return false;
    return inner == outer || inner->transform()->IsChildOf(outer->transform());
}

// Turns local polygons of one graphic into clipped screen triangles.
class OverlaySink final : public UiMeshSink {
  public:
    std::vector<OverlayVertex>* out = nullptr;
    glm::mat4 matrix{1.f};
    UiRect clip;
    glm::vec4 multiply{1.f};

    float PixelsPerUnit() const override {
        // The first two columns are the images of the local x and y axes, so their lengths are the
        // pixels per unit along each. The larger one is returned, which cuts curves finely enough
        // for the more stretched axis.
        return std::max(glm::length(glm::vec2(matrix[0])), glm::length(glm::vec2(matrix[1])));
    }

    void AddPolygon(const UiPolyVertex* v, int count, const glm::vec4& color) override {
        using namespace ui_geometry;
        UiPolyVertex poly[kMaxPolygon];
        // poly has a fixed size, so vertices past kMaxPolygon are dropped.
        count = std::min(count, kMaxPolygon);
        for (int i = 0; i < count; ++i)
            poly[i] = {glm::vec2(matrix * glm::vec4(v[i].position, 0.f, 1.f)), v[i].uv, v[i].alpha};
        // Clipping comes after the transform because clip is in screen pixels; fewer than three
        // vertices left means nothing is visible.
        count = ClipRect(poly, count, clip.min(), clip.max());
        if (count < 3) return;
        const glm::vec4 c = color * multiply;
        if (c.w <= 0.f) return;
        const auto at = [&c](const UiPolyVertex& p) {
            return OverlayVertex{p.position, p.uv, {glm::vec3(c), c.w * p.alpha}};
        };
        // Fans out from vertex 0, which works because the polygon is convex: five vertices give
        // the triangles 0-1-2, 0-2-3 and 0-3-4.
        for (int i = 1; i + 1 < count; ++i) {
            out->push_back(at(poly[0]));
            out->push_back(at(poly[i]));
            out->push_back(at(poly[i + 1]));
        }
    }
};

}  // namespace

CanvasSystem::CanvasSystem(Renderer* renderer) : renderer_(renderer) {
    if (renderer_) renderer_->SetOverlay(this);
    nodes_.reserve(256);
    hits_.reserve(32);
}

CanvasSystem::~CanvasSystem() {
    // Detaches only while this system is still the overlay, so another one that has since taken
    // its place on the renderer stays attached.
    if (renderer_ && renderer_->overlay() == this) renderer_->SetOverlay(nullptr);
}

CanvasSystem* CanvasSystem::Current() {
    return CurrentSystem<CanvasSystem>();
}

void CanvasSystem::UpdateLayout() {
    layoutFrame_ = Time::frameCount();
    nodes_.clear();
    canvases_.clear();
    nestedGroups_ = false;
    // Sorting order, then creation order (unique, so a plain sort is stable and allocates nothing).
    for (Canvas* c : ComponentRegistry<Canvas>::All()) {
        const Transform* parent = c->transform()->parent();
        // Only roots are collected here; a canvas under a RectTransform parent is left to Walk,
        // which would otherwise visit it twice.
        if (parent && parent->gameObject()->GetComponent<RectTransform>()) continue;  // nested
        canvases_.push_back(c);
    }
    std::sort(canvases_.begin(), canvases_.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->order() < b->order();
    });
    const UiRect screen{0.f, 0.f, float(Screen::width()), float(Screen::height())};
    for (Canvas* c : canvases_) {
        if (!c->enabled()) continue;
        RectTransform* root = c->GetComponent<RectTransform>();
        if (!root) continue;
        const float s = c->scaleFactor();
        const glm::vec2 size = c->size();
        // size times s is the screen size in pixels, so this is the pivot's place on the screen:
        // pivot (0.5, 0.5) on 1920x1080 gives (960, 540) at any scale.
        const glm::vec3 origin(root->pivot * size * s, 0.f);
        glm::mat4 m = glm::translate(glm::mat4(1.f), origin);
        m = glm::scale(m, glm::vec3(s, s, 1.f));
        // A root canvas's own transform is kept on the screen, so world positions of UI
        // elements are screen pixels (origin bottom-left), as WorldToScreenPoint gives them.
        Transform* t = c->transform();
        if (!t->parent()) {
            if (t->localPosition() != origin) t->SetLocalPosition(origin);
            if (t->localScale() != glm::vec3(s, s, 1.f)) t->SetLocalScale({s, s, 1.f});
            if (t->localRotation() != glm::quat(1.f, 0.f, 0.f, 0.f))
                t->SetLocalRotation({1.f, 0.f, 0.f, 0.f});
        }
        const GraphicRaycaster* gr = c->GetComponent<GraphicRaycaster>();
        // A canvas without a GraphicRaycaster still takes pointers; only a disabled one turns them
        // off.
        Walk(root, m, screen, 1.f, !gr || gr->enabled(), true, true, c->sortingOrder, c->order());
    }
    // Nested canvases with their own sorting order were laid out in place; draw them in order.
    if (nestedGroups_)
        std::sort(nodes_.begin(), nodes_.end(), [](const Node& a, const Node& b) {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            // group keeps canvases with equal sortingOrder from interleaving, and seq restores the
            // tree order within a canvas, which std::sort alone does not preserve.
            if (a.group != b.group) return a.group < b.group;
            return a.seq < b.seq;
        });
}

void CanvasSystem::Walk(RectTransform* rt, const glm::mat4& m, UiRect clip, float alpha,
                        bool blocks, bool interactable, bool isRoot, int sortingOrder,
                        uint32_t group) {
    GameObject* go = rt->gameObject();
    if (!go->activeInHierarchy()) return;
    glm::mat4 matrix = m;
    if (!isRoot) {
        // A nested canvas hides its subtree when disabled (how panels hide), may sort on its
        // own, and takes no pointers when its raycaster is off.
        if (const Canvas* nested = go->GetComponent<Canvas>()) {
            if (!nested->enabled()) return;
            if (nested->overrideSorting) {
                sortingOrder = nested->sortingOrder;
                group = nested->order();
                nestedGroups_ = true;
            }
            if (const auto* gr = go->GetComponent<GraphicRaycaster>(); gr && !gr->enabled())
                blocks = false;
        }
        // Must come before LocalMatrix, which reads the transform that this call brings up to
        // date.
        rt->ApplyToTransform();
        matrix = m * LocalMatrix(rt->transform());
    }
    rt->canvasMatrix = matrix;
    // The fitter and the layout group run before the children are walked, so what they set on a
    // child is applied to its transform in this same pass.
    if (auto* f = go->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Fit();
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout();
    if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled()) {
        // Drops what the ancestors passed down, for this object and its subtree. Otherwise the
        // values combine: an inherited alpha of 0.5 and a group alpha of 0.5 give 0.25.
        if (g->ignoreParentGroups) {
            alpha = g->alpha;
            interactable = g->interactable;
            blocks = g->blocksRaycasts;
        } else {
            alpha *= g->alpha;
            interactable = interactable && g->interactable;
            blocks = blocks && g->blocksRaycasts;
        }
    }
    Graphic* graphic = go->GetComponent<Graphic>();
    if (graphic && !graphic->enabled()) graphic = nullptr;
    const Mask* mask = go->GetComponent<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    // Pushed before the children, so a parent draws beneath them. A mask that hides its graphic
    // still gets a node with drawn false, which RaycastAll does not test, so it can still catch
    // pointers.
    if (graphic)
        nodes_.push_back({rt, graphic, clip, alpha, blocks, interactable,
                          !mask || mask->showMaskGraphic, graphic, sortingOrder, group,
                          uint32_t(nodes_.size())});
    // Narrows the clip for the children only; the mask's own node already holds the clip that was
    // passed in.
    if (mask) clip = Intersect(clip, rt->ScreenBounds());
    for (Transform* child : rt->transform()->children())
        if (auto* crt = child->gameObject()->GetComponent<RectTransform>())
            Walk(crt, matrix, clip, alpha, blocks, interactable, false, sortingOrder, group);
}

void CanvasSystem::AfterLateUpdate() {
    UpdateLayout();
    navigation_.Update();
}

void CanvasSystem::BuildOverlay(std::vector<OverlayVertex>& triangles) {
    triangles.clear();
    // Normally reuses the layout made in AfterLateUpdate, and lays out here only if this frame has
    // had none or the last one produced no nodes.
    if (layoutFrame_ != Time::frameCount() || nodes_.empty()) UpdateLayout();
    OverlaySink sink;
    sink.out = &triangles;
    for (const Node& n : nodes_) {
        // alive must be tested first: graphic is a raw pointer and may dangle if the object died
        // after the layout.
        if (!n.alive || !n.drawn || n.alpha <= 0.f || n.clip.width <= 0.f || n.clip.height <= 0.f)
            continue;
        sink.matrix = n.rect->canvasMatrix;
        sink.clip = n.clip;
        sink.multiply = n.graphic->tint * glm::vec4(1.f, 1.f, 1.f, n.alpha);
        n.graphic->Populate(n.rect->rect(), sink);
    }
    navigation_.AppendRing(triangles);
}

void CanvasSystem::RaycastAll(glm::vec2 screen, std::vector<UiRaycastHit>& hits) {
    hits.clear();
    // A new frame may have destroyed what the last layout saw.
    if (layoutFrame_ != Time::frameCount()) UpdateLayout();
    // RaycastTop takes the first hit as the topmost, so this backward order has to stay.
    for (int i = int(nodes_.size()) - 1; i >= 0; --i) {
        const Node& n = nodes_[size_t(i)];
        // interactable is deliberately not a condition: an element that is not interactable still
        // catches the pointer and shields what lies beneath it.
        if (!n.alive || !n.graphic->raycastTarget || !n.blocksRaycasts || !n.clip.Contains(screen))
            continue;
        if (!n.graphic->isActiveAndEnabled()) continue;
        // Tested in local space, so a rotated element is hit by its real rectangle and not by its
        // larger screen bounds.
        if (!n.rect->rect().Contains(n.rect->ScreenToLocal(screen))) continue;
        hits.push_back({n.rect->gameObject(), n.graphic, i});
    }
}

GameObject* CanvasSystem::RaycastTop(glm::vec2 screen) {
    // hits_ is scratch storage kept between calls to reuse its memory; each call overwrites the
    // previous result.
    RaycastAll(screen, hits_);
    return hits_.empty() ? nullptr : hits_[0].gameObject;
}

// overUi is set only when the finger goes down, so a finger that began on the UI counts as over it
// until it lifts, even after sliding off. Unknown fingers give false.
bool CanvasSystem::IsPointerOverUI(int64_t fingerId) const {
    for (const Pointer& p : pointers_)
        if (p.id == fingerId) return p.overUi;
    return false;
}

bool CanvasSystem::IsScreenPointOverUI(glm::vec2 windowPixel) {
    // Flips y to the bottom-left origin: on a screen 1080 high, y = 100 becomes 980.
    return RaycastTop({windowPixel.x, float(Screen::height()) - windowPixel.y}) != nullptr;
}

CanvasSystem::Pointer* CanvasSystem::FindPointer(int64_t id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

PointerEventData CanvasSystem::EventFor(const Pointer& p, glm::vec2 delta) const {
    PointerEventData e;
    e.pointerId = p.id;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.dragging = p.dragging;
    e.pointerPress = p.press.Get();
    e.pointerEnter = p.enter.Get();
    return e;
}

// Enter and exit go to every handler between the old and new topmost objects and their
// common ancestor, innermost first.
void CanvasSystem::SetHovered(Pointer& p, GameObject* top) {
    GameObject* old = p.enter.Get();
    if (old == top) return;
    const PointerEventData e = EventFor(p, glm::vec2(0.f));
    // Moving from C in A/B/C to D in A/D sends exits to C and B, then an enter to D; the shared
    // ancestor A gets neither.
    for (Transform* t = old ? old->transform() : nullptr; t; t = t->parent()) {
        if (top && (top->transform() == t || top->transform()->IsChildOf(t))) break;
        EachHandler<IPointerExitHandler>(t->gameObject(),
                                         [&](IPointerExitHandler* h) { h->OnPointerExit(e); });
    }
    // Switched between the two passes, so exit events carry the old object in pointerEnter and
    // enter events the new one.
    p.enter = top;
    const PointerEventData e2 = EventFor(p, glm::vec2(0.f));
    for (Transform* t = top ? top->transform() : nullptr; t; t = t->parent()) {
        if (old && (old->transform() == t || old->transform()->IsChildOf(t))) break;
        EachHandler<IPointerEnterHandler>(t->gameObject(),
                                          [&](IPointerEnterHandler* h) { h->OnPointerEnter(e2); });
    }
}

void CanvasSystem::HandleDown(Pointer& p) {
    GameObject* top = RaycastTop(p.position);
    p.overUi = top != nullptr;
    p.down = true;
    p.dragging = false;
    p.pressPosition = p.position;
    SetHovered(p, top);
    // Press, click and drag targets are searched separately from the topmost object upwards, so a
    // child can take the press while an ancestor takes the drag.
    GameObject* press = FindHandler<IPointerDownHandler>(top);
    p.click = FindHandler<IPointerClickHandler>(top);
    p.drag = FindHandler<IDragHandler>(top);
    // Without a down handler the click target stands in, so pointerPress is still filled and
    // HandleUp can send it the up event.
    p.press = press ? press : p.click.Get();
    if (press)
        EachHandler<IPointerDownHandler>(
            press, [&](IPointerDownHandler* h) { h->OnPointerDown(EventFor(p, {})); });
}

void CanvasSystem::HandleMove(Pointer& p, glm::vec2 delta) {
    if (!p.down) return;
    SetHovered(p, RaycastTop(p.position));
    GameObject* drag = p.drag.Get();
    if (!drag) return;
    // Measured from the press point, not per move: going from (100, 100) to (106, 108) is 10
    // pixels and starts a drag at the default threshold. Once set, dragging stays on even if the
    // finger returns.
    if (!p.dragging && glm::distance(p.position, p.pressPosition) >= dragThreshold) {
        p.dragging = true;
        EachHandler<IBeginDragHandler>(
            drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(EventFor(p, delta)); });
    }
    // The move that begins a drag also sends its first OnDrag. p.drag is read again because
    // OnBeginDrag may have destroyed the object.
    if (p.dragging)
        EachHandler<IDragHandler>(p.drag.Get(),
                                  [&](IDragHandler* h) { h->OnDrag(EventFor(p, delta)); });
}

// Order is up, click, end drag, exit. A cancelled finger still gets all but the click, so handlers
// can undo their pressed and dragging state.
void CanvasSystem::HandleUp(Pointer& p, bool canceled) {
    const PointerEventData e = EventFor(p, {});
    if (GameObject* press = p.press.Get())
        EachHandler<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(e); });
    // A click also needs the release to land on the click target or a descendant; the new raycast
    // sees changes made by the up handlers just called.
    if (!canceled && !p.dragging)
        if (GameObject* click = p.click.Get())
            if (IsInside(RaycastTop(p.position), click))
                EachHandler<IPointerClickHandler>(
                    click, [&](IPointerClickHandler* h) { h->OnPointerClick(e); });
    if (p.dragging)
        if (GameObject* drag = p.drag.Get())
            EachHandler<IEndDragHandler>(drag, [&](IEndDragHandler* h) { h->OnEndDrag(e); });
    SetHovered(p, nullptr);
}

// A wheel step scrolls the scroll view under the mouse.
void CanvasSystem::Wheel(glm::vec2 position, float steps) {
    if (steps == 0.f) return;
    if (GameObject* top = RaycastTop(position))
        if (ScrollRect* scroll = top->GetComponentInParent<ScrollRect>()) scroll->Scroll(steps);
}

void CanvasSystem::PollEvents() {
    const auto& events = PlatformEvents::Frame();
    bool laidOut = false;
    const float height = float(Screen::height());
    for (const PlatformEvent& ev : events) {
        using K = PlatformEvent::Kind;
        if (ev.kind == K::MouseWheel) {
            if (const Window* w = Window::Current())
                Wheel({w->mouseX(), height - w->mouseY()}, ev.y);
            continue;
        }
        if (ev.kind != K::FingerDown && ev.kind != K::FingerMove && ev.kind != K::FingerUp &&
            ev.kind != K::FingerCancel)
            continue;
        if (!laidOut && layoutFrame_ != Time::frameCount()) UpdateLayout();
        laidOut = true;
        const glm::vec2 pos(ev.x, height - ev.y);
        // Synthetic fingers act on elements like real ones but are kept from navigation_.
        if (!ev.synthetic) navigation_.OnPointer(ev.id, pos, ev.kind == K::FingerDown);
        Pointer* p = FindPointer(ev.id);
        if (ev.kind == K::FingerDown) {
            if (!p) {
                pointers_.push_back({});
                // Taken after push_back, which may move the vector's storage and invalidate
                // earlier pointers into it.
                p = &pointers_.back();
                p->id = ev.id;
            } else if (p->down) {
                HandleUp(*p, true);  // its release was lost: cancel that press first
            }
            p->position = pos;
            HandleDown(*p);
            continue;
        }
        // A move or release from a finger with no recorded press is ignored.
        if (!p) continue;
        const glm::vec2 delta = pos - p->position;
        p->position = pos;
        if (ev.kind == K::FingerMove) {
            HandleMove(*p, delta);
        } else {
            // Handlers may push new fingers; find ours again before erasing.
            const int64_t id = p->id;
            HandleUp(*p, ev.kind == K::FingerCancel);
            pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                           [id](const Pointer& q) { return q.id == id; }),
                            pointers_.end());
        }
    }
}

}  // namespace platform
