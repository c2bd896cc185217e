#pragma once
// The game's surroundings as at a first launch, for runs inside a test's or benchmark's own
// process: an empty data folder, prefs in memory, the service stand-ins and the analytics
// fan-out reset.
#include <filesystem>

#include "platform/engine/application.h"
#include "platform/engine/player_prefs.h"
#include "platform/services/service_stand_ins.h"
#include "tracking/tracking_manager.h"

namespace test_support {

// Makes `dir` a new, empty data folder and resets everything a previous run left behind.
inline void OpenFreshInstall(const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    platform::Application::ResetForTests();
    platform::Application::SetPersistentDataPath(dir.string());
    platform::PlayerPrefs::Open("");
    platform::PlayerPrefs::DeleteAll();
    platform::ServiceStandIns::ResetForTests();
    Korvex::Tracking::TrackingManager::trackers.clear();
}

// Undoes OpenFreshInstall once the engine is shut down, and removes the folder.
inline void CloseFreshInstall(const std::filesystem::path& dir) {
    Korvex::Tracking::TrackingManager::trackers.clear();
    platform::ServiceStandIns::ResetForTests();
    platform::PlayerPrefs::Close();
    platform::Application::ResetForTests();
    std::filesystem::remove_all(dir);
}

}  // namespace test_support
