/*
 * Builds and refreshes the canvas that shows what the ad service is doing. Ensure finds the
 * existing overlay or assembles its object tree, then hands the component references to the parts
 * that change. From then on Update polls AdMediationService: SyncViews gives each ad view a node,
 * and the panel follows ShowingAd. Taps go the other way, from the two buttons to PressClick and
 * PressClose, so the overlay keeps no ad state of its own.
 */
#include "platform/services/ad_overlay.h"

#include <cmath>

#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "platform/services/ad_mediation_service.h"

namespace platform {
namespace {

// The box is 1.4 times the font size high, so a 64-unit title gets 89.6 units. Wrapping is off, so
// each label stays on one line.
Text* Label(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, float size) {
    auto* t = CreateRect(name, parent, anchor, pos, {1100.f, size * 1.4f})
                  ->gameObject()
                  ->AddComponent<Text>();
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->wrap = false;
    return t;
}

// A format without a case of its own gets the generic title.
const char* TitleOf(AdFormat f) {
    switch (f) {
        case AdFormat::Rewarded:
            return "Rewarded video";
        case AdFormat::AppOpen:
            return "App-open ad";
        default:
            return "Advertisement";
    }
}

}  // namespace

// Can be called repeatedly: an existing overlay is returned as it is, so a second canvas is not
// built. Callers must handle null, which they get while no engine is current.
AdOverlay* AdOverlay::Ensure() {
    if (!Engine::Current()) return nullptr;
    if (AdOverlay* o = FindObjectOfType<AdOverlay>(true)) return o;
    GameObject* root = GameObject::Create("AdOverlay");
    DontDestroyOnLoad(root);
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->referenceResolution = {1280.f, 720.f};

    // Banners and MRECs sit below the full-screen panel.
    RectTransform* viewsRt = CreateRect("Views", root->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    viewsRt->Stretch();
    RectTransform* panelRt = CreateRect("Panel", root->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    panelRt->Stretch();
    auto* bg = panelRt->gameObject()->AddComponent<Image>();
    bg->color = {0.05f, 0.06f, 0.08f, 0.94f};  // also swallows taps meant for the game
    auto* clickArea = panelRt->gameObject()->AddComponent<Button>();
    clickArea->onClick.AddListener([] { AdMediationService::Get().PressClick(); });
    clickArea->navigable = false;  // the whole panel: keys go to the close button instead

    Text* title = Label("Title", panelRt->transform(), {0.5f, 0.5f}, {0, 60}, 64.f);
    title->bold = true;
    Text* countdown = Label("Countdown", panelRt->transform(), {0.5f, 0.5f}, {0, -40}, 36.f);
    countdown->color = {0.8f, 0.8f, 0.85f, 1.f};

    // Hangs from the panel's top right corner, 24 units in on both axes. It is a child of the
    // panel, so it appears and disappears with it.
    RectTransform* closeRt =
        CreateRect("Close", panelRt->transform(), {1.f, 1.f}, {-24.f, -24.f}, {88.f, 88.f});
    auto* closeBg = closeRt->gameObject()->AddComponent<Image>();
    closeBg->sprite = Sprite::RoundedRect(20.f);
    closeBg->color = {1.f, 1.f, 1.f, 0.18f};
    auto* close = closeRt->gameObject()->AddComponent<Button>();
    close->onClick.AddListener([] { AdMediationService::Get().PressClose(); });
    close->focusPriority = 1;
    close->cancel = true;
    CreateRect("Icon", closeRt->transform(), {0.5f, 0.5f}, {0, 0}, {56.f, 56.f})
        ->gameObject()
        ->AddComponent<Image>()
        ->sprite = Sprite::Icon("close");

    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->views = viewsRt->gameObject();
    overlay->panel = panelRt->gameObject();
    overlay->title = title;
    overlay->countdown = countdown;
    // Run once by hand, after the references are set, so the panel already matches ShowingAd when
    // Ensure returns rather than from the next update.
    overlay->Update();
    return overlay;
}

namespace {
// Anchors are fractions of the parent, with {0, 0} at the bottom left and {1, 1} at the top right.
glm::vec2 AnchorOf(BannerPosition p) {
    switch (p) {
        case BannerPosition::TopCenter:
            return {0.5f, 1.f};
        case BannerPosition::BottomCenter:
            return {0.5f, 0.f};
        case BannerPosition::TopLeft:
            return {0.f, 1.f};
        case BannerPosition::TopRight:
            return {1.f, 1.f};
        case BannerPosition::Centered:
            return {0.5f, 0.5f};
        case BannerPosition::CenterLeft:
            return {0.f, 0.5f};
        case BannerPosition::CenterRight:
            return {1.f, 0.5f};
        case BannerPosition::BottomLeft:
            return {0.f, 0.f};
        case BannerPosition::BottomRight:
            return {1.f, 0.f};
    }
    // Reached only by a value outside the listed positions, which is treated as bottom centre.
    return {0.5f, 0.f};
}
}  // namespace

// Nodes are made on first sight of a unit and then reused. Colour, size and position are written
// again on each pass for shown views, so a changed view, density or canvas scale is picked up
// without any notification.
void AdOverlay::SyncViews() {
    GameObject* root = views.Get();
    const Canvas* canvas = GetComponent<Canvas>();
    if (!root || !canvas) return;
    // Example: a density of 3 on a canvas scaled by 2 gives dp = 1.5, so a 300 x 250 MREC becomes
    // 450 x 375 canvas units.
    const AdMediationService& ads = AdMediationService::Get();
    // Density-independent units to canvas units.
    const float dp = ads.ScreenDensity() / canvas->scaleFactor();
    for (const auto& [unit, view] : ads.Views()) {
        GameObject* node = nullptr;
        // The node's name is the key that ties it to its ad unit, so renaming one would make the
        // next pass create another. Only direct children are searched, which keeps the nested
        // "Label" objects out of the match.
        for (Transform* c : root->transform()->children())
            if (c->gameObject()->name() == unit) node = c->gameObject();
        if (!node) {
            node = GameObject::Create(unit, root->transform());
            node->AddComponent<RectTransform>();
            node->AddComponent<Image>()->color = {0.93f, 0.93f, 0.95f, 1.f};
            Text* t = Label("Label", node->transform(), {0.5f, 0.5f}, {0, 0}, 24.f);
            t->color = {0.2f, 0.2f, 0.25f, 1.f};
            t->text = view.format == AdFormat::MREC ? "Ad - medium rectangle" : "Ad - banner";
        }
        // A hidden or unloaded view keeps its node, merely inactive, and skips the layout work
        // below.
        const bool shown = view.loaded && view.visible;
        if (node->activeSelf() != shown) node->SetActive(shown);
        if (!shown) continue;
        auto* rt = node->GetComponent<RectTransform>();
        if (auto* img = node->GetComponent<Image>())
            img->color = view.backgroundColor.w > 0 ? view.backgroundColor
                                                    : glm::vec4(0.93f, 0.93f, 0.95f, 1.f);
        if (view.format == AdFormat::MREC) {
            // MRECs are placed by their top left corner. The origin counts downwards from the top
            // while canvas y grows upwards, hence the minus sign: with dp = 1.5, origin {10, 20}
            // lands at {15, -30}.
            rt->anchorMin = rt->anchorMax = rt->pivot = {0.f, 1.f};
            rt->sizeDelta = glm::vec2(300.f, 250.f) * dp;
            rt->SetAnchoredPosition({view.origin.x * dp, -view.origin.y * dp});
        } else {
            // An adaptive banner spans the screen's width.
            auto it = view.extraParameters.find("adaptive_banner");
            const bool adaptive = it != view.extraParameters.end() && it->second == "true";
            // Using one point as both anchor and pivot puts the banner flush with its screen edge
            // at offset zero. For the top right, its own top right corner sits on the screen's.
            rt->anchorMin = rt->anchorMax = rt->pivot = AnchorOf(view.position);
            rt->sizeDelta = {adaptive ? canvas->size().x : kBannerWidthDp * dp,
                             kBannerHeightDp * dp};
            rt->SetAnchoredPosition({0, 0});
        }
    }
}

// Views are synced before the early return, since banners must stay current when no full-screen ad
// is showing.
void AdOverlay::Update() {
    SyncViews();
    const AdMediationService& ads = AdMediationService::Get();
    const FullScreenAd* ad = ads.ShowingAd();
    if (GameObject* p = panel.Get())
        if (p->activeSelf() != (ad != nullptr)) p->SetActive(ad != nullptr);
    if (!ad) return;
    if (Text* t = title.Get()) t->text = TitleOf(ad->format);
    if (Text* c = countdown.Get()) {
        // Rounded up so that a started second still counts: 4.2 seconds left reads as 5, and 0
        // appears only once no time remains.
        const int left = static_cast<int>(std::ceil(ads.RemainingSeconds()));
        if (ad->format == AdFormat::Rewarded)
            c->text = ad->completed ? "Reward earned - close to collect"
                                    : "Reward in " + std::to_string(left) + " s";
        else
            c->text =
                ad->completed ? "Tap the cross to close" : "Ends in " + std::to_string(left) + " s";
    }
}

}  // namespace platform
