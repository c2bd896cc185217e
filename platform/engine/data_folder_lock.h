#pragma once
#include <string>

namespace platform {

// An advisory kernel lock (flock) on the data folder itself, held while the game runs, so
// that one copy at a time writes a folder. The kernel drops it when the process ends, however
// it ends: a killed copy never blocks the next start, and no marker file is left to clean up.
// In the browser it is the page's Web Lock, one tab at a time (data_folder_lock_web.cpp).
class DataFolderLock {
  public:
    enum class Result {
        Held,           // this process holds the folder now
        HeldByAnother,  // another process holds it
        Unavailable,    // no folder to lock (missing, a file, unreadable): nothing to guard
    };

    DataFolderLock() = default;
    ~DataFolderLock() { Release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock on `folder` without waiting.
    Result Acquire(const std::string& folder);
    void Release();

  private:
    int fd_ = -1;
};

}  // namespace platform
