/*
 * Builds an engine, its Input and a TestDriver afresh for each test. Tests queue events with Push
 * or the driver, then step the driver to have them read.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/platform_events.h"
#include "platform/engine/test_driver.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"

// A headless engine with the Input system on a 1280 × 720 screen.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Screen::SetSize(1280, 720);
        platform::EngineOptions o;
        o.logEcho = false;
        engine = std::make_unique<platform::Engine>(o);
        input = std::make_unique<platform::Input>(*engine);
        driver = std::make_unique<platform::TestDriver>(*engine);
    }
    void TearDown() override {
        // The driver and the input were built on the engine, so they go first.
        driver.reset();
        input.reset();
        engine.reset();
    }
    // The id is a key, button or axis code, depending on the kind; x and y carry motion or an axis
    // value.
    void Push(platform::PlatformEvent::Kind kind, int64_t id, float x = 0, float y = 0) {
        platform::PlatformEvents::Push({kind, id, x, y});
    }
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::Input> input;
    std::unique_ptr<platform::TestDriver> driver;
};
