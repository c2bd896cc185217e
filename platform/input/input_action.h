#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/callback_list.h"
#include "platform/engine/world.h"
#include "platform/input/input_binding.h"

namespace platform {

class InputActionMap;

// How an action turns its controls into notifications.
enum class InputActionType : uint8_t {
    Value,        // started when actuated, performed on every change, canceled at rest
    Button,       // started and performed when pressed past half way, canceled when released
    PassThrough,  // performed on every change, rest included; no started, no canceled
};

enum class InputActionPhase : uint8_t { Disabled, Waiting, Started, Performed, Canceled };

// A named input of an action map (Jump, Movement…): owned by its map, enabled with it.
// Its controls are read once per frame, in step 1, by the Input system.
class InputAction {
  public:
    // What a notification carries (lives for the call).
    struct CallbackContext {
        InputAction* action = nullptr;
        InputActionPhase phase = InputActionPhase::Waiting;
        double time = 0;  // real seconds since start
        bool started() const { return phase == InputActionPhase::Started; }
        bool performed() const { return phase == InputActionPhase::Performed; }
        bool canceled() const { return phase == InputActionPhase::Canceled; }
        template <class T>
        T ReadValue() const {
            return action->ReadValue<T>();
        }
    };
    using Callback = CallbackList<const CallbackContext&>;

    InputAction(InputActionMap* map, std::string name, std::string id, InputActionType type,
                std::string expectedControlType);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionType type() const { return type_; }
    // "Vector2", "Button", "Axis" or empty.
    const std::string& expectedControlType() const { return expectedControlType_; }
    InputActionMap* actionMap() const { return map_; }
    // Indices into the map's bindings (composite heads and their parts included).
    const std::vector<int>& bindingIndices() const { return bindings_; }

    void Enable();
    void Disable();
    bool enabled() const { return phase_ != InputActionPhase::Disabled; }
    InputActionPhase phase() const { return phase_; }
    // Pressed this frame (buttons), or performed this frame (the others).
    bool triggered() const { return triggered_; }

    // The current value: float for buttons and axes (vectors give their length), vec2 for
    // vectors (a float control gives (value, 0)).
    template <class T>
    T ReadValue() const;

    Callback started, performed, canceled;

    // Called by the Input system once per frame: reads every enabled action's controls.
    static void UpdateEnabled();
    // Reads the controls now and sends what changed (what UpdateEnabled does for one action).
    void Update();

  private:
    friend class InputActionMap;
    // Into / out of the enabled list of the world it was enabled in (none running: no list).
    void List();
    void Unlist();
    void Fire(Callback& list, InputActionPhase phase);
    glm::vec2 ReadControls() const;

    InputActionMap* map_;
    std::string name_, id_, expectedControlType_;
    InputActionType type_;
    std::vector<int> bindings_;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    glm::vec2 value_{0.f};
    bool triggered_ = false;
    detail::WorldLink listedIn_;  // the world whose enabled list holds it
};

template <>
inline float InputAction::ReadValue<float>() const {
    return expectedControlType_ == "Vector2" ? glm::length(value_) : value_.x;
}
template <>
inline glm::vec2 InputAction::ReadValue<glm::vec2>() const {
    return value_;
}
template <>
inline bool InputAction::ReadValue<bool>() const {
    return ReadValue<float>() >= 0.5f;
}

}  // namespace platform
