#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_action.h"
#include "platform/input/input_action_asset.h"

namespace game {

// Receiver of the "Gameplay" map's notifications (started, performed and canceled of each
// action).
class IGameplayActions {
  public:
    using Context = platform::InputAction::CallbackContext;
    virtual ~IGameplayActions() = default;
    virtual void OnMovement(const Context& context) = 0;
    virtual void OnJump(const Context& context) = 0;
    virtual void OnCamera(const Context& context) = 0;
    virtual void OnAttack(const Context& context) = 0;
    virtual void OnRide(const Context& context) = 0;
};

// The keyboard and game-pad action map of the game, built from its embedded document: the map
// "Gameplay" with Movement, Jump, Camera, Attack and Ride, and the Keyboard, GamePad and Mouse
// control schemes. Made by the session controller (scene lifetime).
class MovementActions {
  public:
    // The embedded document (asset "MovementActions").
    static const char* const kJson;

    MovementActions();
    ~MovementActions();
    MovementActions(const MovementActions&) = delete;
    MovementActions& operator=(const MovementActions&) = delete;

    platform::InputActionAsset* asset() const { return asset_.get(); }

    // The "Gameplay" map and its actions.
    struct GameplayActions {
        MovementActions* wrapper = nullptr;
        platform::InputActionMap* map = nullptr;
        platform::InputAction* Movement = nullptr;
        platform::InputAction* Jump = nullptr;
        platform::InputAction* Camera = nullptr;
        platform::InputAction* Attack = nullptr;
        platform::InputAction* Ride = nullptr;
        void Enable();
        void Disable();
        bool enabled() const;
        // Moves the three notifications of all five actions from the previous receiver to
        // `instance` (null only removes).
        void SetCallbacks(IGameplayActions* instance);
    };
    GameplayActions& Gameplay() { return gameplay_; }

    const platform::InputControlScheme& KeyboardScheme();
    const platform::InputControlScheme& GamePadScheme();
    const platform::InputControlScheme& MouseScheme();

    void Enable() { asset_->Enable(); }
    void Disable() { asset_->Disable(); }
    // Disables and lets go of the actions' receivers.
    void Dispose();
    platform::InputAction* FindAction(std::string_view actionNameOrId,
                                      bool throwIfNotFound = false) const;
    int FindBinding(const platform::InputBinding& mask, platform::InputAction** action) const {
        return asset_->FindBinding(mask, action);
    }
    bool Contains(const platform::InputAction* action) const { return asset_->Contains(action); }
    void SetBindingMask(std::optional<std::string> group) {
        asset_->SetBindingMask(std::move(group));
    }
    void SetDevices(std::optional<std::vector<std::string>> devices) {
        asset_->SetDevices(std::move(devices));
    }

  private:
    const platform::InputControlScheme& Scheme(int& index, std::string_view name);

    std::unique_ptr<platform::InputActionAsset> asset_;
    GameplayActions gameplay_;
    IGameplayActions* callbacks_ = nullptr;
    std::vector<std::pair<platform::InputAction::Callback*, int>> tokens_;
    int keyboardSchemeIndex_ = -1, gamePadSchemeIndex_ = -1, mouseSchemeIndex_ = -1;
};

}  // namespace game
