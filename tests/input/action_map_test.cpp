/*
 * Loads the embedded movement document into an InputActionAsset and checks it from both ends. The
 * asset-only tests compare the parsed maps, bindings and schemes with the document and expect
 * broken documents to be refused. The InputTest ones push keyboard and gamepad events through the
 * driver and watch callbacks and values. Events are seen by an action only after a driver step,
 * and only once its asset has been enabled.
 */
#include <string>
#include <vector>

#include "input_fixture.h"
#include "movement_actions_json.h"
#include "platform/input/input_action_asset.h"

using namespace platform;
using K = PlatformEvent::Kind;

namespace {

// Uses EXPECT because ASSERT needs a void function. A failed load is reported with the parser's
// error and null is returned to the caller.
std::unique_ptr<InputActionAsset> LoadMovement() {
    std::string error;
    auto asset = InputActionAsset::FromJson(kMovementActionsJson, &error);
    EXPECT_TRUE(asset) << error;
    return asset;
}

// Counts the bindings an action lists for itself. A composite counts once and its parts not at
// all: Movement has three composites and one plain stick, so 4, although it fills 16 entries of
// the document.
int Heads(const InputAction& a) {
    return int(a.bindingIndices().size());
}

TEST(InputActionAssetLoad, MovementDocumentHasItsFiveActionsBindingsAndThreeSchemes) {
    auto asset = LoadMovement();
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->name(), "MovementActions");
    ASSERT_EQ(asset->actionMaps().size(), 1u);
    InputActionMap* gameplay = asset->FindActionMap("Gameplay");
    ASSERT_TRUE(gameplay);
    // Here composites and their parts each count: Movement 16, Jump 2, Camera 10, Attack 2 and
    // Ride 2 make 32.
    EXPECT_EQ(gameplay->bindings().size(), 32u);

    // Rows stand in the document's order, since they are compared with the actions by index.
    struct Want {
        const char* name;
        InputActionType type;
        const char* control;
        int heads;
    } wants[] = {
        {"Movement", InputActionType::PassThrough, "Vector2", 4},
        {"Jump", InputActionType::Button, "Button", 2},
        {"Camera", InputActionType::PassThrough, "Vector2", 2},
        {"Attack", InputActionType::Button, "Button", 2},
        {"Ride", InputActionType::Button, "Button", 2},
    };
    // ASSERT, because the loop below indexes five actions.
    ASSERT_EQ(gameplay->actions().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const InputAction& a = *gameplay->actions()[i];
        EXPECT_EQ(a.name(), wants[i].name);
        EXPECT_EQ(a.type(), wants[i].type) << a.name();
        EXPECT_EQ(a.expectedControlType(), wants[i].control) << a.name();
        EXPECT_EQ(Heads(a), wants[i].heads) << a.name();
    }

    ASSERT_EQ(asset->controlSchemes().size(), 3u);
    const char* schemes[] = {"Keyboard", "GamePad", "Mouse"};
    const char* devices[] = {"<Keyboard>", "<Gamepad>", "<Mouse>"};
    for (int i = 0; i < 3; ++i) {
        // A scheme's index is its place in the document.
        EXPECT_EQ(asset->FindControlSchemeIndex(schemes[i]), i);
        const InputControlScheme& s = asset->controlSchemes()[size_t(i)];
        EXPECT_EQ(s.bindingGroup, schemes[i]);
        ASSERT_EQ(s.deviceRequirements.size(), 1u);
        EXPECT_EQ(s.deviceRequirements[0].controlPath, devices[i]);
        EXPECT_FALSE(s.deviceRequirements[0].isOptional);
    }
    EXPECT_EQ(asset->FindControlSchemeIndex("Touch"), -1);

    InputAction* jump = asset->FindAction("Gameplay/Jump");
    // One action is reached by map and name, by name alone in another letter case, and by its id.
    // Comparing pointers shows that the lookups share one object.
    EXPECT_EQ(jump, asset->FindAction("jump"));
    EXPECT_EQ(jump, asset->FindAction("c2e7c2a3-3a0f-4c6f-9d3e-7a2f8b4d0e02"));
    EXPECT_TRUE(asset->Contains(jump));
    InputAction* found = nullptr;
    InputBinding mask;
    mask.path = "<Gamepad>/rightShoulder";
    // The result is a zero-based place in the map's binding list, so the document's entry "32" is
    // 31. The action owning the binding comes back through the second argument.
    EXPECT_EQ(asset->FindBinding(mask, &found), 31);
    EXPECT_EQ(found, asset->FindAction("Ride"));
    mask.path = "<Keyboard>/ctrl";
    // The same path is bound to Attack at 28 and to Ride at 30; the search stops at the first.
    EXPECT_EQ(asset->FindBinding(mask, &found), 28) << "the first of the two ctrl bindings";
    EXPECT_EQ(found, asset->FindAction("Attack"));
}

