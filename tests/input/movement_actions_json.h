#pragma once
// The game's movement action map document, as the session controller embeds it: one map
// "Gameplay" with five actions and the Keyboard, GamePad and Mouse schemes.
inline constexpr const char* kMovementActionsJson = R"json({
  "name": "MovementActions",
  "maps": [{
    "name": "Gameplay", "id": "0f6a7b9e-5a1d-4c43-9d8e-1a0c2b7e4f10",
    "actions": [
      {"name": "Movement", "type": "PassThrough", "id": "b1d6b1f2-2f9e-4b5e-8c2d-6f1e7a3c9d01", "expectedControlType": "Vector2", "processors": "", "interactions": ""},
      {"name": "Jump", "type": "Button", "id": "c2e7c2a3-3a0f-4c6f-9d3e-7a2f8b4d0e02", "expectedControlType": "Button", "processors": "", "interactions": ""},
      {"name": "Camera", "type": "PassThrough", "id": "d3f8d3b4-4b1a-4d7a-8e4f-8b3a9c5e1f03", "expectedControlType": "Vector2", "processors": "", "interactions": ""},
      {"name": "Attack", "type": "Button", "id": "e4a9e4c5-5c2b-4e8b-9f5a-9c4b0d6f2a04", "expectedControlType": "Button", "processors": "", "interactions": ""},
      {"name": "Ride", "type": "Button", "id": "f5b0f5d6-6d3c-4f9c-8a6b-0d5c1e7a3b05", "expectedControlType": "Button", "processors": "", "interactions": ""}
    ],
    "bindings": [
      {"name": "WASD", "id": "01", "path": "2DVector", "interactions": "", "processors": "", "groups": "", "action": "Movement", "isComposite": true, "isPartOfComposite": false},
      {"name": "up", "id": "02", "path": "<Keyboard>/w", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Movement", "isComposite": false, "isPartOfComposite": true},
      {"name": "down", "id": "03", "path": "<Keyboard>/s", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Movement", "isComposite": false, "isPartOfComposite": true},
      {"name": "left", "id": "04", "path": "<Keyboard>/a", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Movement", "isComposite": false, "isPartOfComposite": true},
      {"name": "right", "id": "05", "path": "<Keyboard>/d", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Movement", "isComposite": false, "isPartOfComposite": true},
      {"name": "LeftStick", "id": "06", "path": "2DVector(mode=1)", "interactions": "", "processors": "", "groups": "", "action": "Movement", "isComposite": true, "isPartOfComposite": false},
      {"name": "up", "id": "07", "path": "<Gamepad>/leftStick/up", "interactions": "", "processors": "", "groups": "GamePad", "action": "Movement", "isComposite": false, "isPartOfComposite": true},
      {"name": "down", "id": "08", "path": "<Gamepad>/leftStick/down", "interactions": "", "processors": "", "groups": "GamePad", "action": "Movement", "isComposite": false, "isPartOfComposite": true},
      {"name": "left", "id": "09", "path": "<Gamepad>/leftStick/left", "interactions": "", "processors": "", "groups": "GamePad", "action": "Movement", "isComposite": false, "isPartOfComposite": true},
      {"name": "right", "id": "10", "path": "<Gamepad>/leftStick/right", "interactions": "", "processors": "", "groups": "GamePad", "action": "Movement", "isComposite": false, "isPartOfComposite": true},
      {"name": "Dpad", "id": "11", "path": "2DVector", "interactions": "", "processors": "", "groups": "", "action": "Movement", "isComposite": true, "isPartOfComposite": false},
      {"name": "up", "id": "12", "path": "<Gamepad>/dpad/up", "interactions": "", "processors": "", "groups": "GamePad", "action": "Movement", "isComposite": false, "isPartOfComposite": true},
      {"name": "down", "id": "13", "path": "<Gamepad>/dpad/down", "interactions": "", "processors": "", "groups": "GamePad", "action": "Movement", "isComposite": false, "isPartOfComposite": true},
      {"name": "left", "id": "14", "path": "<Gamepad>/dpad/left", "interactions": "", "processors": "", "groups": "GamePad", "action": "Movement", "isComposite": false, "isPartOfComposite": true},
      {"name": "right", "id": "15", "path": "<Gamepad>/dpad/right", "interactions": "", "processors": "", "groups": "GamePad", "action": "Movement", "isComposite": false, "isPartOfComposite": true},
      {"name": "", "id": "16", "path": "<AndroidJoystick>/stick", "interactions": "", "processors": "", "groups": "", "action": "Movement", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "17", "path": "<Keyboard>/space", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Jump", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "18", "path": "<Gamepad>/buttonSouth", "interactions": "", "processors": "", "groups": "GamePad", "action": "Jump", "isComposite": false, "isPartOfComposite": false},
      {"name": "RightStick", "id": "19", "path": "2DVector(mode=2)", "interactions": "", "processors": "", "groups": "", "action": "Camera", "isComposite": true, "isPartOfComposite": false},
      {"name": "up", "id": "20", "path": "<Gamepad>/rightStick/up", "interactions": "", "processors": "", "groups": "GamePad", "action": "Camera", "isComposite": false, "isPartOfComposite": true},
      {"name": "down", "id": "21", "path": "<Gamepad>/rightStick/down", "interactions": "", "processors": "", "groups": "GamePad", "action": "Camera", "isComposite": false, "isPartOfComposite": true},
      {"name": "left", "id": "22", "path": "<Gamepad>/rightStick/left", "interactions": "", "processors": "", "groups": "GamePad", "action": "Camera", "isComposite": false, "isPartOfComposite": true},
      {"name": "right", "id": "23", "path": "<Gamepad>/rightStick/right", "interactions": "", "processors": "", "groups": "GamePad", "action": "Camera", "isComposite": false, "isPartOfComposite": true},
      {"name": "Arrows", "id": "24", "path": "2DVector", "interactions": "", "processors": "", "groups": "", "action": "Camera", "isComposite": true, "isPartOfComposite": false},
      {"name": "up", "id": "25", "path": "<Keyboard>/upArrow", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Camera", "isComposite": false, "isPartOfComposite": true},
      {"name": "down", "id": "26", "path": "<Keyboard>/downArrow", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Camera", "isComposite": false, "isPartOfComposite": true},
      {"name": "left", "id": "27", "path": "<Keyboard>/leftArrow", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Camera", "isComposite": false, "isPartOfComposite": true},
      {"name": "right", "id": "28", "path": "<Keyboard>/rightArrow", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Camera", "isComposite": false, "isPartOfComposite": true},
      {"name": "", "id": "29", "path": "<Keyboard>/ctrl", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Attack", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "30", "path": "<Gamepad>/rightTrigger", "interactions": "", "processors": "", "groups": "", "action": "Attack", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "31", "path": "<Keyboard>/ctrl", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Ride", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "32", "path": "<Gamepad>/rightShoulder", "interactions": "", "processors": "", "groups": "GamePad", "action": "Ride", "isComposite": false, "isPartOfComposite": false}
    ]
  }],
  "controlSchemes": [
    {"name": "Keyboard", "bindingGroup": "Keyboard", "devices": [{"devicePath": "<Keyboard>", "isOptional": false, "isOR": false}]},
    {"name": "GamePad", "bindingGroup": "GamePad", "devices": [{"devicePath": "<Gamepad>", "isOptional": false, "isOR": false}]},
    {"name": "Mouse", "bindingGroup": "Mouse", "devices": [{"devicePath": "<Mouse>", "isOptional": false, "isOR": false}]}
  ]
})json";
