/*
 * Runs PlayerPrefs on a real SQLite file and checks what is left after a reopen, a ruined file, a
 * lock held by another connection, an unusable folder and a process killed while saving. PrefsTest
 * supplies a folder and path for each test, and the test itself opens the store. Values live in
 * memory until Save writes them, so the tests close and open again to see what reached the disk.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine_fixture.h"
#include "platform/engine/player_prefs.h"

using namespace platform;
namespace fs = std::filesystem;

class PrefsTest : public EngineTest {
protected:
    // Process id and test name together keep folders of parallel runs apart. Any leftover folder
    // of that name is removed first, so each test begins with no store file.
    void SetUp() override {
        EngineTest::SetUp();
        dir = fs::temp_directory_path() / ("bp-prefs-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.sqlite").string();
    }
    void TearDown() override {
        // Comes before the folder is removed, so that no open store still refers to a deleted
        // file.
        PlayerPrefs::Close();
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
        EngineTest::TearDown();
    }
    fs::path dir;
    std::string path;
};

TEST_F(PrefsTest, ValuesSurviveAReopenOnlyOnceSaved) {
    PlayerPrefs::Open(path);
    PlayerPrefs::SetInt("g", 120);
    // The text would end the string and add a statement if it were placed in SQL without binding
    // or escaping.
    PlayerPrefs::SetString("name", "it's \"quoted\"; DROP TABLE prefs;--");
    PlayerPrefs::SetInt("gone", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Deletes a key that is already on disk, so the second Save has to carry deletions as well as
    // new values.
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::SetInt("unsaved", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("lost", 9);  // never saved
    PlayerPrefs::Close();

    PlayerPrefs::Open(path);
    EXPECT_EQ(PlayerPrefs::GetInt("g"), 120);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "it's \"quoted\"; DROP TABLE prefs;--");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("unsaved"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -3), -3);
    // "g" exists but holds a number; GetString returns the default and doesn't convert 120 to
    // text.
    EXPECT_EQ(PlayerPrefs::GetString("g", "dflt"), "dflt") << "an int read as a string gives the default";
}

TEST_F(PrefsTest, ADamagedFileIsMovedAsideAndPlayStartsFresh) {
    {
        std::ofstream f(path, std::ios::binary);
        // Without the SQLite header the file can't be read as a database, whatever its length.
        f << std::string(8192, '\x5a');
    }
    PlayerPrefs::Open(path);
    EXPECT_TRUE(driver->LogContains("was damaged; moved aside"));
    EXPECT_FALSE(PlayerPrefs::HasKey("g"));
    // The fresh store must accept and save values straight away, not just open empty.
    PlayerPrefs::SetInt("g", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    // Exactly one file with the mark is expected: the damaged store is kept under a new name and
    // isn't deleted.
    int asideFiles = 0;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) ++asideFiles;
    EXPECT_EQ(asideFiles, 1);
}

TEST_F(PrefsTest, ASaveThatCannotCommitIsReportedAndKeepsThePreviousSave) {
    PlayerPrefs::Open(path);
    PlayerPrefs::SetInt("g", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Another writer holding the file stands in for a disk that refuses the write.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Holds the write lock until the ROLLBACK below, which makes the Save in between fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    PlayerPrefs::SetInt("g", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(driver->LogContains("save failed"));
    EXPECT_EQ(PlayerPrefs::GetInt("g"), 2) << "memory keeps the value for a later save";
    // Ends the lock before the reopen, which then finds the 1 from the first Save and not the 2
    // that never left memory.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PlayerPrefs::Close();
    PlayerPrefs::Open(path);
    EXPECT_EQ(PlayerPrefs::GetInt("g"), 1) << "the previous save is intact";
    PlayerPrefs::SetInt("g", 3);
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PrefsTest, AnUnwritableFolderLeavesTheGameRunningInMemory) {
    // A regular file used as a folder makes the path impossible whatever rights the user has.
    const std::string blocked = (dir / "file-not-folder").string();
    { std::ofstream(blocked) << "x"; }
    PlayerPrefs::Open(blocked + "/prefs.sqlite");
    PlayerPrefs::SetInt("g", 4);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("g"), 4);
    EXPECT_TRUE(driver->LogContains("PlayerPrefs"));
}

TEST_F(PrefsTest, KillingTheProcessMidSaveNeverLeavesAHalfWrittenStore) {
    constexpr int kKeys = 40;
    // Seeded with a constant, so the series of delays is the same in each run.
    std::mt19937 rng(7);
    for (int round = 0; round < 25; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // Runs until SIGKILL and never gets back to the test code. Closing first lets go of store
        // state inherited through the fork before the child opens its own.
        if (child == 0) {
            Log::SetEnabled(false);
            PlayerPrefs::Close();
            PlayerPrefs::Open(path);
            int base = PlayerPrefs::GetInt("k0", 0);
            for (int gen = base + 1;; ++gen) {
                // One number goes into all 40 keys, and the tag repeats it. If a save were only
                // partly applied, some key would differ from k0.
                for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetInt("k" + std::to_string(k), gen);
                PlayerPrefs::SetString("tag", "gen" + std::to_string(gen));
                PlayerPrefs::Save();
            }
        }
        // Between 2 and 22 ms, so the kills fall at varying points of the child's opening and
        // saving.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 20000));
        kill(child, SIGKILL);
        // The child must have ended before the file is opened here, or it could still be writing.
        waitpid(child, nullptr, 0);

        PlayerPrefs::Open(path);
        ASSERT_FALSE(driver->LogContains("damaged")) << "round " << round;
        // Any generation will do, including 0 when the kill came before the first commit; what
        // counts is that the other keys agree with it.
        const int gen = PlayerPrefs::GetInt("k0", 0);
        for (int k = 1; k < kKeys; ++k)
            ASSERT_EQ(PlayerPrefs::GetInt("k" + std::to_string(k), 0), gen) << "round " << round << " key " << k;
        if (gen > 0) {
            EXPECT_EQ(PlayerPrefs::GetString("tag"), "gen" + std::to_string(gen));
        }
        // Closed before the next round forks, so the next child doesn't inherit an open store.
        PlayerPrefs::Close();
    }
}
