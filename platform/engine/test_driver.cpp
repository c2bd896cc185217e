/*
 * Lets a test run an Engine frame by frame and watch the result. Touches and keys are pushed to
 * PlatformEvents and wait for a stepped frame, whereas PressButton acts on the object directly.
 * The driver installs itself as the log sink, and LogContains and LogCount search what that sink
 * collected.
 */
#include "platform/engine/test_driver.h"

#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/platform_events.h"
#include "platform/engine/pressable.h"
#include "platform/engine/time.h"

namespace platform {

TestDriver::TestDriver(Engine& engine) : engine_(engine) {
    // The sink holds `this`, so the driver must stay where it was made until the destructor takes
    // the sink away.
    Log::SetSink([this](const LogLine& l) { lines_.push_back(l); });
}

TestDriver::~TestDriver() {
    Log::SetSink(nullptr);
}

void TestDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Step();
}

void TestDriver::StepSeconds(float seconds) {
    // The slack spares an extra frame when rounding leaves the clock just short: 1 second from 0
    // ends at 0.999999.
    const double end = Time::unscaledTime() + seconds - 1e-6;
    while (Time::unscaledTime() < end) engine_.Step();
}

// The condition is tested before each step and once after the last, so 3 frames mean up to 4
// tests, and one that already holds steps nothing.
bool TestDriver::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        engine_.Step();
    }
    return condition();
}

void TestDriver::FingerDown(int id, float x, float y) {
    PlatformEvents::Push({PlatformEvent::Kind::FingerDown, id, x, y});
}
void TestDriver::FingerMove(int id, float x, float y) {
    PlatformEvents::Push({PlatformEvent::Kind::FingerMove, id, x, y});
}
void TestDriver::FingerUp(int id, float x, float y) {
    PlatformEvents::Push({PlatformEvent::Kind::FingerUp, id, x, y});
}
void TestDriver::KeyDown(int key) {
    PlatformEvents::Push({PlatformEvent::Kind::KeyDown, key, 0, 0});
}
void TestDriver::KeyUp(int key) {
    PlatformEvents::Push({PlatformEvent::Kind::KeyUp, key, 0, 0});
}

GameObject* TestDriver::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    GameObject* found = nullptr;
    engine_.ForEachObject([&](GameObject* go) {
        // Only roots are compared: "Root/A/B" looks for "Root" and leaves "A/B" to
        // Transform::Find. A root lacking that child is passed over, so a later one of the same
        // name can still match.
        if (found || go->IsDestroyPending() || go->transform()->parent() || go->name() != first)
            return;
        if (slash == std::string_view::npos) {
            found = go;
        } else if (Transform* t = go->transform()->Find(path.substr(slash + 1))) {
            found = t->gameObject();
        }
    });
    return found;
}

bool TestDriver::PressButton(std::string_view path) {
    GameObject* go = Find(path);
    if (!go) {
        Log::Warning("TestDriver: no object at " + std::string(path));
        return false;
    }
    // The first IPressable decides; if it refuses, no later one is tried.
    for (auto& c : go->components())
        if (auto* p = dynamic_cast<IPressable*>(c.get())) {
            if (p->Press()) return true;
            Log::Warning("TestDriver: the button at " + std::string(path) + " did not react");
            return false;
        }
    Log::Warning("TestDriver: nothing to press at " + std::string(path));
    return false;
}

bool TestDriver::LogContains(std::string_view fragment) const {
    return LogCount(fragment) > 0;
}

// Counts lines, not occurrences: "a" in the line "a a" adds 1.
size_t TestDriver::LogCount(std::string_view fragment) const {
    size_t n = 0;
    for (const LogLine& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void TestDriver::SendPause(bool paused) {
    Application::SetPaused(paused);
}
void TestDriver::SetOffline(bool offline) {
    Application::ForceOffline(offline);
}

}  // namespace platform
