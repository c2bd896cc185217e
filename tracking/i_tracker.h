/*
 * Defines the interface through which screens, events, user properties and level progress are
 * reported, whatever back end receives them. The event overloads cover common mixes of text and
 * numbers, and the one taking a list serves the rest.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/services/analytics_service.h"

namespace Korvex::Tracking {

// An already built event parameter: a name with a text, integer or floating value.
using Parameter = platform::AnalyticsParameter;

// One analytics back end behind the tracking manager.
class ITracker {
  public:
    // Virtual so that an implementation can be destroyed through an ITracker pointer.
    virtual ~ITracker() = default;
    virtual void Init() = 0;
    virtual void TrackScreen(const std::string& screen) = 0;
    // Overriding one TrackEvent in a subclass hides the others by name, so an implementation has
    // to declare the full set to stay callable through its own type.
    virtual void TrackEvent(const std::string& _eventName) = 0;
    virtual void TrackEvent(const std::string& _eventName, const std::string& _paramName,
                            const std::string& _paramValue) = 0;
    // There is no fractional version with a single parameter. A float passed here converts to int,
    // so 2.5f arrives as 2; use the list to keep the fraction.
    virtual void TrackEvent(const std::string& _eventName, const std::string& _paramName,
                            int _paramValue) = 0;
    virtual void TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                            const std::string& _paramValue1, const std::string& _paramName2,
                            const std::string& _paramValue2) = 0;
    virtual void TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                            const std::string& _paramValue1, const std::string& _paramName2,
                            int _paramValue2) = 0;
    // A leading integer is accepted only with a second integer. An integer followed by text has to
    // go through the list.
    virtual void TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                            int _paramValue1, const std::string& _paramName2, int _paramValue2) = 0;
    // Pass a float and not a double: a double converts equally well to int and to float, so the
    // call would be ambiguous.
    virtual void TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                            const std::string& _paramValue1, const std::string& _paramName2,
                            float _paramValue2) = 0;
    virtual void TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                            const std::string& _paramValue1, const std::string& _paramName2,
                            const std::string& _paramValue2, const std::string& _paramName3,
                            const std::string& _paramValue3) = 0;
    virtual void TrackEvent(const std::string& _eventName, const std::string& _paramName1,
                            const std::string& _paramValue1, const std::string& _paramName2,
                            const std::string& _paramValue2, const std::string& _paramName3,
                            int _paramValue3) = 0;
    // The way out for mixes without an overload of their own, such as four parameters.
    virtual void TrackEvent(const std::string& _eventName,
                            const std::vector<Parameter>& parameterList) = 0;
    virtual void TrackUserProperty(const std::string& _propertyName,
                                   const std::string& _propertyValue) = 0;
    virtual void SetCollectDataEnabled(bool isEnabled) = 0;
    // Callers give only the numbers. Event names and value types are left to the implementation.
    virtual void TrackLevelStart(int level) = 0;
    virtual void TrackLevelCompleted(int level, int playTime) = 0;
    virtual void TrackLevelFail(int level, int playTime) = 0;
};

}  // namespace Korvex::Tracking
