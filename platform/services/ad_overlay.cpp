#include "platform/services/ad_overlay.h"

#include <cmath>

#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "platform/services/ad_mediation_service.h"

namespace platform {
namespace {

RectTransform* Node(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                    glm::vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

Text* Label(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, float size) {
    auto* t =
        Node(name, parent, anchor, pos, {1100.f, size * 1.4f})->gameObject()->AddComponent<Text>();
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->wrap = false;
    return t;
}

const char* TitleOf(AdFormat f) {
    switch (f) {
        case AdFormat::Rewarded:
            return "Rewarded video";
        case AdFormat::AppOpen:
            return "Welcome back";
        default:
            return "Advertisement";
    }
}

}  // namespace

AdOverlay* AdOverlay::Ensure() {
    if (!Engine::Current()) return nullptr;
    if (AdOverlay* o = FindObjectOfType<AdOverlay>(true)) return o;
    GameObject* root = GameObject::Create("AdOverlay");
    DontDestroyOnLoad(root);
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->referenceResolution = {1280.f, 720.f};

    RectTransform* panelRt = Node("Panel", root->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    panelRt->Stretch();
    auto* bg = panelRt->gameObject()->AddComponent<Image>();
    bg->color = {0.05f, 0.06f, 0.08f, 0.94f};  // also swallows taps meant for the game
    panelRt->gameObject()->AddComponent<Button>()->onClick.AddListener(
        [] { AdMediationService::Get().PressClick(); });

    Text* title = Label("Title", panelRt->transform(), {0.5f, 0.5f}, {0, 60}, 64.f);
    title->bold = true;
    Text* countdown = Label("Countdown", panelRt->transform(), {0.5f, 0.5f}, {0, -40}, 36.f);
    countdown->color = {0.8f, 0.8f, 0.85f, 1.f};

    RectTransform* closeRt =
        Node("Close", panelRt->transform(), {1.f, 1.f}, {-24.f, -24.f}, {88.f, 88.f});
    auto* closeBg = closeRt->gameObject()->AddComponent<Image>();
    closeBg->sprite = Sprite::RoundedRect(20.f);
    closeBg->color = {1.f, 1.f, 1.f, 0.18f};
    closeRt->gameObject()->AddComponent<Button>()->onClick.AddListener(
        [] { AdMediationService::Get().PressClose(); });
    Node("Icon", closeRt->transform(), {0.5f, 0.5f}, {0, 0}, {56.f, 56.f})
        ->gameObject()
        ->AddComponent<Image>()
        ->sprite = Sprite::Icon("close");

    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->panel = panelRt->gameObject();
    overlay->title = title;
    overlay->countdown = countdown;
    overlay->Update();
    return overlay;
}

void AdOverlay::Update() {
    const AdMediationService& ads = AdMediationService::Get();
    const FullScreenAd* ad = ads.ShowingAd();
    if (GameObject* p = panel.Get())
        if (p->activeSelf() != (ad != nullptr)) p->SetActive(ad != nullptr);
    if (!ad) return;
    if (Text* t = title.Get()) t->text = TitleOf(ad->format);
    if (Text* c = countdown.Get()) {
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
