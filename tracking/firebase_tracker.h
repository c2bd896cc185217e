/*
 * Declares the tracker that stands between the ITracker interface and the analytics service. An
 * instance is useful only after the check begun in its constructor has set isAvailable, which the
 * sending methods consult before they reach the service. It also holds the cell through which that
 * late callback finds out whether the tracker still exists.
 */
#pragma once
#include <memory>

#include "tracking/i_tracker.h"

namespace Korvex::Tracking {

// The tracker that forwards to the analytics SDK. Constructing it starts the SDK platform's
// dependency check; until that reports available, every call is dropped (not queued).
class FirebaseTracker : public ITracker {
  public:
    // Returns without waiting for the check's result, so a new tracker should not be assumed
    // ready.
    FirebaseTracker();
    // A copy would share the cell in self_, which points at the first tracker, so the callback
    // would never mark the copy available.
    FirebaseTracker(const FirebaseTracker&) = delete;
    FirebaseTracker& operator=(const FirebaseTracker&) = delete;

    bool canCollectData = true;  // written by SetCollectDataEnabled, not consulted
    // Set to true by the check's callback, and not set back to false by this class.
    bool isAvailable = false;

    // Nothing is left to do here, since construction has already begun the check. Calling it
    // early, late or repeatedly has no effect.
    void Init() override {}
    void TrackScreen(const std::string& screen) override;
    void TrackEvent(const std::string& _eventName) override;
    void TrackEvent(const std::string& _eventName, const std::string& _paramName,
                    const std::string& _paramValue) override;
    void TrackEvent(const std::string& _eventName, const std::string& _paramName,
                    int _paramValue) override;
    void TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                    const std::string& _paramValue1, const std::string& _paramName2,
                    const std::string& _paramValue2) override;
    void TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                    const std::string& _paramValue1, const std::string& _paramName2,
                    int _paramValue2) override;
    void TrackEvent(const std::string& _eventName, const std::string& _paramName1, int _paramValue1,
                    const std::string& _paramName2, int _paramValue2) override;
    void TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                    const std::string& _paramValue1, const std::string& _paramName2,
                    float _paramValue2) override;
    void TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                    const std::string& _paramValue1, const std::string& _paramName2,
                    const std::string& _paramValue2, const std::string& _paramName3,
                    const std::string& _paramValue3) override;
    void TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                    const std::string& _paramValue1, const std::string& _paramName2,
                    const std::string& _paramValue2, const std::string& _paramName3,
                    int _paramValue3) override;
    // Takes any number and mix of parameters. The two- and three-parameter overloads end up here.
    void TrackEvent(const std::string& _eventName,
                    const std::vector<Parameter>& parameterList) override;
    void TrackUserProperty(const std::string& _propertyName,
                           const std::string& _propertyValue) override;
    void SetCollectDataEnabled(bool isEnabled) override { canCollectData = isEnabled; }
    // These build on TrackEvent, so they are dropped under the same condition as other events.
    void TrackLevelStart(int level) override;
    void TrackLevelCompleted(int level, int playTime) override;
    void TrackLevelFail(int level, int playTime) override;

  private:
    // The dependency check may complete after this tracker was replaced.
    std::shared_ptr<FirebaseTracker*> self_;
};

}  // namespace Korvex::Tracking
