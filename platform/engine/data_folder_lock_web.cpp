#include <emscripten.h>

#include "platform/engine/data_folder_lock.h"

// The web back end: every tab of the site has its own copy of the data folder in memory and
// copies it whole to IndexedDB, so two tabs would undo each other's saves. The page asks the
// browser's Web Locks for the folder before the game starts (platform/web/pre.js) and holds it
// until the tab goes, however it goes; here the game reads the answer. Without Web Locks (an
// insecure origin, an old browser) nothing is guarded, as on a folder that cannot be locked.
namespace platform {
namespace {

// 1: this tab holds the folder, 2: another tab does, 0: the browser has no locks.
EM_JS(int, bp_web_data_lock, (), { return Module.bpDataLock || 0; });

EM_JS(void, bp_web_data_unlock, (), {
    if (Module.bpDataUnlock) Module.bpDataUnlock();
    Module.bpDataUnlock = null;
    Module.bpDataLock = 0;
});

}  // namespace

DataFolderLock::Result DataFolderLock::Acquire(const std::string&) {
    Release();
    switch (bp_web_data_lock()) {
        case 1:
            fd_ = 0;  // no descriptor on the web: 0 marks the lock held
            return Result::Held;
        case 2:
            return Result::HeldByAnother;
        default:
            return Result::Unavailable;
    }
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    bp_web_data_unlock();
    fd_ = -1;
}

}  // namespace platform
