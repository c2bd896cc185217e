/*
 * Measures the children of a UI object and writes their sizes and positions, in a line or in a
 * grid. A layout pass collects the participating children, works in coordinates that run down from
 * the parent's top-left corner, and hands the results to PlaceChild, which turns them into anchors
 * and an anchored position. The same measurements give a group's preferred size, from which a
 * fitter can resize the group's own rect. A rebuild goes from parent to child, because a child's
 * size can depend on its parent's.
 */
#include "platform/canvas/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/layout_element.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/game_object.h"

namespace platform {

namespace {

struct Child {
    RectTransform* rt;
    glm::vec2 preferred;
    glm::vec2 flexible;
};

// Active children that take part in the layout, with their preferred sizes.
void Children(const Transform* t, std::vector<Child>& out) {
    out.clear();
    for (Transform* c : t->children()) {
        GameObject* go = c->gameObject();
        if (!go->activeSelf()) continue;
        RectTransform* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        const LayoutElement* le = go->GetComponent<LayoutElement>();
        if (le && le->enabled() && le->ignoreLayout) continue;
        // The child's current size is the default, so a size written by an earlier layout is where
        // the next one starts.
        glm::vec2 pref = rt->size();
        glm::vec2 flex(0.f);
        if (le && le->enabled()) {
            if (le->preferredWidth >= 0.f) pref.x = le->preferredWidth;
            if (le->preferredHeight >= 0.f) pref.y = le->preferredHeight;
            flex = {std::max(le->flexibleWidth, 0.f), std::max(le->flexibleHeight, 0.f)};
        }
        out.push_back({rt, pref, flex});
    }
}

// One scratch list per thread, shared by the groups to avoid allocating on each pass. Children()
// clears it, so a loop over it must not call anything that collects children again.
thread_local std::vector<Child> t_children;

}  // namespace

RectTransform* LayoutGroup::rectTransform() const {
    return GetComponent<RectTransform>();
}

// Anchors are set before the position, which is computed from them. With both anchors on one
// point, sizeDelta is the whole size. Example: pos (10, 20), size (100, 40) and a centred pivot
// give an anchored position of (60, -40); y is negated because anchored positions run upwards.
void LayoutGroup::PlaceChild(RectTransform* child, glm::vec2 pos, glm::vec2 size) {
    child->anchorMin = child->anchorMax = glm::vec2(0.f, 1.f);
    child->sizeDelta = size;
    child->SetAnchoredPosition(
        {pos.x + child->pivot.x * size.x, -(pos.y + (1.f - child->pivot.y) * size.y)});
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* self = rectTransform();
    if (!self) return;
    std::vector<Child>& kids = t_children;
    Children(transform(), kids);
    if (kids.empty()) return;
    const int main = vertical_ ? 1 : 0, cross = 1 - main;
    const glm::vec2 size = self->size();
    const glm::vec2 inner(size.x - padding.left - padding.right,
                          size.y - padding.top - padding.bottom);
    const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;

    // Example: an inner width of 300 with children of 100 and 50 and spacing 10 gives total 160
    // and spare 140. Children that do not fit leave spare at 0; they are not shrunk.
    float total = spacing * float(kids.size() - 1), flexTotal = 0.f;
    for (const Child& c : kids) {
        total += c.preferred[main];
        flexTotal += expandMain ? 1.f : c.flexible[main];
    }
    const float spare = std::max(0.f, inner[main] - total);
    // Spare space goes to the children when they are sized by the group, else between cells.
    const float perFlex = flexTotal > 0.f ? spare / flexTotal : 0.f;
    // Reads the alignment as three rows of three: value 5 is column 2, row 1. Multiplying by 0.5
    // below turns 0, 1, 2 into none, half or all of the free space.
    const int a = int(childAlignment), col = a % 3, row = a / 3;
    const int mainAlign = vertical_ ? row : col, crossAlign = vertical_ ? col : row;
    // Flexible cells take up the whole inner length, so the line starts at 0. Otherwise it is
    // aligned as a block: in the example above, centring starts it at (300 - 160) / 2 = 70.
    const float used = flexTotal > 0.f ? inner[main] : total;
    float pos = (inner[main] - used) * 0.5f * float(mainAlign);
    for (const Child& c : kids) {
        // With forced expansion the example's cells become 170 and 120, which fill 300 together
        // with the spacing. A child whose main size is not controlled keeps its preferred size and
        // is aligned inside its cell.
        const float cell = c.preferred[main] + perFlex * (expandMain ? 1.f : c.flexible[main]);
        glm::vec2 sz;
        sz[main] = controlMain ? cell : c.preferred[main];
        sz[cross] =
            controlCross ? (expandCross ? inner[cross] : c.preferred[cross]) : c.preferred[cross];
        glm::vec2 at;
        at[main] = pos + (cell - sz[main]) * 0.5f * float(mainAlign);
        at[cross] = (inner[cross] - sz[cross]) * 0.5f * float(crossAlign);
        PlaceChild(c.rt, {padding.left + at.x, padding.top + at.y}, sz);
        pos += cell + spacing;
    }
}

// Lengths add up along the main axis, while the largest child decides the cross axis. Without
// children only the padding remains.
glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    std::vector<Child>& kids = t_children;
    Children(transform(), kids);
    const int main = vertical_ ? 1 : 0, cross = 1 - main;
    glm::vec2 s(0.f);
    for (const Child& c : kids) {
        s[main] += c.preferred[main];
        s[cross] = std::max(s[cross], c.preferred[cross]);
    }
    if (!kids.empty()) s[main] += spacing * float(kids.size() - 1);
    return s + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

glm::ivec2 GridLayoutGroup::GridSize() const {
    std::vector<Child>& kids = t_children;
    Children(transform(), kids);
    const int n = int(kids.size());
    int cols = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(constraintCount, 1);
    } else if (constraint == Constraint::FixedRowCount) {
        const int rows = std::max(constraintCount, 1);
        // Rounds up, and since cells fill row by row the result can have fewer rows than the
        // constraint: 5 children with 4 rows give 2 columns and 3 rows.
        cols = std::max(1, (n + rows - 1) / rows);
    } else if (const RectTransform* self = rectTransform()) {
        const float w = self->size().x - padding.left - padding.right;
        // A row has one gap fewer than cells, so one spacing is added to the width before
        // dividing: 320 wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The small
        // addend keeps rounding error from dropping a column that just fits.
        cols = std::max(1, int(std::floor((w + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    }
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    return {cols, rows};
}

void GridLayoutGroup::SetLayout() {
    RectTransform* self = rectTransform();
    if (!self) return;
    const glm::ivec2 grid = GridSize();
    std::vector<Child>& kids = t_children;
    // GridSize() has used the same scratch list; it is filled again here so this loop does not
    // rely on that side effect.
    Children(transform(), kids);
    const glm::vec2 size = self->size();
    const glm::vec2 inner(size.x - padding.left - padding.right,
                          size.y - padding.top - padding.bottom);
    // A single short row is aligned by the cells it really has, not by the full column count.
    const int usedCols = std::min(grid.x, int(kids.size()));
    const glm::vec2 block(
        float(usedCols) * cellSize.x + float(std::max(usedCols - 1, 0)) * spacing.x,
        float(grid.y) * cellSize.y + float(std::max(grid.y - 1, 0)) * spacing.y);
    const int a = int(childAlignment), col = a % 3, row = a / 3;
    const glm::vec2 start(padding.left + (inner.x - block.x) * 0.5f * float(col),
                          padding.top + (inner.y - block.y) * 0.5f * float(row));
    for (size_t i = 0; i < kids.size(); ++i) {
        const int c = int(i) % grid.x, r = int(i) / grid.x;
        PlaceChild(kids[i].rt, start + glm::vec2(float(c), float(r)) * (cellSize + spacing),
                   cellSize);
    }
}

// Counts all columns of the grid, even unfilled ones. With a flexible constraint the column count
// comes from the current width.
glm::vec2 GridLayoutGroup::PreferredSize() const {
    const glm::ivec2 grid = GridSize();
    return {padding.left + padding.right + float(grid.x) * cellSize.x +
                float(std::max(grid.x - 1, 0)) * spacing.x,
            padding.top + padding.bottom + float(grid.y) * cellSize.y +
                float(std::max(grid.y - 1, 0)) * spacing.y};
}

void ContentSizeFitter::Fit() {
    RectTransform* rt = GetComponent<RectTransform>();
    const LayoutGroup* group = GetComponent<LayoutGroup>();
    if (!rt || !group) return;
    // Taken once, before either axis is resized, so both use the same measurement.
    const glm::vec2 pref = group->PreferredSize();
    if (fitHorizontal) rt->SetSizeWithCurrentAnchors(0, pref.x);
    if (fitVertical) rt->SetSizeWithCurrentAnchors(1, pref.y);
}

void ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    GameObject* go = root->gameObject();
    // The fitter goes first because SetLayout aligns the children within the size it leaves.
    if (auto* f = go->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Fit();
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout();
    for (Transform* c : root->transform()->children())
        if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) {
            // Updates children that the group did not place, whose anchor point may have moved
            // with the parent's size. A child without a RectTransform ends the descent on its
            // branch.
            rt->ApplyToTransform();
            ForceRebuildLayoutImmediate(rt);
        }
}

}  // namespace platform
