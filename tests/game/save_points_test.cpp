// Save points: progress reaches the disk when it is made, not at the next pause, so a kill at
// any moment after it loses nothing; in a mission the save waits for the next screen change.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "game/screens/ingame_main_panel.h"
#include "game/screens/pause_panel.h"
#include "game/screens/save_notice.h"
#include "game/screens/win_panel.h"
#include "game/shop/weapon_family.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/transform.h"
#include "platform/services/ad_mediation_service.h"
#include "test_missions_fixture.h"

namespace {

using game::GameType;
using game::PlayerProfiles;
using game::Rifle;
using platform::GameObject;
using platform::PlayerPrefs;

constexpr const char* kShop = "UIMainManager/ShopPanelCanvas/ShopPanel/";
constexpr const char* kMenu = "UIMainManager/MainMenuPanelCanvas/MainMenuPanel/";

// The mission fixture saving into a file of its own.
class SavePointFixture : public missions_test::MissionFixture {
  public:
    SavePointFixture() {
        path_ = (dir_ / ("prefs-" + std::to_string(::getpid()) + ".sqlite")).string();
        PlayerPrefs::Open(path_);
    }

    // What a kill leaves: the file as the last save wrote it, loaded by the next start.
    PlayerProfiles Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(path_);
        return PlayerProfiles(30);
    }

    // An integer as it stands in the file now; none when the key is not there.
    std::optional<int64_t> OnDisk(const char* key) const {
        sqlite3* db = nullptr;
        std::optional<int64_t> value;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT ival FROM prefs WHERE key = ?", -1, &st, nullptr) ==
                SQLITE_OK) {
            sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int64(st, 0);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return value;
    }

    // Presses the button named `name` under `root`, as a finger would.
    bool PressNamed(GameObject* root, const std::string& name) {
        return Press(Find(root->transform(), name));
    }
    bool Press(GameObject* b) {
        if (!b) return false;
        std::string path = b->name();
        for (platform::Transform* t = b->transform()->parent(); t; t = t->parent())
            path = t->gameObject()->name() + "/" + path;
        const bool ok = driver_.PressButton(path);
        driver_.Step();
        return ok;
    }

    // Boots to the menu and opens the shop, with `gold` in memory when one is given.
    void OpenShop(std::optional<int> gold) {
        if (!ui_) ui_ = BootScreens();
        ASSERT_NE(ui_, nullptr);
        if (gold) profile()->Gold = *gold;
        ASSERT_TRUE(driver_.PressButton(std::string(kMenu) + "MainGunBtn"));
        driver_.StepSeconds(1.f);
        CloseAds();
    }
    void PressShop(const std::string& button) {
        ASSERT_TRUE(driver_.PressButton(std::string(kShop) + button)) << button;
        driver_.Step();
    }

    // Wins DeathMatch level 3 of the campaign, the newest open one, and claims the reward
    // that needs no video.
    void WinAndClaim() {
        if (!ui_) ui_ = BootScreens();
        ASSERT_NE(ui_, nullptr);
        profile()->GameLevels[0] = 2;
        profile()->MaxLevel = 3;
        config().GoldReward = 120;
        ASSERT_TRUE(Play(3));
        FreezeEnemies();
        game::RawLevelMainGame row = hud()->rawLevelMainGame;
        row.KillTerrorist = 1;
        hud()->SetInfo(row);
        // The row brings its tutorial card back, which holds the clock until dismissed.
        ASSERT_TRUE(driver_.StepUntil([] { return platform::Time::timeScale() == 0.f; }, 5 * 60));
        ui_->TutorialManager->Gotit();
        platform::Time::SetTimeScale(1.f);
        ASSERT_FALSE(map()->enemyAis.empty());
        Kill(map()->enemyAis[0].Get());
        game::WinPanel* win = ui_->WinPanel.Get();
        ASSERT_TRUE(driver_.StepUntil([win] { return win->IsVisible(); }, 10 * 60));
        driver_.StepSeconds(0.5f);
        ASSERT_TRUE(PressNamed(win->gameObject(), "NoThanksBtn"));
    }

    static GameObject* Find(platform::Transform* t, const std::string& name) {
        if (t->gameObject()->name() == name) return t->gameObject();
        for (int i = 0; i < t->childCount(); ++i)
            if (GameObject* g = Find(t->GetChild(i), name)) return g;
        return nullptr;
    }

