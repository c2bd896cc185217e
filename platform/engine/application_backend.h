#pragma once
#include "platform/engine/application.h"

// What the back end of the build (desktop or web) tells Application.
namespace platform::detail {

// Whether the device has a network connection right now (may take a system call).
NetworkReachability ProbeNetwork();

}  // namespace platform::detail
