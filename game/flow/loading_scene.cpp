/*
 * Creates the persistent managers, then lays out the start-up screen and hands its bar, two texts
 * and the ad object to a Loading component, which drives them from then on. The layout is static
 * apart from those parts. Siblings are created back to front: background, band, then titles and
 * progress bar.
 */
#include "ads/ad_manager.h"
#include "game/flow/loading.h"
#include "game/flow/scene_builders.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"

namespace game {

using namespace platform;

namespace {

// Places a text by anchor, offset and size. The string is left to the caller; the two labels that
// Loading writes to stay without one here.
Text* Label(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
            float fontSize, TextAnchor align) {
    auto* t = CreateRect(name, parent, anchor, pos, size)->gameObject()->AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = align;
    return t;
}

}  // namespace

void BuildLoadingScene() {
    // The persistent managers, in their start order (analytics, remote configuration, then the
    // rest); each moves out of the scene as it registers.
    Instantiate("TrackingManager");
    Instantiate("RemoteConfigManager");
    // SetUpGame registers this template and the SoundManager one, so it must have succeeded before
    // this scene is built.
    Instantiate("GameManager");
    Instantiate("SoundManager");
    // The ad manager waits, inactive, until remote values are known.
    GameObject* ads = Instantiate("AdManger");
    // Loading::IeLoading switches it on once the remote wait is over; a null object is tolerated
    // in both places.
    if (ads) ads->SetActive(false);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = {0.06f, 0.07f, 0.09f, 1.f};

    GameObject* canvasGo = GameObject::Create("LoadingCanvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>()->sortingOrder = 100;
    Transform* root = canvasGo->transform();

    RectTransform* bgRt = CreateRect("Background", root, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    bgRt->Stretch();
    bgRt->gameObject()->AddComponent<Image>()->color = {0.08f, 0.09f, 0.11f, 1.f};
    RectTransform* bandRt = CreateRect("Band", root, {0.5f, 0.5f}, {0.f, 90.f}, {0.f, 260.f});
    // Anchors spanning 0 to 1 across make the band as wide as the canvas, with the zero width
    // adding nothing; the equal vertical anchors keep its height at 260.
    bandRt->anchorMin = {0.f, 0.5f};
    bandRt->anchorMax = {1.f, 0.5f};
    bandRt->gameObject()->AddComponent<Image>()->color = {0.13f, 0.15f, 0.18f, 1.f};

    Text* title = Label("Title", root, {0.5f, 0.5f}, {0.f, 120.f}, {1400.f, 170.f}, 150.f,
                        TextAnchor::MiddleCenter);
    title->text = "BREACHPOINT";
    title->bold = true;
    title->color = {1.f, 0.78f, 0.1f, 1.f};
    Text* tag = Label("Tagline", root, {0.5f, 0.5f}, {0.f, 10.f}, {1400.f, 60.f}, 40.f,
                      TextAnchor::MiddleCenter);
    tag->text = "DEFUSE  ·  RESCUE  ·  ELIMINATE";
    tag->color = {0.75f, 0.78f, 0.82f, 1.f};

    auto* barBg = CreateRect("ProgressBar", root, {0.5f, 0.f}, {0.f, 190.f}, {1200.f, 40.f})
                      ->gameObject()
                      ->AddComponent<Image>();
    barBg->sprite = Sprite::RoundedRect(20.f);
    barBg->color = {0.f, 0.f, 0.f, 0.6f};
    // With the anchors stretched below, the size is an offset from the parent: 1200 x 40 less 8
    // gives 1192 x 32, a margin of 4 on each side. The corner radii, 20 and 16, are half of each
    // height, so both bars have round ends.
    RectTransform* fillRt =
        CreateRect("Fill", barBg->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {-8.f, -8.f});
    fillRt->anchorMin = {0.f, 0.f};
    fillRt->anchorMax = {1.f, 1.f};
    auto* fill = fillRt->gameObject()->AddComponent<Image>();
    fill->sprite = Sprite::RoundedRect(16.f);
    fill->color = {1.f, 0.72f, 0.12f, 1.f};
    fill->type = Image::Type::Filled;
    // Loading's tween starts from the current amount, so the bar has to begin empty.
    fill->SetFillAmount(0.f);

    Text* loadingTxt = Label("LoadingText", root, {0.5f, 0.f}, {0.f, 260.f}, {1200.f, 60.f}, 40.f,
                             TextAnchor::MiddleCenter);
    Text* version = Label("Version", root, {1.f, 0.f}, {-30.f, 30.f}, {600.f, 50.f}, 30.f,
                          TextAnchor::MiddleRight);
    version->color = {0.6f, 0.62f, 0.66f, 1.f};

    GameObject* loadingGo = GameObject::Create("Loading");
    auto* loading = loadingGo->AddComponent<game::Loading>();
    // Loading::Start needs the bar and the texts, so they are wired while the scene is being
    // built.
    loading->progress = fill;
    loading->loadingTxt = loadingTxt;
    loading->versionTXT = version;
    loading->adManager = ads;
    // Shown in this order, one every 0.5 s, and repeated; the first also appears as soon as
    // Loading starts.
    loading->loadings = {"Loading the maps...", "Checking the gear...", "Briefing the squad...",
                         "Locking and loading..."};
}

}  // namespace game
