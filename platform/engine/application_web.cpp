#include <emscripten.h>

#include "platform/engine/application_backend.h"

namespace platform {
namespace {

EM_JS(int, bp_web_online, (), { return navigator.onLine ? 1 : 0; });

// Copies the in-memory data folder to IndexedDB; a request made while a copy runs starts one
// more copy when it ends, so the last write always reaches the disk. A tab that another tab
// holds the folder for (DataFolderLock) copies nothing: its copy is older than the holder's.
EM_JS(void, bp_web_sync_data, (), {
    if (Module.bpDataLock == 2) return;
    var s = Module.bpDataSync || (Module.bpDataSync = {running : false, again : false});
    if (s.running) {
        s.again = true;
        return;
    }
    s.running = true;
    FS.syncfs(
        false, function(err) {
            s.running = false;
            if (err)
                console.warn('breachpoint: the data folder was not saved to IndexedDB: ' + err);
            if (s.again) {
                s.again = false;
                _bp_web_sync_again();
            }
        });
});

}  // namespace

RuntimePlatform Application::platform() {
    return RuntimePlatform::WebGLPlayer;
}
std::string Application::platformName() {
    return "WebGLPlayer";
}
bool Application::canQuit() {
    return false;
}
void Application::FlushDataFolder() {
    bp_web_sync_data();
}

namespace detail {
NetworkReachability ProbeNetwork() {
    return bp_web_online() ? NetworkReachability::ReachableViaLocalAreaNetwork
                           : NetworkReachability::NotReachable;
}
}  // namespace detail
}  // namespace platform

extern "C" EMSCRIPTEN_KEEPALIVE void bp_web_sync_again() {
    platform::Application::FlushDataFolder();
}
