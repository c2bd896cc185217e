/*
 * Turns the bindings of an action into one 2D value per update and into started, performed and
 * canceled notifications. Enabling puts the action in a list kept in the current world's registry;
 * UpdateEnabled walks that list, and Update reads the controls, stores the value and moves the
 * phase by action type. The value is stored before any handler runs, so a handler reads the new
 * one. Handlers may change the phase, so it is tested again wherever another step follows a
 * notification.
 */
#include "platform/input/input_action.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input_action_asset.h"
#include "platform/input/input_action_map.h"
#include "platform/input/input_control.h"

namespace platform {
namespace {

// Raw pointers, not owned: an action takes itself out in Unlist when it is disabled or destroyed.
struct Enabled {
    std::vector<InputAction*> list;
};
std::vector<InputAction*>& EnabledActions() {
    return World::Get().Registry<Enabled>().list;
}

// "2DVector(mode=1)": 0 normalises diagonals, 1 and 2 keep the raw sum.
int CompositeMode(std::string_view path) {
    // Takes the single character after "mode=" as a digit. A path without it, or one that ends at
    // the equals sign, gives 0.
    const size_t m = path.find("mode=");
    if (m == std::string_view::npos || m + 5 >= path.size()) return 0;
    return path[m + 5] - '0';
}

}  // namespace

InputAction::InputAction(InputActionMap* map, std::string name, std::string id,
                         InputActionType type, std::string expectedControlType)
    : map_(map),
      name_(std::move(name)),
      id_(std::move(id)),
      expectedControlType_(std::move(expectedControlType)),
      type_(type) {}

InputAction::~InputAction() {
    Unlist();
}

void InputAction::List() {
    World* w = World::Current();
    if (!w) return;
    listedIn_.world = w;
    w->Link(&listedIn_);
    w->Registry<Enabled>().list.push_back(this);
}

void InputAction::Unlist() {
    // Uses the world remembered by List, since another one may be current by now. Null means not
    // listed, so the destructor can call this after Disable at no cost.
    World* w = listedIn_.world;
    if (!w) return;
    std::erase(w->Registry<Enabled>().list, this);
    w->Unlink(&listedIn_);
    listedIn_.world = nullptr;
}

void InputAction::Enable() {
    if (enabled()) return;
    // Starting from zero makes a control that is already held count as a change on the next
    // Update.
    phase_ = InputActionPhase::Waiting;
    value_ = glm::vec2(0.f);
    triggered_ = false;
    List();
}

void InputAction::Disable() {
    if (!enabled()) return;
    Unlist();
    // Must be worked out before the value is cleared. A button pressed to 0.3 is still Waiting but
    // has a value, so it gets its canceled too.
    const bool active = phase_ == InputActionPhase::Started ||
                        phase_ == InputActionPhase::Performed || value_ != glm::vec2(0.f);
    value_ = glm::vec2(0.f);
    if (active) Fire(canceled, InputActionPhase::Canceled);
    // Set last because Fire leaves Canceled behind, which still counts as enabled: an Enable from
    // a handler returns at once and the action ends up disabled.
    phase_ = InputActionPhase::Disabled;
    triggered_ = false;
}

void InputAction::Fire(Callback& list, InputActionPhase phase) {
    phase_ = phase;
    CallbackContext ctx{this, phase, Time::realtimeSinceStartup()};
    list.Invoke(ctx);
}

glm::vec2 InputAction::ReadControls() const {
    const InputActionAsset* asset = map_ ? map_->asset() : nullptr;
    const auto& all = map_->bindings();
    glm::vec2 best(0.f);
    float bestLen = 0.f;
    // The longest vector wins and controls are not summed; on a tie the earlier binding stays.
    auto consider = [&](glm::vec2 v) {
        const float len = glm::length(v);
        if (len > bestLen) best = v, bestLen = len;
    };
    for (size_t k = 0; k < bindings_.size(); ++k) {
        const InputBinding& b = all[size_t(bindings_[k])];
        if (b.isPartOfComposite) continue;  // read through their head
        if (!b.isComposite) {
            if (!asset || asset->Applies(b)) consider(InputControl::ReadVector(b.path));
            continue;
        }
        glm::vec2 v(0.f);
        // Parts are found by position, as the unbroken run after the head in the map's list. The
        // filter is tested on each part, and a refused part adds nothing.
        for (size_t p = size_t(bindings_[k]) + 1; p < all.size() && all[p].isPartOfComposite; ++p) {
            const InputBinding& part = all[p];
            if (asset && !asset->Applies(part)) continue;
            const float x = InputControl::ReadVector(part.path).x;
            if (part.name == "up")
                v.y += x;
            else if (part.name == "down")
                v.y -= x;
            else if (part.name == "right")
                v.x += x;
            else if (part.name == "left")
                v.x -= x;
        }
        // Two keys bound to "up" add to 2 and are cut back to 1; up with down cancels to 0.
        v = glm::clamp(v, glm::vec2(-1.f), glm::vec2(1.f));
        // Up and right give (1, 1), which mode 0 turns into about (0.71, 0.71). Zero is left out
        // because it has no direction to normalise.
        if (CompositeMode(b.path) == 0 && v != glm::vec2(0.f)) v = glm::normalize(v);
        consider(v);
    }
    return best;
}

void InputAction::Update() {
    if (!enabled()) return;
    const glm::vec2 v = ReadControls();
    const glm::vec2 old = value_;
    value_ = v;
    triggered_ = false;
    const float mag = glm::length(v);
    const bool wasActive =
        phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    switch (type_) {
        case InputActionType::Button:
            // Readings of 0.3, 0.7, 0.6, 0.4 send nothing, started and performed, nothing, then
            // canceled.
            if (!wasActive && mag >= 0.5f) {
                triggered_ = true;
                Fire(started, InputActionPhase::Started);
                // A started handler may have disabled the action, and then performed must not
                // follow.
                if (phase_ == InputActionPhase::Started)
                    Fire(performed, InputActionPhase::Performed);
            } else if (wasActive && mag < 0.5f) {
                Fire(canceled, InputActionPhase::Canceled);
                // Without the test, an action disabled by the handler would become Waiting again
                // while out of the list.
                if (phase_ == InputActionPhase::Canceled) phase_ = InputActionPhase::Waiting;
            }
            break;
        case InputActionType::Value:
            if (!wasActive && mag > 0.f) {
                triggered_ = true;
                Fire(started, InputActionPhase::Started);
                if (phase_ == InputActionPhase::Started)
                    Fire(performed, InputActionPhase::Performed);
            } else if (wasActive && mag == 0.f) {
                Fire(canceled, InputActionPhase::Canceled);
                if (phase_ == InputActionPhase::Canceled) phase_ = InputActionPhase::Waiting;
            } else if (wasActive && v != old) {
                triggered_ = true;
                Fire(performed, InputActionPhase::Performed);
            }
            break;
        case InputActionType::PassThrough:
            if (v != old) {
                triggered_ = true;
                Fire(performed, InputActionPhase::Performed);
            }
            break;
    }
}

void InputAction::UpdateEnabled() {
    // A callback may enable or disable actions: walk a copy.
    static std::vector<InputAction*> scratch;
    scratch = EnabledActions();
    // Looks in the live list before each call: an earlier handler may have disabled or destroyed
    // an action that is still in the copy. Actions enabled by a handler wait for the next call.
    for (InputAction* a : scratch)
        if (std::find(EnabledActions().begin(), EnabledActions().end(), a) !=
            EnabledActions().end())
            a->Update();
}

}  // namespace platform
