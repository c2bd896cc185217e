#pragma once
#include <string>

namespace platform {

enum class RuntimePlatform {
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer,
    Android,
    IPhonePlayer,
    WebGLPlayer
};
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// The running application: version, platform, pause and quit, network reachability.
class Application {
  public:
    static const std::string& version();
    static RuntimePlatform platform();
    static std::string platformName();
    static bool isEditor();
    static void SetIsEditor(bool editor);
    // The data folder (saves, logs, screenshots).
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    // Makes the data folder's latest writes last: nothing to do where files go straight to
    // disk; in the browser the folder lives in memory and is copied to IndexedDB (requests
    // made while a copy runs are merged into one more copy).
    static void FlushDataFolder();

    // An up, non-loopback network interface (the browser's navigator.onLine on the web) counts
    // as reachable (checked at most once a real second); ForceOffline overrides it (setting or
    // test driver).
    static NetworkReachability internetReachability();
    static void ForceOffline(bool offline);

    static bool isPaused();
    // Delivers OnApplicationPause(paused) to every live component (window background/foreground).
    static void SetPaused(bool paused);
    // Asks the main loop to stop after this frame (OnApplicationQuit then runs).
    static void Quit();
    // Whether the app may close itself: a desktop program offers Quit; in a browser (or on a
    // phone) leaving is the system's part.
    static bool canQuit();
    static bool isQuitting();
    // Clears pause and quit (a new engine in the same process).
    static void ResetForTests();
};

}  // namespace platform
