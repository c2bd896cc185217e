/*
 * Builds the one screen a second running copy shows, and the text that goes with it. RunGame
 * prints SecondCopyMessage to stderr, then registers BuildSecondCopyScreen as scene 0 in place of
 * the game. From there the only ways on are the button and two keys, which all end in
 * Application::Quit.
 */
#include "app/second_copy_screen.h"

#include "game/screens/layout_kit.h"
#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic_raycaster.h"
#include "platform/engine/application.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/key_code.h"

namespace app {

using namespace platform;
namespace layout = game::layout;

namespace {

// Escape or Return leaves, as the button does.
class QuitOnKey : public Component {
  public:
    // Polled each frame, so the screen can be left without a pointer.
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Return))
            Application::Quit();
    }
};

}  // namespace

namespace {

// In a browser the copies are tabs of one site, and its data folder is no path of the player's.
bool InBrowser() {
    // Decided at run time from the platform, so both wordings are in every build.
    return Application::platform() == RuntimePlatform::WebGLPlayer;
}

}  // namespace

// Kept to one line because RunGame prints it after a "breachpoint: " prefix. With dataDir "saves"
// it reads "... on the data folder saves. Close it, ...".
std::string SecondCopyMessage(const std::string& dataDir) {
    if (InBrowser())
        return "The game is already open in another tab or window of this browser. Close it, "
               "then reload this page.";
    return "Another copy of the game is already running on the data folder " + dataDir +
           ". Close it, then start the game again.";
}

namespace {

// The same words for the screen, the folder on a line of its own.
std::string ScreenMessage(const std::string& dataDir) {
    // dataDir goes unused on this branch. The line breaks here are set by hand to suit the card,
    // so a change of wording means placing them again, and SecondCopyMessage has to be kept in
    // step.
    if (InBrowser())
        return "The game is already open in another tab\nor window of this browser.\n\nClose "
               "it, then reload this page.";
    return "The game is already running on the data folder\n" + dataDir +
           "\n\nClose that copy, then start the game again.";
}

}  // namespace

// Runs as the scene's builder, with none of the game's content set up, so it makes its own camera
// and canvas. Parents come before children, since each layout call takes the parent's transform.
void BuildSecondCopyScreen(const std::string& dataDir) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();

    GameObject* root = GameObject::Create("SecondCopyCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->matchWidthOrHeight = 1.f;
    root->AddComponent<GraphicRaycaster>();
    // Sits on the root so that the keys work for as long as the screen is up.
    root->AddComponent<QuitOnKey>();
    layout::Paint(layout::Stretch("Backdrop", root->transform()), {0.07f, 0.08f, 0.11f, 1.f},
                  Sprite{}, false);

    RectTransform* card =
        layout::Rect("Card", root->transform(), glm::vec2(0.5f), glm::vec2(0.f), {1200.f, 620.f});
    layout::Paint(card, layout::kCard, Sprite::RoundedRect(36.f), false);
    // Anchored to the card's top edge (y 1), so the negative offset moves it down into the card;
    // the button below uses the bottom edge (y 0) and a positive offset.
    RectTransform* head =
        layout::Rect("Title", card->transform(), {0.5f, 1.f}, {0.f, -70.f}, {1140.f, 110.f});
    layout::Paint(head, layout::kAccent, Sprite::RoundedRect(24.f), false);
    layout::Write(layout::Stretch("Text", head->transform()), "ALREADY RUNNING", 64.f,
                  TextAnchor::MiddleCenter, layout::kDark);
    layout::Write(
        layout::Rect("Body", card->transform(), glm::vec2(0.5f), {0.f, 10.f}, {1060.f, 240.f}),
        ScreenMessage(dataDir), 44.f, TextAnchor::MiddleCenter, layout::kTextDim, false);

    RectTransform* quit =
        layout::Rect("QuitBtn", card->transform(), {0.5f, 0.f}, {0.f, 100.f}, {420.f, 130.f});
    layout::Paint(quit, layout::kAccent, Sprite::RoundedRect(28.f));
    // The lambda captures nothing, so it holds no reference to this function's locals once the
    // builder has returned.
    quit->gameObject()->AddComponent<Button>()->onClick.AddListener([] { Application::Quit(); });
    layout::Write(layout::Stretch("Label", quit->transform()), "QUIT", 56.f,
                  TextAnchor::MiddleCenter, layout::kDark);
}

}  // namespace app
