#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "tracking/i_tracker.h"
#include "tracking/tracker_type.h"

namespace Korvex::Tracking {

// The one entry point for analytics: fans every call out to the trackers of `trackerTypes`.
// Events, user properties and level calls pass only while CanCollectUserData is on; screen
// views always pass. Persistent; created first at start-up.
class TrackingManager : public Core::Runtime::Singleton::Singleton<TrackingManager> {
  public:
    static constexpr Core::Runtime::Singleton::SingletonAttribute kSingleton{"TrackingManager",
                                                                             true};
    int ExecutionOrder() const override { return -5000; }

    // Set by the tracker once the analytics platform reports its dependencies available; the
    // remote-config manager waits for it.
    bool firebase_init = false;
    // Trackers to create, in order (data, assets/data/tracking_manager.json).
    std::vector<TrackerType> trackerTypes;
    // The created trackers, in trackerTypes order (process lifetime; rebuilt by Init).
    static inline std::vector<std::unique_ptr<ITracker>> trackers;
    // Consent for events, user properties and level calls.
    static inline bool CanCollectUserData = true;

    static void SetEnableUserDataCollected(bool isEnabled);
    static void TrackScreen(const std::string& screen);
    static void TrackEvent(const std::string& _eventName);
    static void TrackEvent(const std::string& _eventName, const std::string& _paramName,
                           const std::string& _paramValue);
    static void TrackEvent(const std::string& _eventName, const std::string& _paramName,
                           int _paramValue);
    static void TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                           const std::string& _paramValue1, const std::string& _paramName2,
                           const std::string& _paramValue2);
    static void TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                           const std::string& _paramValue1, const std::string& _paramName2,
                           int _paramValue2);
    static void TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                           int _paramValue1, const std::string& _paramName2, int _paramValue2);
    static void TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                           const std::string& _paramValue1, const std::string& _paramName2,
                           float _paramValue2);
    static void TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                           const std::string& _paramValue1, const std::string& _paramName2,
                           const std::string& _paramValue2, const std::string& _paramName3,
                           const std::string& _paramValue3);
    static void TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                           const std::string& _paramValue1, const std::string& _paramName2,
                           const std::string& _paramValue2, const std::string& _paramName3,
                           int _paramValue3);
    static void TrackEvent(const std::string& _eventName,
                           const std::vector<Parameter>& parameterList);
    static void TrackUserProperty(const std::string& _propertyName,
                                  const std::string& _propertyValue);
    static void TrackLevelStart(int level);
    static void TrackLevelCompleted(int level, int playTime);
    static void TrackLevelFail(int level, int playTime);

  protected:
    void Init() override;
};

// Registers the "TrackingManager" template with the values of
// `dataDir`/tracking_manager.json. False, with an error naming the file and field, when the
// file is bad.
bool RegisterTemplates(const std::string& dataDir);

}  // namespace Korvex::Tracking
