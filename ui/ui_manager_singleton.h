/*
 * Lends hidden background panels to borrowers and takes them back for reuse. Setup queues clones
 * first and the template last. A borrower takes the front entry, which leaves the queue, so nobody
 * else gets it until HideBackgroundPanel puts it at the back.
 */
#pragma once

#include <deque>

#include "core/singleton.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "ui/i_ui_manager.h"
#include "ui/ui_background.h"
#include "ui/ui_element.h"

namespace Korvex::UI {

// Base of a screen manager: a singleton that owns the pool of dimming backgrounds its panels
// borrow. The pool is first-in first-out and grows by one clone whenever it runs dry.
template <class T>
class UIManagerSingleton : public Core::Runtime::Singleton::Singleton<T>, public IUiManager {
  public:
    bool isUseBackground = true;
    platform::Ref<UIBackground> background;  // the template, an object below the manager
    std::deque<platform::Ref<UIBackground>> backgroundQueue;

    virtual void Init() override { InitBackgroundQueue(1); }

    // With initCount 1 the queue ends as clone, then template: two borrowers are served from it,
    // and a third at the same time causes a new clone.
    void InitBackgroundQueue(int initCount) override {
        if (!isUseBackground) return;
        if (!background) {
            platform::Log::Error("No background attached");
            return;
        }
        backgroundQueue.clear();
        for (int i = 0; i < initCount; ++i) Enqueue(CloneBackground());
        HideNow(background.Get());
        Enqueue(background.Get());
    }

    // Empty references at the front are dropped first. The result is null when no clone can be
    // made, for example without a template, so callers must check it.
    UIBackground* GetBackgroundPanel() override {
        while (!backgroundQueue.empty() && !backgroundQueue.front()) backgroundQueue.pop_front();
        if (backgroundQueue.empty()) Enqueue(CloneBackground());
        if (backgroundQueue.empty()) return nullptr;
        UIBackground* bg = backgroundQueue.front().Get();
        backgroundQueue.pop_front();
        return bg;
    }

    // Null is ignored; a background without an element skips the hide but is still queued.
    void HideBackgroundPanel(UIBackground* bg, bool instantAction) override {
        if (!bg) return;
        if (UIElement* e = bg->uiElement.Get()) e->Hide(instantAction);
        Enqueue(bg);
    }

  private:
    UIBackground* CloneBackground() {
        UIBackground* tpl = background.Get();
        if (!tpl) return nullptr;
        platform::GameObject* go = platform::Instantiate(tpl->gameObject(), this->transform());
        UIBackground* clone = go ? go->GetComponent<UIBackground>() : nullptr;
        HideNow(clone);
        return clone;
    }
    static void HideNow(UIBackground* bg) {
        if (bg && bg->uiElement) bg->uiElement->Hide(true);
    }
    // Skipping null keeps a failed clone out of the queue, so GetBackgroundPanel finds it still
    // empty and returns null.
    void Enqueue(UIBackground* bg) {
        if (bg) backgroundQueue.emplace_back(bg);
    }
};

}  // namespace Korvex::UI
