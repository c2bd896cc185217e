/*
 * Fans analytics calls out to a list of trackers and registers the template that says which
 * trackers to build. RegisterTemplates reads the names from JSON and stores them in a factory; a
 * manager made by that factory carries them in trackerTypes, and Init turns them into live
 * trackers. The static calls then walk the shared trackers list, most of them through a consent
 * check. Before Init has filled that list, calls reach no tracker and are not queued.
 */
#include "tracking/tracking_manager.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "tracking/firebase_tracker.h"

namespace Korvex::Tracking {

namespace {
template <class F>
void ForEachTracker(F&& f) {
    // An empty list makes this a no-op, and a null slot is skipped. f must not add or remove
    // trackers, since that would invalidate the loop's iterators.
    for (auto& t : TrackingManager::trackers)
        if (t) f(*t);
}
// Events, user properties and level calls need the player's consent.
template <class F>
void Gated(F&& f) {
    // The flag is read on each call, so withdrawn consent takes effect with the next event; calls
    // dropped meanwhile are not stored for later.
    if (TrackingManager::CanCollectUserData) ForEachTracker(f);
}
}  // namespace

void TrackingManager::Init() {
    platform::Log::SetEnabled(false);
    // Clearing first keeps a second Init from leaving two sets of trackers, which would send each
    // event twice.
    trackers.clear();
    trackers.reserve(trackerTypes.size());
    for (TrackerType type : trackerTypes) {
        if (type != TrackerType::Firebase) continue;  // no other back end exists here
        auto tracker = std::make_unique<FirebaseTracker>();
        // The tracker joins the list after its own Init, so a call fanned out during that Init
        // does not reach it.
        tracker->Init();
        trackers.push_back(std::move(tracker));
    }
}

void TrackingManager::SetEnableUserDataCollected(bool isEnabled) {
    CanCollectUserData = isEnabled;
    // This must not go through Gated, or the trackers would never be told that consent was turned
    // off.
    ForEachTracker([&](ITracker& t) { t.SetCollectDataEnabled(isEnabled); });
}

void TrackingManager::TrackScreen(const std::string& screen) {
    ForEachTracker([&](ITracker& t) { t.TrackScreen(screen); });
}

void TrackingManager::TrackEvent(const std::string& e) {
    Gated([&](ITracker& t) { t.TrackEvent(e); });
}
void TrackingManager::TrackEvent(const std::string& e, const std::string& p, const std::string& v) {
    Gated([&](ITracker& t) { t.TrackEvent(e, p, v); });
}
void TrackingManager::TrackEvent(const std::string& e, const std::string& p, int v) {
    Gated([&](ITracker& t) { t.TrackEvent(e, p, v); });
}
void TrackingManager::TrackEvent(const std::string& e, const std::string& p1, const std::string& v1,
                                 const std::string& p2, const std::string& v2) {
    Gated([&](ITracker& t) { t.TrackEvent(e, p1, v1, p2, v2); });
}
void TrackingManager::TrackEvent(const std::string& e, const std::string& p1, const std::string& v1,
                                 const std::string& p2, int v2) {
    Gated([&](ITracker& t) { t.TrackEvent(e, p1, v1, p2, v2); });
}
void TrackingManager::TrackEvent(const std::string& e, const std::string& p1, int v1,
                                 const std::string& p2, int v2) {
    Gated([&](ITracker& t) { t.TrackEvent(e, p1, v1, p2, v2); });
}
void TrackingManager::TrackEvent(const std::string& e, const std::string& p1, const std::string& v1,
                                 const std::string& p2, float v2) {
    Gated([&](ITracker& t) { t.TrackEvent(e, p1, v1, p2, v2); });
}
void TrackingManager::TrackEvent(const std::string& e, const std::string& p1, const std::string& v1,
                                 const std::string& p2, const std::string& v2,
                                 const std::string& p3, const std::string& v3) {
    Gated([&](ITracker& t) { t.TrackEvent(e, p1, v1, p2, v2, p3, v3); });
}
void TrackingManager::TrackEvent(const std::string& e, const std::string& p1, const std::string& v1,
                                 const std::string& p2, const std::string& v2,
                                 const std::string& p3, int v3) {
    Gated([&](ITracker& t) { t.TrackEvent(e, p1, v1, p2, v2, p3, v3); });
}
void TrackingManager::TrackEvent(const std::string& e, const std::vector<Parameter>& list) {
    Gated([&](ITracker& t) { t.TrackEvent(e, list); });
}
void TrackingManager::TrackUserProperty(const std::string& name, const std::string& value) {
    Gated([&](ITracker& t) { t.TrackUserProperty(name, value); });
}
void TrackingManager::TrackLevelStart(int level) {
    Gated([&](ITracker& t) { t.TrackLevelStart(level); });
}
void TrackingManager::TrackLevelCompleted(int level, int playTime) {
    Gated([&](ITracker& t) { t.TrackLevelCompleted(level, playTime); });
}
void TrackingManager::TrackLevelFail(int level, int playTime) {
    Gated([&](ITracker& t) { t.TrackLevelFail(level, playTime); });
}

bool RegisterTemplates(const std::string& dataDir) {
    const std::string path = dataDir + "/tracking_manager.json";
    std::vector<TrackerType> types;
    bool ok = true;
    std::ifstream in(path);
    // The false argument turns parse exceptions off, so bad syntax gives a discarded value that
    // the next test catches.
    const nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!in || j.is_discarded() || !j.is_object()) {
        platform::Log::Error(path + ": cannot be read as a JSON object");
        ok = false;
    } else if (!j.contains("trackerTypes") || !j["trackerTypes"].is_array()) {
        platform::Log::Error(path + ": field \"trackerTypes\" must be a list of tracker names");
        ok = false;
    } else {
        for (size_t i = 0; i < j["trackerTypes"].size(); ++i) {
            // A value that is not a string equals neither name and ends in the error branch. For
            // ["Firebase", "x", "ByteBrew"] the error names trackerTypes[1], types keeps the two
            // known entries and the result is false.
            const nlohmann::json& t = j["trackerTypes"][i];
            if (t == "Firebase")
                types.push_back(TrackerType::Firebase);
            else if (t == "ByteBrew")
                types.push_back(TrackerType::ByteBrew);
            else {
                platform::Log::Error(path + ": field \"trackerTypes[" + std::to_string(i) +
                                     "]\" must be Firebase or ByteBrew");
                ok = false;
            }
        }
    }
    // The template is registered even after an error, with whatever entries were accepted,
    // possibly none. types is captured by value because the local vector is gone once this
    // function returns.
    platform::Resources::RegisterPrefab("TrackingManager", [types] {
        platform::GameObject* go = platform::GameObject::Create("TrackingManager");
        go->AddComponent<TrackingManager>()->trackerTypes = types;
        return go;
    });
    return ok;
}

}  // namespace Korvex::Tracking
