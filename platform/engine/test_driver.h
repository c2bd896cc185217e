#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/log.h"

namespace platform {

class Engine;
class GameObject;

// Drives a headless engine from a test or the autoplay bot: steps frames, injects fingers and
// keys, presses buttons by object path, finds objects and captures log lines.
class TestDriver {
  public:
    explicit TestDriver(Engine& engine);
    ~TestDriver();

    void Step(int frames = 1);
    // Steps until `seconds` of unscaled time have passed.
    void StepSeconds(float seconds);
    // Steps until the condition holds; false if it still does not after maxFrames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 6000);

    // Fingers and keys, in window pixels (origin top-left); delivered at the next frame.
    void FingerDown(int id, float x, float y);
    void FingerMove(int id, float x, float y);
    void FingerUp(int id, float x, float y);
    void KeyDown(int keycode);
    void KeyUp(int keycode);

    // Presses the IPressable on the object at `path` ("Root/Child/…", inactive objects too).
    // False, with a logged warning, when there is none or it refused.
    bool PressButton(std::string_view path);
    // The object at `path`, including inactive ones; null if none.
    GameObject* Find(std::string_view path) const;

    // The lines logged since this driver was made (or since ClearLog).
    const std::vector<LogLine>& LogLines() const { return lines_; }
    bool LogContains(std::string_view fragment) const;
    size_t LogCount(std::string_view fragment) const;
    void ClearLog() { lines_.clear(); }

    void SendPause(bool paused);
    void SetOffline(bool offline);

  private:
    Engine& engine_;
    std::vector<LogLine> lines_;
};

}  // namespace platform
