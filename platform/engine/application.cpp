/*
 * Keeps the application's flags, data path and last network answer in one record built on first
 * use and shared by the static methods. Most of them just read or write it; the reachability query
 * may also refresh its answer through the back end's probe. A pause is passed on to the current
 * engine, while quitting only raises a flag for others to poll.
 */
#include "platform/engine/application.h"

#include <cstdlib>

#include "platform/engine/application_backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

#ifndef BP_VERSION
#define BP_VERSION "0.0.0"
#endif

namespace platform {
namespace {
struct AppState {
    std::string dataPath;
    bool editor = false;
    bool forceOffline = false;
    bool paused = false;
    bool quitting = false;
    // Far enough back that the first query probes at once: at clock 0 the difference is 1e9.
    double lastCheck = -1e9;
    NetworkReachability cached = NetworkReachability::NotReachable;
};
AppState& A() {
    // The environment is read once, on first use, and only the exact text "1" counts.
    static AppState a = [] {
        AppState s;
        const char* off = std::getenv("BREACHPOINT_OFFLINE");
        s.forceOffline = off && std::string(off) == "1";
        return s;
    }();
    return a;
}

}  // namespace

const std::string& Application::version() {
    static const std::string v = BP_VERSION;
    return v;
}
bool Application::isEditor() {
    return A().editor;
}
void Application::SetIsEditor(bool editor) {
    A().editor = editor;
}
const std::string& Application::persistentDataPath() {
    return A().dataPath;
}
void Application::SetPersistentDataPath(const std::string& path) {
    A().dataPath = path;
}

NetworkReachability Application::internetReachability() {
    AppState& a = A();
    if (a.forceOffline) return NetworkReachability::NotReachable;
    const double now = Time::realtimeSinceStartup();
    // The second test catches a clock that restarted: with lastCheck 50 and now 0.2, the first
    // alone would keep the old answer until 51.
    if (now - a.lastCheck >= 1.0 || now < a.lastCheck) {
        a.cached = detail::ProbeNetwork();
        a.lastCheck = now;
    }
    return a.cached;
}
void Application::ForceOffline(bool offline) {
    A().forceOffline = offline;
}

bool Application::isPaused() {
    return A().paused;
}
void Application::SetPaused(bool paused) {
    if (A().paused == paused) return;
    // Stored before the engine is told, so a pause hook reading isPaused sees the new value.
    A().paused = paused;
    if (Engine* e = Engine::Current()) e->SendApplicationPause(paused);
}
void Application::Quit() {
    A().quitting = true;
}
bool Application::isQuitting() {
    return A().quitting;
}
void Application::ResetForTests() {
    A().paused = false;
    A().quitting = false;
    A().lastCheck = -1e9;
}

}  // namespace platform
