#include "game/screens/hud_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/c4_progress.h"
#include "game/screens/hostage_time.h"
#include "game/screens/layout_kit.h"
#include "game/screens/lose_panel.h"
#include "game/screens/pause_panel.h"
#include "game/screens/tutorial_manager.h"
#include "game/screens/win_panel.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/pointer_events.h"
#include "platform/engine/game_object.h"
#include "platform/render/screen.h"
#include "test_missions_fixture.h"

namespace {

using missions_test::MissionFixture;
using platform::Screen;

struct Box {
    glm::vec2 lo, hi;
    bool Overlaps(const Box& o) const {
        return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
    }
    bool Inside(const Box& o) const {
        const float e = 0.5f;  // rounding of the layout
        return lo.x >= o.lo.x - e && lo.y >= o.lo.y - e && hi.x <= o.hi.x + e && hi.y <= o.hi.y + e;
    }
};

Box BoxOf(const platform::RectTransform* rt) {
    glm::vec3 c[4];
    rt->GetWorldCorners(c);
    Box b{glm::vec2(c[0]), glm::vec2(c[0])};
    for (const glm::vec3& p : c) {
        b.lo = glm::min(b.lo, glm::vec2(p));
        b.hi = glm::max(b.hi, glm::vec2(p));
    }
    return b;
}

bool Under(const platform::GameObject* go, const platform::GameObject* root) {
    return go == root || go->transform()->IsChildOf(root->transform());
}

bool TakesTouches(const platform::GameObject* go) {
    for (const auto& c : go->components())
        if (dynamic_cast<platform::IPointerDownHandler*>(c.get()) ||
            dynamic_cast<platform::IPointerClickHandler*>(c.get()))
            return true;
    return false;
}

struct Element {
    std::string name;
    Box box;
    bool interactive;
    const platform::GameObject* go;
};

// The HUD in every mission mode with everything it can show switched on, on each screen of
// the table: no two controls overlap, everything is on the screen and every control inside
// the safe area, the crosshair and the top panel stay clear, and every control is at least
// the thumb size (9 mm where the display's density is known).
class HudLayoutTest : public MissionFixture {
  protected:
    void TearDown() override {
        Screen::SetDpi(0.f);
        Screen::SetSize(1920, 1080);
        MissionFixture::TearDown();
    }

    // What the HUD, the stick and the objective's bar draw, from the canvas's last layout.
    std::vector<Element> Collect() {
        std::vector<Element> out;
        const platform::GameObject* hudGo = hud()->gameObject();
        const platform::GameObject* stick = platform::GameObject::Find("JoystickMove");
        const platform::GameObject* bars[] = {ui_->C4Progress->gameObject(),
                                              ui_->HostageTime->gameObject()};
        for (const auto& n : canvas_.nodes()) {
            const platform::GameObject* go = n.rect->gameObject();
            bool ours = Under(go, hudGo) || (stick && Under(go, stick));
            for (const auto* b : bars) ours = ours || (Under(go, b) && go != b);
            if (!ours || !n.drawn || n.alpha <= 0.f) continue;
            // The blood, the scope and the kill marker cover the view on purpose.
            const std::string path = go->name();
            bool overlay = false;
            for (const char* name : {"BloodLayer", "Crosshair", "KillShown"})
                if (platform::Transform* t = hud()->transform()->Find(name))
                    overlay = overlay || Under(go, t->gameObject());
            if (overlay || go == hudGo) continue;
            out.push_back({path, BoxOf(n.rect), TakesTouches(go) && n.graphic->raycastTarget, go});
        }
        return out;
    }
};

struct Size {
    int width, height;
    float dpi;  // 0: none reported
};

TEST_F(HudLayoutTest, EveryModeFitsEveryScreenShape) {
    ASSERT_TRUE(ok_);
    const Size sizes[] = {{1024, 768, 0.f},   {960, 720, 0.f},   {1280, 800, 0.f},
                          {1280, 720, 0.f},   {1280, 720, 96.f}, {1280, 720, 320.f},
                          {1420, 600, 0.f},   {1600, 720, 0.f},  {1920, 1080, 0.f},
                          {2340, 1080, 0.f},  {2560, 1080, 0.f}, {800, 800, 0.f},
                          {2560, 1080, 420.f}};
    for (int level : {1, 2, 3}) {
        ASSERT_TRUE(Play(level));
        FreezeEnemies();
        // Everything the HUD can show at once: both boosts (SetInfo), the objective's bar,
        // the aim button, the magazine, the swap button and the grenade's video badge.
        game::MissionProgressBar* bar =
            level == 2 ? static_cast<game::MissionProgressBar*>(ui_->HostageTime.Get())
                       : ui_->C4Progress.Get();
        bar->Show();
        hud()->AimBtn->SetActive(true);
        hud()->bulletBar->SetActive(true);
        hud()->swapBtn->SetActive(true);
        hud()->UpdateGrenadeCount(0);
        hud()->AdImage->SetActive(true);
        driver_.StepSeconds(0.5f);
        const std::string mode = level == 1 ? "C4" : level == 2 ? "Hostage" : "DeathMatch";
        for (const Size& s : sizes) {
            Screen::SetSize(s.width, s.height);
            Screen::SetDpi(s.dpi);
            driver_.Step(2);
            const std::string where = mode + " on " + std::to_string(s.width) + "x" +
                                      std::to_string(s.height) + " at " +
                                      std::to_string(int(s.dpi)) + " dpi";
            const std::vector<Element> all = Collect();
            ASSERT_GT(all.size(), 20u) << where;
            const float w = float(s.width), h = float(s.height);
            const Box screen{{0.f, 0.f}, {w, h}};
            const platform::ScreenInsets in = Screen::safeInsets();
            const Box safe{{in.left, in.bottom}, {w - in.right, h - in.top}};
            if (w >= h * 19.5f / 9.f - 1.f) {
                EXPECT_GT(in.left, 0.f) << where;
            }
            const float half = h * 0.1f;
            const Box aim{glm::vec2(w, h) * 0.5f - half, glm::vec2(w, h) * 0.5f + half};
            const Box top = BoxOf(hud()
                                      ->transform()
                                      ->Find("Mission")
                                      ->gameObject()
                                      ->GetComponent<platform::RectTransform>());
            const platform::GameObject* missionGo =
                hud()->transform()->Find("Mission")->gameObject();
            // Thumb size in pixels: the reference size on this screen, or 9 mm when the
            // display says how big a pixel is.
            const float scale = h / 1080.f;
            const float thumb = std::max(game::layout::kThumbMin * scale, 9.f / 25.4f * s.dpi);
            const Box frame = BoxOf(bar->transform()
                                        ->Find("Frame")
                                        ->gameObject()
                                        ->GetComponent<platform::RectTransform>());
            int controls = 0;
            for (size_t i = 0; i < all.size(); ++i) {
                const Element& a = all[i];
                EXPECT_TRUE(a.box.Inside(screen)) << where << ": " << a.name << " off the screen";
                EXPECT_FALSE(a.box.Overlaps(aim)) << where << ": " << a.name << " on the crosshair";
                if (!Under(a.go, missionGo)) {
                    EXPECT_FALSE(a.box.Overlaps(top))
                        << where << ": " << a.name << " on the top panel";
                }
                if (!Under(a.go, bar->gameObject())) {
                    EXPECT_FALSE(a.box.Overlaps(frame))
                        << where << ": the " << mode << " bar covers " << a.name;
                }
                if (!a.interactive) continue;
                ++controls;
                EXPECT_TRUE(a.box.Inside(safe))
                    << where << ": " << a.name << " outside the safe area";
                const glm::vec2 side = a.box.hi - a.box.lo;
                EXPECT_GE(std::min(side.x, side.y), thumb - 0.5f)
                    << where << ": " << a.name << " is too small for a thumb";
                for (size_t j = i + 1; j < all.size(); ++j) {
                    if (!all[j].interactive) continue;
                    EXPECT_FALSE(a.box.Overlaps(all[j].box))
                        << where << ": " << a.name << " overlaps " << all[j].name;
                }
            }
            // The stick, pause, two boosts, four slots, fire, jump, aim, reload and swap.
            EXPECT_EQ(controls, 13) << where;
            // Which rules it took: a square stacks the cluster and wraps the bar, 16:9 does
            // neither, and only a dense display grows the thumbs.
            const game::HudLayout* layout = hud()->GetComponent<game::HudLayout>();
            const bool square = s.width == s.height, wide = s.width * 9 >= s.height * 16;
            EXPECT_TRUE(!square || (layout->clusterStacked() && layout->weaponsWrapped())) << where;
            EXPECT_TRUE(!wide || !(layout->clusterStacked() || layout->weaponsWrapped())) << where;
            EXPECT_EQ(layout->thumbScale() > 1.f, s.dpi > 200.f) << where;
        }
        Screen::SetDpi(0.f);
        Screen::SetSize(1920, 1080);
        bar->Hide();
        driver_.Step(2);
    }
}

}  // namespace

