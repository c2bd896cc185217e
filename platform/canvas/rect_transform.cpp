/*
 * Computes a UI element's size and position from its anchors, pivot and parent rect, and keeps
 * them in step with the object's Transform. Sizes are not cached: each query walks up the parents
 * to the root canvas or to an object whose parent has no rect. Positions go both ways, through the
 * last value written to the Transform. Screen queries use the matrix stored by the last layout.
 */
#include "platform/canvas/rect_transform.h"

#include "platform/canvas/canvas.h"
#include "platform/engine/game_object.h"

namespace platform {

namespace {
RectTransform* ParentRect(const RectTransform* rt) {
    const Transform* p = rt->transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}
bool IsCanvasRoot(const RectTransform* rt) {
    return rt->GetComponent<Canvas>() != nullptr && ParentRect(rt) == nullptr;
}
}  // namespace

glm::vec2 RectTransform::size() const {
    if (IsCanvasRoot(this)) return GetComponent<Canvas>()->size();
    const RectTransform* parent = ParentRect(this);
    if (!parent) return sizeDelta;
    // Example: a parent 800 wide, anchors 0.25 to 0.75 and sizeDelta -20 give 400 - 20 = 380.
    return parent->size() * (anchorMax - anchorMin) + sizeDelta;
}

UiRect RectTransform::rect() const {
    const glm::vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// Solves size() for sizeDelta: a width of 300 under an 800 wide parent with anchors 0 to 1 stores
// -500. The pivot stays put, so the rect grows around it.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
    const RectTransform* parent = ParentRect(this);
    const float span = parent ? parent->size()[axis] * (anchorMax[axis] - anchorMin[axis]) : 0.f;
    sizeDelta[axis] = value - span;
}

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.f);
    anchorMax = glm::vec2(1.f);
    sizeDelta = glm::vec2(0.f);
    SetAnchoredPosition(glm::vec2(0.f));
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect(this);
    if (!parent) return glm::vec2(0.f);
    const UiRect pr = parent->rect();
    // With separate anchors the reference lies between them in proportion to the pivot. Anchors
    // 0.25 to 0.75 and pivot 0 in an 800 wide, centre-pivoted parent give -400 + 200 = -200.
    const glm::vec2 anchorAtPivot = glm::mix(anchorMin, anchorMax, pivot);
    return pr.min() + glm::vec2(pr.width, pr.height) * anchorAtPivot;
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    SetAnchoredPosition3D({p.x, p.y, anchored_.z});
}

void RectTransform::SetAnchoredPosition3D(const glm::vec3& p) {
    anchored_ = p;
    if (IsCanvasRoot(this)) return;
    const glm::vec3 target = glm::vec3(AnchorReference(), 0.f) + anchored_;
    transform()->SetLocalPosition(target);
    // Remembered so that ApplyToTransform does not take this write for an outside move.
    lastWritten_ = target;
    written_ = true;
}

void RectTransform::ApplyToTransform() {
    if (IsCanvasRoot(this)) return;
    const glm::vec3 ref(AnchorReference(), 0.f);
    const glm::vec3 local = transform()->localPosition();
    // Someone moved the Transform itself since the last layout: that is the new position.
    if (written_ && local != lastWritten_) anchored_ = local - ref;
    // If only the anchor point moved, say from 100 to 200 with an offset of 20, the target goes
    // from 120 to 220. If the Transform was moved, the offset just read back keeps it there.
    const glm::vec3 target = ref + anchored_;
    if (target != local) transform()->SetLocalPosition(target);
    lastWritten_ = target;
    written_ = true;
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const {
    const UiRect r = rect();
    const glm::vec2 pts[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) corners[i] = glm::vec3(canvasMatrix * glm::vec4(pts[i], 0.f, 1.f));
}

UiRect RectTransform::ScreenBounds() const {
    glm::vec3 c[4];
    GetWorldCorners(c);
    // Under rotation any corner can be the outermost, so all four are compared.
    glm::vec2 lo(c[0]), hi(c[0]);
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, glm::vec2(c[i]));
        hi = glm::max(hi, glm::vec2(c[i]));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    // The result is relative to the pivot, like rect(). The matrix must be invertible, which a
    // zero scale prevents.
    return glm::vec2(glm::inverse(canvasMatrix) * glm::vec4(screen, 0.f, 1.f));
}

RectTransform* CreateRect(std::string name, Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                          glm::vec2 size, glm::vec2 pivot) {
    auto* rt = GameObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    // Comes last because it reads the anchors and pivot set above.
    rt->SetAnchoredPosition(pos);
    return rt;
}

RectTransform* CreateRect(std::string name, Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                          glm::vec2 size) {
    return CreateRect(std::move(name), parent, anchor, pos, size, anchor);
}

}  // namespace platform