TEST_F(InputTest, MissingActionIsNullAndLoggedWhenAsked) {
    auto asset = LoadMovement();
    EXPECT_EQ(asset->FindAction("Crouch"), nullptr);
    // The silent lookup is checked before the logging one, whose message would put the same word
    // in the log.
    EXPECT_FALSE(driver->LogContains("Crouch"));
    EXPECT_EQ(asset->FindAction("Crouch", true), nullptr);
    EXPECT_TRUE(driver->LogContains("no action 'Crouch'"));
}

TEST_F(InputTest, ButtonStartsPerformsAndCancelsWithTheKey) {
    auto asset = LoadMovement();
    InputAction* jump = asset->FindAction("Jump");
    std::vector<std::string> seen;
    jump->started.Add([&](const InputAction::CallbackContext& c) {
        seen.push_back("started");
        EXPECT_TRUE(c.started());
    });
    jump->performed.Add([&](const InputAction::CallbackContext& c) {
        seen.push_back("performed");
        EXPECT_TRUE(c.ReadValue<bool>());
    });
    jump->canceled.Add([&](const InputAction::CallbackContext&) { seen.push_back("canceled"); });

    driver->KeyDown(KeyCode::Space);
    driver->Step();
    EXPECT_TRUE(seen.empty()) << "a disabled action reports nothing";
    // The key is released and a frame run before enabling, so the next press is a fresh one for
    // the action.
    driver->KeyUp(KeyCode::Space);
    driver->Step();

    asset->Enable();
    driver->KeyDown(KeyCode::Space);
    driver->Step();
    // True only in the frame that performs the action. Two frames later the key is still held and
    // it is false.
    EXPECT_TRUE(jump->triggered());
    driver->Step(2);
    EXPECT_FALSE(jump->triggered());
    driver->KeyUp(KeyCode::Space);
    driver->Step();
    // A second round through the action's other binding, the gamepad's south button.
    Push(K::PadButtonDown, int64_t(PadButton::South));
    driver->Step();
    asset->Disable();  // held while disabled: canceled
    // Two full rounds, one by key and one by pad. The last "canceled" comes from Disable itself,
    // as no frame runs after it.
    EXPECT_EQ(seen, (std::vector<std::string>{"started", "performed", "canceled", "started",
                                              "performed", "canceled"}));
}

