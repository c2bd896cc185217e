#include "game/screens/save_notice.h"

#include <algorithm>

#include "game/flow/game_manager.h"
#include "game/screens/layout_kit.h"
#include "platform/canvas/canvas.h"
#include "platform/engine/time.h"

namespace game {

using namespace platform;

void SaveNotice::Update() {
    if (GameManager* gm = GameManager::Instance())
        for (std::string& n : gm->TakeSaveNotices()) queue_.push_back(std::move(n));
    if (!queue_.empty() && shownFor_ >= kSeconds) {
        queue_.pop_front();
        shownFor_ = 0.f;
    }
    if (strip) strip->SetActive(!queue_.empty());
    if (queue_.empty()) return;
    if (text) text->text = queue_.front();
    // A quick fade in, a slower fade out.
    if (group)
        group->alpha =
            std::clamp(std::min(shownFor_ / 0.2f, (kSeconds - shownFor_) / 0.6f), 0.f, 1.f);
    shownFor_ += Time::unscaledDeltaTime();
}

SaveNotice* BuildSaveNotice(int order) {
    GameObject* root = GameObject::Create("SaveNoticeCanvas");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = order;
    canvas->matchWidthOrHeight = 1.f;
    auto* notice = root->AddComponent<SaveNotice>();

    RectTransform* strip = layout::Rect("Strip", root->transform(), {0.5f, 1.f}, {0.f, -28.f},
                                        {1400.f, 112.f}, {0.5f, 1.f});
    layout::Paint(strip, {0.11f, 0.13f, 0.17f, 0.94f}, Sprite::RoundedRect(30.f), false);
    notice->group = strip->gameObject()->AddComponent<CanvasGroup>();
    notice->group->blocksRaycasts = false;
    RectTransform* bar = layout::Rect("Accent", strip->transform(), {0.f, 0.5f}, {14.f, 0.f},
                                      {12.f, 80.f}, {0.f, 0.5f});
    layout::Paint(bar, layout::kAccent, Sprite::RoundedRect(6.f), false);
    // Clear of the accent bar on the left.
    RectTransform* label = layout::Stretch("Text", strip->transform(), 8.f);
    label->sizeDelta.x = -84.f;
    label->SetAnchoredPosition({6.f, 0.f});
    notice->text = layout::Write(label, "", 42.f, TextAnchor::MiddleLeft, layout::kText, false);
    notice->strip = strip->gameObject();
    strip->gameObject()->SetActive(false);
    return notice;
}

}  // namespace game
