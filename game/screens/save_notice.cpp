#include "game/screens/save_notice.h"

#include <algorithm>

#include "game/flow/services/game_manager.h"
#include "game/screens/layout_kit.h"
#include "platform/canvas/canvas.h"
#include "platform/engine/application.h"
#include "platform/engine/time.h"

namespace game {

using namespace platform;

namespace {
constexpr float kTop = -28.f;  // the strip's top edge at rest, canvas units from the top
}  // namespace

void SaveNotice::Update() {
    if (GameManager* gm = GameManager::Instance())
        for (std::string& n : gm->TakeSaveNotices()) queue_.push_back(std::move(n));
    if (!queue_.empty() && shownFor_ >= kSeconds) {
        queue_.pop_front();
        shownFor_ = 0.f;
    }
    // A full-screen ad pauses the app and covers everything: the message waits for it.
    const bool show = !queue_.empty() && !Application::isPaused();
    if (strip) strip->SetActive(show);
    if (!show) return;
    auto* rt = strip->GetComponent<RectTransform>();
    if (text && rt && text->text != queue_.front()) {
        text->text = queue_.front();
        // As wide as the message needs, so that it covers no more of the screen than that.
        rt->sizeDelta.x = std::clamp(text->preferredWidth() + 120.f, 600.f, 1700.f);
    }
    // Slides down from above the top edge and back up, opaque all the while, so the screen
    // below never shows through the words.
    const float t =
        std::clamp(std::min(shownFor_ / 0.25f, (kSeconds - shownFor_) / 0.35f), 0.f, 1.f);
    const float eased = t * t * (3.f - 2.f * t);
    if (rt) rt->SetAnchoredPosition({0.f, kTop + (1.f - eased) * (rt->sizeDelta.y + kTop + 20.f)});
    shownFor_ += Time::unscaledDeltaTime();
}

SaveNotice* BuildSaveNotice(int order) {
    GameObject* root = GameObject::Create("SaveNoticeCanvas");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = order;
    canvas->matchWidthOrHeight = 1.f;
    auto* notice = root->AddComponent<SaveNotice>();

    RectTransform* strip = layout::Rect("Strip", root->transform(), {0.5f, 1.f}, {0.f, kTop},
                                        {1400.f, 112.f}, {0.5f, 1.f});
    // A light rim sets it apart from the dark cards of the screen it lies over.
    layout::Paint(strip, layout::kGrey, Sprite::RoundedRect(30.f), false);
    strip->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    RectTransform* face = layout::Stretch("Face", strip->transform(), 4.f);
    layout::Paint(face, layout::kCard, Sprite::RoundedRect(26.f), false);
    RectTransform* bar = layout::Rect("Accent", face->transform(), {0.f, 0.5f}, {12.f, 0.f},
                                      {12.f, 76.f}, {0.f, 0.5f});
    layout::Paint(bar, layout::kAccent, Sprite::RoundedRect(6.f), false);
    // Clear of the accent bar on the left.
    RectTransform* label = layout::Stretch("Text", face->transform(), 4.f);
    label->sizeDelta.x = -84.f;
    label->SetAnchoredPosition({6.f, 0.f});
    notice->text = layout::Write(label, "", 42.f, TextAnchor::MiddleLeft, layout::kText, false);
    notice->text->wrap = false;
    notice->strip = strip->gameObject();
    strip->gameObject()->SetActive(false);
    return notice;
}

}  // namespace game