TEST_F(InputTest, CompositesCombineTheirPartsAndTheSchemeMaskFiltersThem) {
    auto asset = LoadMovement();
    asset->Enable();
    InputAction* move = asset->FindAction("Movement");
    std::vector<glm::vec2> performed;
    move->performed.Add([&](const InputAction::CallbackContext& c) {
        performed.push_back(c.ReadValue<glm::vec2>());
    });
    driver->KeyDown(KeyCode::W);
    driver->KeyDown(KeyCode::D);
    driver->Step();
    ASSERT_EQ(performed.size(), 1u);
    // W and D give (1, 1), whose length is about 1.4142, so each part becomes 1 / 1.4142 = 0.7071.
    EXPECT_NEAR(performed[0].x, 0.7071f, 1e-4f) << "WASD normalises diagonals";
    EXPECT_NEAR(performed[0].y, 0.7071f, 1e-4f);
    driver->Step();
    EXPECT_EQ(performed.size(), 1u) << "pass-through reports changes only";
    driver->KeyUp(KeyCode::W);
    driver->KeyUp(KeyCode::D);
    driver->Step();
    ASSERT_EQ(performed.size(), 2u);
    EXPECT_EQ(performed[1], glm::vec2(0)) << "pass-through reports the return to rest";

    // The d-pad composite normalises too; the left stick's (mode 1) keeps the stick's reading,
    // with y up although the pad reports y down.
    Push(K::PadButtonDown, int64_t(PadButton::DpadUp));
    Push(K::PadButtonDown, int64_t(PadButton::DpadLeft));
    driver->Step();
    EXPECT_NEAR(move->ReadValue<glm::vec2>().x, -0.7071f, 1e-4f);
    EXPECT_NEAR(move->ReadValue<glm::vec2>().y, 0.7071f, 1e-4f);
    // The d-pad is still held, so two bindings now compete. The stick's y alone would read about
    // 0.469, and 0.7071 shows that the d-pad's full-length vector is kept.
    Push(K::PadAxis, int64_t(PadAxis::LeftY), -0.5f);
    driver->Step();
    EXPECT_NEAR(move->ReadValue<glm::vec2>().y, 0.7071f, 1e-4f) << "the strongest binding wins";
    Push(K::PadButtonUp, int64_t(PadButton::DpadUp));
    Push(K::PadButtonUp, int64_t(PadButton::DpadLeft));
    driver->Step();
    // With the d-pad released the stick takes over. Its first 0.125 is dropped and the rest is
    // scaled by 1 / 0.8: 0.375 / 0.8 = 0.46875. The x axis was never moved and stays 0.
    EXPECT_NEAR(move->ReadValue<glm::vec2>().y, (0.5f - 0.125f) / 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(move->ReadValue<glm::vec2>().x, 0.f);
    Push(K::PadAxis, int64_t(PadAxis::LeftY), 0.f);
    driver->Step();

    InputAction* camera = asset->FindAction("Camera");
    // The right stick, pushed fully up, and the left arrow both stay held to the end of the test.
    // Only the filter changes, and it alone decides which of them the action reads.
    Push(K::PadAxis, int64_t(PadAxis::RightY), -1.f);
    driver->KeyDown(KeyCode::LeftArrow);
    // The mask is matched with the binding groups. The composite's own entry has an empty group,
    // yet its GamePad parts still come through.
    asset->SetBindingMask("GamePad");
    driver->Step();
    EXPECT_NEAR(camera->ReadValue<glm::vec2>().y, 1.f, 1e-5f);
    EXPECT_FLOAT_EQ(camera->ReadValue<glm::vec2>().x, 0.f) << "keyboard masked out";
    // Swapping the mask swaps the source without a new event: the arrow now gives (-1, 0) and the
    // stick is ignored.
    asset->SetBindingMask("Keyboard");
    driver->Step();
    EXPECT_EQ(camera->ReadValue<glm::vec2>(), glm::vec2(-1, 0));
    // Clearing the mask leaves the device list as the only filter. It matches the device part of
    // the path, so the arrow is dropped although no group is excluded.
    asset->SetBindingMask(std::nullopt);
    asset->SetDevices(std::vector<std::string>{"<Gamepad>"});
    driver->Step();
    EXPECT_NEAR(camera->ReadValue<glm::vec2>().y, 1.f, 1e-5f);
    EXPECT_FLOAT_EQ(camera->ReadValue<glm::vec2>().x, 0.f);
}

// Each document has one mistake, and the expected text gives the path to it with zero-based array
// indices, so a message that blames the wrong element fails too.
TEST(InputActionAssetLoad, MalformedDocumentsAreRefusedNamingTheField) {
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {"not json", "not a JSON object"},
        {R"({"maps": {}})", "document.maps: expected an array"},
        {R"({"maps": [{"actions": []}]})", "document.maps[0].name: missing"},
        {R"({"maps": [{"name": "G", "actions": [{"name": "Jump", "type": "Hold"}]}]})",
         "document.maps[0].actions[0].type: unknown action type \"Hold\""},
        {R"({"maps": [{"name": "G", "actions": [{"name": "Jump", "type": "Button"}],
             "bindings": [{"path": "<Keyboard>/space", "action": "Fly"}]}]})",
         "document.maps[0].bindings[0].action: no action \"Fly\""},
        {R"({"maps": [{"name": "G", "actions": [{"name": "Jump", "type": "Button"}],
             "bindings": [{"name": "up", "path": "<Keyboard>/w", "action": "Jump",
                           "isPartOfComposite": true}]}]})",
         "document.maps[0].bindings[0]: a composite part without a composite"},
        {R"({"maps": [{"name": "G", "actions": [{"name": "Jump", "type": "Button"}],
             "bindings": [{"path": 5, "action": "Jump"}]}]})",
         "document.maps[0].bindings[0].path: expected a string"},
        {R"({"controlSchemes": [{"name": "K", "devices": [{"isOptional": false}]}]})",
         "document.controlSchemes[0].devices[0].devicePath: missing"},
    };
    // A refusal is a null asset with the error filled in. The expected text need only be part of
    // the message, and EXPECT lets the remaining cases run after a failure.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(InputActionAsset::FromJson(c.json, &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
}

}  // namespace