  protected:
    std::string path_;
};

// One way of making progress each, with what the save must hold after a kill right after it.
enum class Progress { WinClaim, Purchase, VideoUnlock, Equip };

class KillRightAfter : public SavePointFixture, public ::testing::WithParamInterface<Progress> {};

TEST_P(KillRightAfter, LosesNothingPaid) {
    ASSERT_TRUE(ok_);
    auto& ads = platform::AdMediationService::Get();
    switch (GetParam()) {
        case Progress::WinClaim: {
            ASSERT_NO_FATAL_FAILURE(WinAndClaim());
            const PlayerProfiles saved = Reopen();
            EXPECT_EQ(saved.Gold, 120);
            EXPECT_EQ(saved.GetGameLevel(GameType::Main), 3);
            EXPECT_EQ(saved.MaxLevel, 4);
            break;
        }
        case Progress::Purchase: {
            OpenShop(50);
            profile()->Gold += game::RifleFamily::Row(Rifle::AK47).Gold;
            PressShop("Inventory/RifleContent/AK47");
            PressShop("BuyGoldBtn");
            const PlayerProfiles saved = Reopen();
            EXPECT_EQ(saved.Gold, 50);
            EXPECT_TRUE(saved.GetRifleUnlock(Rifle::AK47));
            EXPECT_EQ(saved.rifleType, Rifle::AK47);
            break;
        }
        case Progress::VideoUnlock: {
            OpenShop(0);
            PressShop("Inventory/RifleContent/ACE32");
            PressShop("BuyVideoBtn");
            ASSERT_TRUE(ads.ShowingAd());
            ASSERT_TRUE(driver_.StepUntil([&] { return !ads.ShowingAd(); }, 60 * 60));
            driver_.StepSeconds(0.6f);
            const PlayerProfiles saved = Reopen();
            EXPECT_TRUE(saved.GetRifleUnlock(Rifle::ACE32));
            EXPECT_EQ(saved.rifleType, Rifle::ACE32);
            break;
        }
        case Progress::Equip: {
            OpenShop(0);
            profile()->SetUnlockRifle(Rifle::M4A1);
            PressShop("Inventory/RifleContent/M4A1");
            PressShop("EquipBtn");
            const PlayerProfiles saved = Reopen();
            EXPECT_EQ(saved.rifleType, Rifle::M4A1);
            EXPECT_TRUE(saved.GetRifleUnlock(Rifle::M4A1));
            break;
        }
    }
}

std::string NameOf(const ::testing::TestParamInfo<Progress>& info) {
    const char* names[] = {"WinClaim", "Purchase", "VideoUnlock", "Equip"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Progress, KillRightAfter,
                         ::testing::Values(Progress::WinClaim, Progress::Purchase,
                                           Progress::VideoUnlock, Progress::Equip),
                         NameOf);

using SavePoints = SavePointFixture;

TEST_F(SavePoints, InAMissionTheSaveWaitsForTheNextScreen) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    ASSERT_FALSE(profile()->IsFreeFullHealth);
    ASSERT_TRUE(Press(hud()->runFullHpBtn.Get()));
    ASSERT_TRUE(profile()->IsFreeFullHealth) << "the free boost is spent";
    EXPECT_NE(OnDisk("f_h"), 1) << "not saved inside the mission's frames";
    ASSERT_TRUE(PressNamed(hud()->gameObject(), "PauseBtn"));
    EXPECT_TRUE(ui_->pausePanel->IsVisible());
    EXPECT_EQ(OnDisk("f_h"), 1) << "saved as the pause screen came up";
}

TEST_F(SavePoints, ADamagedSaveIsSalvagedAndThePlayerIsToldOnce) {
    ASSERT_TRUE(ok_);
    PlayerPrefs::Close();
    std::filesystem::remove(path_);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs (key TEXT, value);"
                           "INSERT INTO prefs VALUES ('Gold', 700), ('Max_Level', 4);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    PlayerPrefs::Open(path_);
    ui_ = BootScreens();
    ASSERT_NE(ui_, nullptr);
    EXPECT_EQ(profile()->Gold, 700);
    EXPECT_EQ(profile()->MaxLevel, 4);
    auto* notice = GameObject::Find("SaveNoticeCanvas")->GetComponent<game::SaveNotice>();
    EXPECT_EQ(notice->Showing(), game::GameManager::kRepairedNotice);
    driver_.StepSeconds(game::SaveNotice::kSeconds);
    EXPECT_EQ(notice->Showing(), "");
}

}  // namespace