namespace {
// The mission's cards (tutorial, pause, win, lose) on a square, a 21:9 and a dense screen:
// inside the safe area, and on the dense one grown so their buttons stay thumb-sized.
TEST_F(HudLayoutTest, MissionCardsFitTheSafeArea) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(1));
    FreezeEnemies();
    const Size sizes[] = {{800, 800, 0.f}, {2560, 1080, 0.f}, {1280, 720, 320.f}, {1024, 768, 0.f}};
    struct Card {
        const char* name;
        Korvex::UI::BaseUI* screen;
    };
    const Card cards[] = {{"tutorial", ui_->TutorialManager.Get()},
                          {"pause", ui_->pausePanel.Get()},
                          {"win", ui_->WinPanel.Get()},
                          {"lose", ui_->LosePanel.Get()}};
    for (const Size& s : sizes) {
        Screen::SetSize(s.width, s.height);
        Screen::SetDpi(s.dpi);
        driver_.Step(2);
        const platform::ScreenInsets in = Screen::safeInsets();
        const Box safe{{in.left, in.bottom}, {s.width - in.right, s.height - in.top}};
        for (const Card& c : cards) {
            c.screen->Show();
            driver_.StepSeconds(0.6f);  // the in-animation
            const std::string where = std::string(c.name) + " on " + std::to_string(s.width) + "x" +
                                      std::to_string(s.height);
            platform::Transform* card = c.screen->transform()->Find("Card");
            ASSERT_NE(card, nullptr) << where;
            EXPECT_TRUE(
                BoxOf(card->gameObject()->GetComponent<platform::RectTransform>()).Inside(safe))
                << where;
            if (s.dpi <= 0.f) continue;
            // Buttons a thumb presses first: the card's main actions.
            for (const char* name : {"GotitBtn", "ResumeBtn", "WatchVideoBtn", "ReviveBtn"})
                if (platform::Transform* b = card->Find(name)) {
                    const Box box = BoxOf(b->gameObject()->GetComponent<platform::RectTransform>());
                    EXPECT_GE(std::min(box.hi.x - box.lo.x, box.hi.y - box.lo.y),
                              9.f / 25.4f * s.dpi - 0.5f)
                        << where << ": " << name;
                }
            c.screen->Hide();
            driver_.StepSeconds(0.4f);
        }
    }
}
}  // namespace
