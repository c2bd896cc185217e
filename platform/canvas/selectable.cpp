/*
 * Lists the enabled controls in a shared registry and decides whether one can be used right now by
 * walking up its parents.
 */
#include "platform/canvas/selectable.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_group.h"
#include "platform/engine/game_object.h"
#include "platform/render/component_registry.h"

namespace platform {

Selectable::Selectable(const Selectable& other) = default;

Selectable::~Selectable() {
    // The registry holds plain pointers, so an object must not outlive its entry, even if
    // OnDisable never ran.
    ComponentRegistry<Selectable>::Remove(this);
}

void Selectable::OnEnable() {
    ComponentRegistry<Selectable>::Add(this);
}

void Selectable::OnDisable() {
    ComponentRegistry<Selectable>::Remove(this);
}

const std::vector<Selectable*>& Selectable::All() {
    return ComponentRegistry<Selectable>::All();
}

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    bool groupsDecided = false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        // A disabled canvas above hides the control.
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && !c->enabled())
            return false;
        // Goes on instead of stopping, because a disabled canvas further up still counts.
        if (groupsDecided) continue;
        const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        // Checked before ignoreParentGroups: a group that ignores its parents can still block by
        // itself.
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) groupsDecided = true;
    }
    return true;
}

}  // namespace platform