namespace {

// A small tmpfs of this process's own at `dir` (a private mount namespace: root, or a user
// namespace where those are allowed). False when neither is available.
bool MountPrivateTmpfs(const std::string& dir) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (uid != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    } else if (::unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512k") == 0;
}

enum class Refusal { ReadOnlyFolder, FullDisk };

class FailedSave : public SavePointFixture, public ::testing::WithParamInterface<Refusal> {};

// The save is refused by the disk: the player is told once on the screen, one line per failed
// save goes to stderr with the log switched off, and the old save is what the file still
// holds. The child process does the play; its exit status is the verdict.
TEST_P(FailedSave, IsToldAndTheOldSaveSurvives) {
    ASSERT_TRUE(ok_);
    const std::filesystem::path data = dir_ / "data";
    const std::filesystem::path errors = dir_ / "stderr.txt";
    std::filesystem::create_directories(data);
    const std::string save = (data / "prefs.sqlite").string();
    const bool readOnly = GetParam() == Refusal::ReadOnlyFolder;
    const std::string reason = readOnly ? "the data folder is read-only" : "the disk is full";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!MountPrivateTmpfs(data.string())) ::_exit(77);
        path_ = save;
        PlayerPrefs::Open(save);
        PlayerPrefs::SetInt("Gold", 500);
        PlayerPrefs::SetString("r_s", "1,0,0,0,0,0,0,0,0,0");
        if (!PlayerPrefs::Save()) ::_exit(78);
        PlayerPrefs::Close();
        const std::string filler = (data / "filler").string();
        if (readOnly) {
            ::mount(nullptr, data.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
        } else {
            std::FILE* f = std::fopen(filler.c_str(), "wb");
            const std::string block(4096, 'x');
            while (f && std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
            }
            if (f) std::fclose(f);
        }
        const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 2);
        PlayerPrefs::Open(save);
        OpenShop(std::nullopt);
        EXPECT_EQ(profile()->Gold, 500) << "the old save loads";
        // The game as it runs: its log switched off, its echo to stderr on.
        platform::Log::SetEnabled(false);
        platform::Log::SetEcho(true);
        profile()->SetUnlockRifle(Rifle::M4A1);
        PressShop("Inventory/RifleContent/M4A1");
        PressShop("EquipBtn");
        auto* notice = GameObject::Find("SaveNoticeCanvas")->GetComponent<game::SaveNotice>();
        driver_.Step();
        EXPECT_EQ(notice->Showing(), "Progress could not be saved: " + reason);
        EXPECT_TRUE(notice->strip->activeSelf());
        // The next save point tries again; the same cause is not told twice.
        PressShop("Inventory/RifleContent/MP7");
        PressShop("EquipBtn");
        driver_.StepSeconds(game::SaveNotice::kSeconds + 0.5f);
        EXPECT_EQ(notice->Showing(), "") << "one notice for the cause";
        EXPECT_FALSE(notice->strip->activeSelf());
        EXPECT_EQ(OnDisk("Gold"), 500) << "the old save is intact";
        if (!readOnly) {
            // Room again: the next save point writes what the failed ones could not.
            std::filesystem::remove(filler);
            PressShop("Inventory/RifleContent/M4A1");
            PressShop("EquipBtn");
            EXPECT_EQ(OnDisk("Rifle_type"), int64_t(Rifle::M4A1));
        } else {
            EXPECT_EQ(OnDisk("Rifle_type"), std::nullopt);
        }
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no private mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's checks failed (see above)";
    std::ifstream in(errors);
    int failedLines = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.find("save failed, the previous save is kept: " + reason) != std::string::npos)
            ++failedLines;
    }
    EXPECT_EQ(failedLines, 2) << "one line for each of the two refused save points";
}

std::string RefusalName(const ::testing::TestParamInfo<Refusal>& info) {
    return info.param == Refusal::ReadOnlyFolder ? "ReadOnlyFolder" : "FullDisk";
}

INSTANTIATE_TEST_SUITE_P(Disk, FailedSave,
                         ::testing::Values(Refusal::ReadOnlyFolder, Refusal::FullDisk),
                         RefusalName);

}  // namespace
