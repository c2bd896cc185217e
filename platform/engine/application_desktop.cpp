/*
 * Answers the platform questions with fixed values and finds out about the network by walking the
 * system's interface list.
 */
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/engine/application_backend.h"

namespace platform {

RuntimePlatform Application::platform() {
    return RuntimePlatform::LinuxPlayer;
}
std::string Application::platformName() {
    return "LinuxPlayer";
}
void Application::FlushDataFolder() {}
bool Application::canQuit() {
    return true;
}

namespace detail {

NetworkReachability ProbeNetwork() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    NetworkReachability r = NetworkReachability::NotReachable;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // An interface can come without an address, so that is tested before the family is read.
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        const int fam = i->ifa_addr->sa_family;
        if (fam == AF_INET || fam == AF_INET6) {
            r = NetworkReachability::ReachableViaLocalAreaNetwork;
            break;
        }
    }
    // Reached after the break too, so the list from getifaddrs is released whatever was found.
    freeifaddrs(list);
    return r;
}

}  // namespace detail
}  // namespace platform
