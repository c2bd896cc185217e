/*
 * Exercises PlayerPrefs, which keeps values in memory and writes them to an SQLite file on Save,
 * and DataFolderLock, which gives a folder one holder at a time. Each test gets its own folder and
 * store path from PrefsTest. It spoils or blocks the file with Sql, raw writes or a second
 * connection, then opens the store and judges it by its values, WasRepaired, SaveError and the
 * driver's log. Closing and opening again is what tells saved values from those held in memory.
 * Two tests fork a process and kill it to see what is left behind.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine_fixture.h"
#include "platform/engine/data_folder_lock.h"
#include "platform/engine/player_prefs.h"

using namespace platform;
namespace fs = std::filesystem;

class PrefsTest : public EngineTest {
  protected:
    // Builds the folder name from process id and test name, so parallel runs and neighbouring
    // tests don't share files, and clears what an earlier process with the same id may have left.
    // The store is not opened here, because some tests must put a file in place first.
    void SetUp() override {
        EngineTest::SetUp();
        dir = fs::temp_directory_path() /
              ("bp-prefs-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.sqlite").string();
    }
    // Closes the store before its folder goes, since PlayerPrefs is used through static calls and
    // would otherwise stay open into the next test. Errors go to ec, so a failed cleanup doesn't
    // throw, and the base class is torn down last.
    void TearDown() override {
        PlayerPrefs::Close();
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
        EngineTest::TearDown();
    }
    // Runs statements on the store's file as another program would.
    void Sql(const std::string& sql) {
        sqlite3* db = nullptr;
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK)
            << (err ? err : "");
        // sqlite3_free accepts null, so this also holds when no error text was set.
        sqlite3_free(err);
        sqlite3_close(db);
    }
    // Counts files whose name contains ".damaged-", the mark of a store that was moved aside. The
    // folder belongs to one test, so older runs don't add to the count.
    int AsideFiles() const {
        int n = 0;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".damaged-") != std::string::npos) ++n;
        return n;
    }
    fs::path dir;
    std::string path;
};

// is_int tells whether a row's value is in ival (1) or in sval (0). Used where prefs itself should
// be in order and the damage lies elsewhere.
constexpr const char* kPrefsTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY, is_int INTEGER NOT NULL, ival INTEGER, sval TEXT);";

TEST_F(PrefsTest, ValuesSurviveAReopenOnlyOnceSaved) {
    PlayerPrefs::Open(path);
    PlayerPrefs::SetInt("g", 120);
    // Quotes and SQL inside a value must come back unchanged; pasted into a statement unescaped,
    // they would break it.
    PlayerPrefs::SetString("name", "it's \"quoted\"; DROP TABLE prefs;--");
    PlayerPrefs::SetInt("gone", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The first Save already wrote this key, so the second one has to remove it from the file and
    // not just skip it.
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::SetInt("unsaved", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("lost", 9);  // never saved
    // Close doesn't save: "lost" was set after the last Save and is dropped, while "unsaved",
    // despite its name, was part of the second one.
    PlayerPrefs::Close();

    PlayerPrefs::Open(path);
    EXPECT_EQ(PlayerPrefs::GetInt("g"), 120);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "it's \"quoted\"; DROP TABLE prefs;--");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("unsaved"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -3), -3);
    EXPECT_EQ(PlayerPrefs::GetString("g", "dflt"), "dflt")
        << "an int read as a string gives the default";
}

TEST_F(PrefsTest, ADamagedFileIsMovedAsideAndPlayStartsFresh) {
    {
        std::ofstream f(path, std::ios::binary);
        // 8192 copies of one byte lack the SQLite file header, so this isn't a database at all and
        // holds nothing to recover.
        f << std::string(8192, '\x5a');
    }
    PlayerPrefs::Open(path);
    EXPECT_TRUE(driver->LogContains("was damaged; moved aside"));
    EXPECT_TRUE(PlayerPrefs::WasRepaired());
    EXPECT_FALSE(PlayerPrefs::HasKey("g"));
    PlayerPrefs::SetInt("g", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(AsideFiles(), 1);
}

TEST_F(PrefsTest, HostileRowsAreSkippedOneByOneAndWideIntegersKeepTheirValue) {
    // The table omits NOT NULL on is_int so that a row without it can be inserted. SQLite also
    // accepts NULL in a TEXT PRIMARY KEY, so the row without a key really gets in.
    Sql(std::string("PRAGMA ignore_check_constraints = 1;") +
        "CREATE TABLE prefs (key TEXT PRIMARY KEY, is_int INTEGER, ival INTEGER, sval TEXT);"
        "INSERT INTO prefs VALUES (NULL, 1, 5, NULL);"         // no key
        "INSERT INTO prefs VALUES ('no_int', 1, NULL, NULL);"  // no value
        "INSERT INTO prefs VALUES ('no_text', 0, NULL, NULL);"
        "INSERT INTO prefs VALUES ('huge', 0, NULL, zeroblob(1048576));"
        "INSERT INTO prefs VALUES ('wide', 1, 8589934592, NULL);"
        "INSERT INTO prefs VALUES ('low', 1, -8589934592, NULL);"
        "INSERT INTO prefs VALUES ('typed_by_value', NULL, 7, NULL);"
        "INSERT INTO prefs VALUES ('ok', 0, NULL, '1,2');");
    PlayerPrefs::Open(path);
    EXPECT_FALSE(PlayerPrefs::WasRepaired()) << "rows of the right shape are no damage";
    for (const char* key : {"no_int", "no_text", "huge"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // The four are the row without a key, no_int, no_text and huge; the other four rows load.
    EXPECT_EQ(driver->LogCount("PlayerPrefs: skipped a row"), 4u);
    EXPECT_TRUE(driver->LogContains("\"huge\" holds 1048576 bytes, more than 65536"));
    // The oversized value is 1 MiB, so a log line quoting it would far exceed this limit.
    for (const LogLine& l : driver->LogLines())
        EXPECT_LT(l.text.size(), 300u) << "never logged whole";
    // 8589934592 is 2^33, whose low 32 bits are all zero. A plain cast to int would read 0, where
    // GetInt must give INT_MAX; the negative twin must give INT_MIN.
    EXPECT_EQ(PlayerPrefs::GetInt64("wide"), 8589934592);
    EXPECT_EQ(PlayerPrefs::GetInt("wide"), INT_MAX) << "a 32-bit read saturates, never wraps";
    EXPECT_EQ(PlayerPrefs::GetInt("low"), INT_MIN);
    // is_int is NULL in this row, so the filled ival decides that it is a number.
    EXPECT_EQ(PlayerPrefs::GetInt("typed_by_value"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("ok"), "1,2");
    PlayerPrefs::SetInt("after", 1);
    EXPECT_TRUE(PlayerPrefs::Save()) << "the store stays writable";
}

TEST_F(PrefsTest, ADamagedFileIsSalvagedIntoTheFreshStore) {
    struct Case {
        const char* name;
        std::string sql;
        // Whether bytes of the file are overwritten after the SQL has run.
        bool corruptPages;
    };
    // Both cases must recover exactly two values. The first inserts three rows into a table
    // without is_int, and the one with a NULL key is dropped. The second stores two good rows
    // beside 400 filler rows of 100 bytes, enough to spread over several pages.
    const Case cases[] = {
        {"a table of another shape",
         "CREATE TABLE prefs (key TEXT, value);"
         "INSERT INTO prefs VALUES ('Gold', 900), ('r_s', '1,0,1'), (NULL, 3);",
         false},
        // The rows of prefs read whole; a page of another table is broken.
        {"a broken page elsewhere",
         std::string(kPrefsTable) +
             "INSERT INTO prefs VALUES ('Gold', 1, 900, NULL), ('r_s', 0, NULL, '1,0,1');"
             "CREATE TABLE filler (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
             "FROM n WHERE i < 400) INSERT INTO filler SELECT randomblob(100) FROM n;",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so it is emptied to keep the moved-aside file of the first
        // out of the second's count.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Sql(c.sql);
        if (c.corruptPages) {
            std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
            // With 4096-byte pages this is offset 12296, 8 bytes into the fourth page. The 3000
            // bytes end at 15296, before the fifth page starts at 16384, so a single page is hit.
            f.seekp(4096 * 3 + 8);  // inside the filler table's pages
            f << std::string(3000, '\xff');
        }
        // Otherwise the recovery message of the first case would satisfy the check in the second.
        driver->ClearLog();
        PlayerPrefs::Open(path);
        EXPECT_TRUE(PlayerPrefs::WasRepaired());
        EXPECT_EQ(AsideFiles(), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 900);
        EXPECT_EQ(PlayerPrefs::GetString("r_s"), "1,0,1");
        EXPECT_TRUE(driver->LogContains("2 values recovered into a fresh store"));
        PlayerPrefs::Close();
        // The recovered values were written into the fresh file at once.
        PlayerPrefs::Open(path);
        EXPECT_FALSE(PlayerPrefs::WasRepaired());
        EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 900);
        PlayerPrefs::Close();
    }
}

TEST_F(PrefsTest, ASaveThatCannotCommitIsReportedAndKeepsThePreviousSave) {
    PlayerPrefs::Open(path);
    PlayerPrefs::SetInt("g", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Another writer holding the file stands in for a disk that refuses the write.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from writing until it ends, so a Save that
    // has something to write can't commit.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The key already holds 1, so nothing is waiting to be written and Save succeeds in spite of
    // the lock.
    PlayerPrefs::SetInt("g", 1);
    EXPECT_TRUE(PlayerPrefs::Save()) << "setting a key to the value it holds writes nothing";
    PlayerPrefs::SetInt("g", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(driver->LogContains("save failed"));
    EXPECT_EQ(PlayerPrefs::SaveError(), "the save file is in use");
    EXPECT_EQ(PlayerPrefs::GetInt("g"), 2) << "memory keeps the value for a later save";
    // The lock has to go before the store is reopened, so that the read below shows what is on
    // disk.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PlayerPrefs::Close();
    PlayerPrefs::Open(path);
    EXPECT_EQ(PlayerPrefs::GetInt("g"), 1) << "the previous save is intact";
    PlayerPrefs::SetInt("g", 3);
    EXPECT_TRUE(PlayerPrefs::Save());
    // A save that works clears the error text of the earlier failure.
    EXPECT_EQ(PlayerPrefs::SaveError(), "");
}

TEST_F(PrefsTest, AnUnwritableFolderLeavesTheGameRunningInMemory) {
    // A plain file stands where a folder is needed. Unlike permission bits, this stops even a root
    // user from creating the store.
    const std::string blocked = (dir / "file-not-folder").string();
    { std::ofstream(blocked) << "x"; }
    PlayerPrefs::Open(blocked + "/prefs.sqlite");
    PlayerPrefs::SetInt("g", 4);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("g"), 4);
    EXPECT_EQ(PlayerPrefs::SaveError(), "the data folder is not a folder");
    EXPECT_TRUE(driver->LogContains("PlayerPrefs"));
}

TEST_F(PrefsTest, KillingTheProcessMidSaveNeverLeavesAHalfWrittenStore) {
    constexpr int kKeys = 40;
    // The fixed seed repeats the same delays in each run; where a kill lands still depends on
    // scheduling.
    std::mt19937 rng(7);
    for (int round = 0; round < 25; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this branch: it saves in an endless loop until it is killed. It
        // first closes whatever store state came across the fork, because an SQLite connection
        // must not be used in a forked process.
        if (child == 0) {
            Log::SetEnabled(false);
            PlayerPrefs::Close();
            PlayerPrefs::Open(path);
            // Goes on from the last committed generation. Each generation puts one number into all
            // 40 keys and the tag, so a store mixing two saves shows up as unequal values.
            int base = PlayerPrefs::GetInt("k0", 0);
            for (int gen = base + 1;; ++gen) {
                for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetInt("k" + std::to_string(k), gen);
                PlayerPrefs::SetString("tag", "gen" + std::to_string(gen));
                PlayerPrefs::Save();
            }
        }
        // Waits from 2000 to 21999 microseconds, so over 25 rounds the kill can land before,
        // during or between saves.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 20000));
        kill(child, SIGKILL);
        // Waits until the child is really gone, and its hold on the file with it, before the
        // parent opens the store.
        waitpid(child, nullptr, 0);

        PlayerPrefs::Open(path);
        ASSERT_FALSE(driver->LogContains("damaged")) << "round " << round;
        const int gen = PlayerPrefs::GetInt("k0", 0);
        for (int k = 1; k < kKeys; ++k)
            ASSERT_EQ(PlayerPrefs::GetInt("k" + std::to_string(k), 0), gen)
                << "round " << round << " key " << k;
        // Generation 0 means no save was committed yet. The keys then all read the default 0 and
        // there is no tag to compare.
        if (gen > 0) {
            EXPECT_EQ(PlayerPrefs::GetString("tag"), "gen" + std::to_string(gen));
        }
        PlayerPrefs::Close();
    }
}

TEST_F(PrefsTest, TheDataFolderHasOneHolderAndAKilledHolderBlocksNothing) {
    using Result = DataFolderLock::Result;
    DataFolderLock first;
    ASSERT_EQ(first.Acquire(dir.string()), Result::Held);
    // The refusal applies between two lock objects of one process as well, not just between
    // processes.
    EXPECT_EQ(DataFolderLock().Acquire(dir.string()), Result::HeldByAnother);
    first.Release();

    // A holder killed without a chance to let go: the kernel lets go for it.
    int ready[2];
    // The pipe lets the child report that it has tried the lock, so the parent doesn't test too
    // early.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        DataFolderLock lock;
        const char held = lock.Acquire(dir.string()) == Result::Held ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(1);
        // Keeps the lock held until the kill arrives. The _exit calls keep the child from running
        // on into the parent's test code.
        pause();
        _exit(0);
    }
    char held = 0;
    // Blocks until the child's byte arrives; 'y' means that it holds the lock.
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(first.Acquire(dir.string()), Result::HeldByAnother);
    kill(holder, SIGKILL);
    // Only after the wait is the holder surely dead and its lock dropped; without it the next
    // Acquire could come too soon.
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(first.Acquire(dir.string()), Result::Held);

    const std::string file = (dir / "not-a-folder").string();
    std::ofstream(file) << "x";
    // A path that is no folder has its own result, so it isn't mistaken for a folder in use.
    EXPECT_EQ(DataFolderLock().Acquire(file), Result::Unavailable);
}
