/*
 * Sends screens, events and user properties to the analytics service once its dependency check has
 * succeeded. The constructor starts that check, and its callback sets isAvailable and informs the
 * tracking manager. Until then each send returns early. Overloads with two or three parameters
 * pack them into a list and meet in the vector overload, while the shorter ones call the service
 * directly. The level methods only choose names and value types and pass through the same
 * overloads.
 */
#include "tracking/firebase_tracker.h"

#include "platform/engine/log.h"
#include "tracking/tracking_manager.h"

namespace Korvex::Tracking {

using platform::AnalyticsService;

namespace {
// The overloads let the argument's type decide the parameter's type, so callers can write P for
// text, whole numbers and fractions alike.
Parameter P(const std::string& name, const std::string& value) {
    return {name, value};
}
// Widening to 64 bits is lossless, and the braces would reject a narrowing conversion.
Parameter P(const std::string& name, int value) {
    return {name, int64_t{value}};
}
// The double holds the float's exact value, so 0.1f is sent as about 0.10000000149.
Parameter P(const std::string& name, float value) {
    return {name, double{value}};
}
}  // namespace

// self_ owns a small cell holding this pointer, not the tracker itself. Destroying the tracker
// frees the cell, and the weak copy in the callback then fails to lock.
FirebaseTracker::FirebaseTracker() : self_(std::make_shared<FirebaseTracker*>(this)) {
    canCollectData = true;
    std::weak_ptr<FirebaseTracker*> weak = self_;
    AnalyticsService::Get().CheckAndFixDependenciesAsync([weak](platform::DependencyStatus s) {
        auto self = weak.lock();
        if (!self) return;
        if (s == platform::DependencyStatus::Available) {
            platform::Log::Info("Firebase: dependencies available, analytics ready");
            (*self)->isAvailable = true;
            // The tracker's own flag is set before this and does not depend on a manager being
            // present.
            if (TrackingManager* m = TrackingManager::Instance()) m->firebase_init = true;
        } else {
            // isAvailable stays false here and nothing in this class repeats the check, so this
            // tracker goes on dropping its calls.
            platform::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                                 platform::DependencyStatusName(s));
        }
    });
}

void FirebaseTracker::TrackScreen(const std::string& screen) {
    if (!isAvailable) return;
    AnalyticsService::Get().LogEvent(AnalyticsService::kEventScreenView,
                                     AnalyticsService::kParameterScreenName, screen);
}

void FirebaseTracker::TrackEvent(const std::string& _eventName) {
    if (!isAvailable) return;
    AnalyticsService::Get().LogEvent(_eventName);
}

void FirebaseTracker::TrackEvent(const std::string& _eventName, const std::string& _paramName,
                                 const std::string& _paramValue) {
    if (!isAvailable) return;
    AnalyticsService::Get().LogEvent(_eventName, _paramName, _paramValue);
}

// The value is widened here because this overload calls the service directly instead of going
// through P.
void FirebaseTracker::TrackEvent(const std::string& _eventName, const std::string& _paramName,
                                 int _paramValue) {
    if (!isAvailable) return;
    AnalyticsService::Get().LogEvent(_eventName, _paramName, int64_t{_paramValue});
}

// Has no availability test of its own, since the vector overload makes it. The braced pair can
// only match that overload, and the parameters keep their order.
void FirebaseTracker::TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                                 const std::string& _paramValue1, const std::string& _paramName2,
                                 const std::string& _paramValue2) {
    TrackEvent(_eventName, {P(_paramName1, _paramValue1), P(_paramName2, _paramValue2)});
}

void FirebaseTracker::TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                                 const std::string& _paramValue1, const std::string& _paramName2,
                                 int _paramValue2) {
    TrackEvent(_eventName, {P(_paramName1, _paramValue1), P(_paramName2, _paramValue2)});
}

void FirebaseTracker::TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                                 int _paramValue1, const std::string& _paramName2,
                                 int _paramValue2) {
    TrackEvent(_eventName, {P(_paramName1, _paramValue1), P(_paramName2, _paramValue2)});
}

void FirebaseTracker::TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                                 const std::string& _paramValue1, const std::string& _paramName2,
                                 float _paramValue2) {
    TrackEvent(_eventName, {P(_paramName1, _paramValue1), P(_paramName2, _paramValue2)});
}

void FirebaseTracker::TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                                 const std::string& _paramValue1, const std::string& _paramName2,
                                 const std::string& _paramValue2, const std::string& _paramName3,
                                 const std::string& _paramValue3) {
    TrackEvent(_eventName, {P(_paramName1, _paramValue1), P(_paramName2, _paramValue2),
                            P(_paramName3, _paramValue3)});
}

void FirebaseTracker::TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                                 const std::string& _paramValue1, const std::string& _paramName2,
                                 const std::string& _paramValue2, const std::string& _paramName3,
                                 int _paramValue3) {
    TrackEvent(_eventName, {P(_paramName1, _paramValue1), P(_paramName2, _paramValue2),
                            P(_paramName3, _paramValue3)});
}

// The meeting point of the longer overloads. An empty list is sent as a plain event by name, the
// same as the one-argument overload.
void FirebaseTracker::TrackEvent(const std::string& _eventName,
                                 const std::vector<Parameter>& parameterList) {
    if (!isAvailable) return;
    if (parameterList.empty())
        AnalyticsService::Get().LogEvent(_eventName);
    else
        AnalyticsService::Get().LogEvent(_eventName, parameterList);
}

// Tests availability itself because it does not pass through TrackEvent.
void FirebaseTracker::TrackUserProperty(const std::string& _propertyName,
                                        const std::string& _propertyValue) {
    if (!isAvailable) return;
    AnalyticsService::Get().SetUserProperty(_propertyName, _propertyValue);
}

// The level goes out as text, so level 7 is sent as "7". Passing the int would select the integer
// overload and change the parameter's type.
void FirebaseTracker::TrackLevelStart(int level) {
    TrackEvent("play_level", "level", std::to_string(level));
}

// For level 7 and a play time of 95, "level" is the text "7" and "play_time" the integer 95.
void FirebaseTracker::TrackLevelCompleted(int level, int playTime) {
    TrackEvent("finish_level", "level", std::to_string(level), "play_time", playTime);
}

// Uses the same parameters and types as a completed level, so the two outcomes differ only in the
// event name.
void FirebaseTracker::TrackLevelFail(int level, int playTime) {
    TrackEvent("fail_level", "level", std::to_string(level), "play_time", playTime);
}

}  // namespace Korvex::Tracking
