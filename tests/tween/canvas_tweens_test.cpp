/*
 * Checks the tween shortcuts for canvas components: group alpha, image fill, text colour and
 * anchored position. A panel is created on a headless engine with a tween engine attached, the
 * tweens are started, and the driver steps time to points within and past their durations. The
 * values are read back from the components themselves.
 */
#include "platform/tween/canvas_tweens.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/canvas/canvas_group.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "platform/engine/test_driver.h"
#include "platform/tween/tween_engine.h"

using namespace platform;

namespace {

class CanvasTweensTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineOptions o;
        o.logEcho = false;
        engine = std::make_unique<Engine>(o);
        tweens = std::make_unique<TweenEngine>(*engine);
        driver = std::make_unique<TestDriver>(*engine);
        panel = GameObject::Create("Panel");
        panel->AddComponent<RectTransform>();
    }
    // The reverse of creation: the driver and the tween engine were built on the engine, so it
    // goes last.
    void TearDown() override {
        driver.reset();
        tweens.reset();
        engine.reset();
    }
    std::unique_ptr<Engine> engine;
    std::unique_ptr<TweenEngine> tweens;
    std::unique_ptr<TestDriver> driver;
    GameObject* panel = nullptr;
};

TEST_F(CanvasTweensTest, ShortcutsReachTheirEndValues) {
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* bar = panel->AddComponent<Image>();
    bar->SetFillAmount(0.f);
    GameObject* label = GameObject::Create("Killedtext", panel->transform());
    label->AddComponent<RectTransform>();
    auto* text = label->AddComponent<Text>();

    TweenAlpha(group, 0.f, 0.5f).SetIgnoreTimeScale();
    TweenFillAmount(bar, 1.7f, 0.5f);  // a stat above 100: the bar is full, not past it
    // Two loops of 0.1 s are over after 0.2 s, back at the starting white.
    TweenColor(text, {1, 0, 0, 1}, 0.1f).SetLoops(2, LoopType::Yoyo);
    TweenAnchoredPosition3D(panel->GetComponent<RectTransform>(), {-960, 0, 5}, 0.5f);
    // Half way through the 0.5 s tweens. The ease is left at its default, so alpha is checked to
    // lie between its ends and not against an exact value.
    driver->StepSeconds(0.25f);
    EXPECT_GT(group->alpha, 0.f);
    EXPECT_LT(group->alpha, 1.f);
    driver->StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.f);
    EXPECT_EQ(text->color, glm::vec4(1.f)) << "red and back";
    EXPECT_EQ(panel->GetComponent<RectTransform>()->anchoredPosition3D(), glm::vec3(-960, 0, 5));
}

TEST_F(CanvasTweensTest, KillingTheTargetStopsItsTweensOnly) {
    auto* bar = panel->AddComponent<Image>();
    auto* other = GameObject::Create("Other")->AddComponent<Image>();
    TweenFade(bar, 0.f, 1.f);
    TweenFade(other, 0.f, 1.f);
    driver->StepSeconds(0.5f);
    EXPECT_EQ(Tween::KillTarget(bar), 1);
    const float kept = bar->color.w;
    // 1.1 s in total, past the 1 s duration: the other image finishes while the killed one keeps
    // its alpha to the bit.
    driver->StepSeconds(0.6f);
    EXPECT_EQ(bar->color.w, kept);
    EXPECT_EQ(other->color.w, 0.f);
    // A null target logs and gives an inactive handle instead of a tween.
    EXPECT_FALSE(TweenFillAmount(nullptr, 1.f, 1.f).IsActive());
    EXPECT_TRUE(driver->LogContains("the image to tween is missing"));
}

}  // namespace
