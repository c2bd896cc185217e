// The executable as a player and a packager meet it: --help, the autoplay bot's runs and
// reports, restarts and kills between saves, and an installed copy.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/game_app.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kBinary = std::string(BP_BIN_DIR) + "/breachpoint";

// Runs the binary with `args`; its exit code, its standard output (and standard error, when
// `withStderr`) in `out`.
int RunBinary(const std::string& binary, const std::string& args, std::string* out = nullptr,
              bool withStderr = false) {
    const std::string cmd = binary + " " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::string text;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) text.append(buf, n);
    const int status = pclose(p);
    if (out) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Starts the binary with `args` in the background, its output dropped; its process id.
pid_t StartBinary(const std::vector<std::string>& args) {
    std::vector<const char*> argv{kBinary.c_str()};
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execv(kBinary.c_str(), const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    return pid;
}

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

int Sum(const json& byMode) {
    int n = 0;
    for (auto& [k, v] : byMode.items()) n += v.get<int>();
    return n;
}

// The gold the run ended with is what it started with, plus the win screens' rewards, less the
// shop's prices.
bool GoldAddsUp(const json& r) {
    return r["gold_end"].get<int>() ==
           r["gold_start"].get<int>() + r["rewards"].get<int>() - r["purchases"].get<int>();
}

class AppTest : public ::testing::Test {
  protected:
    AppTest() {
        // The process id keeps a concurrent run of the same tests (another build, another
        // checkout) out of this folder: the game holds its data folder against second copies.
        dir_ = fs::temp_directory_path() /
               ("bp_app_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~AppTest() override { fs::remove_all(dir_); }

    // `missions` missions headless into the data folder; the report, or null on a failed run.
    json Autoplay(int missions, const std::string& binary = kBinary) {
        const fs::path report = dir_ / "report.json";
        fs::remove(report);
        const int code =
            RunBinary(binary, "--headless --autoplay " + std::to_string(missions) + " --data-dir " +
                                  (dir_ / "data").string() + " --report " + report.string());
        EXPECT_EQ(code, 0) << "autoplay of " << missions << " missions";
        return ReadJson(report);
    }

    fs::path dir_;
};

TEST_F(AppTest, HelpNamesEveryOptionAndABadOptionIsRefused) {
    std::string out;
    ASSERT_EQ(RunBinary(kBinary, "--help", &out), 0);
    for (const char* option : {"--headless", "--data-dir", "--seed", "--frames", "--screenshot",
                               "--autoplay", "--report", "--help"})
        EXPECT_NE(out.find(option), std::string::npos) << option;
    EXPECT_EQ(RunBinary(kBinary, "--no-such-option"), 2);
    // A report that cannot be written fails the run, even when only the final flush fails.
    if (fs::exists("/dev/full")) {
        EXPECT_EQ(RunBinary(kBinary, "--headless --autoplay 1 --data-dir " +
                                         (dir_ / "data").string() + " --report /dev/full"),
                  1);
    }
}

// Counts and sizes must be positive and folders named: each of these stops at the command line
// (exit 2) instead of running one frame, drawing a 1 x 1 picture or using another folder.
TEST_F(AppTest, NumbersThatCannotBeMeantAndAnEmptyFolderAreRefused) {
    for (const char* args : {"--autoplay -5", "--autoplay 0", "--frames 0", "--frames -1",
                             "--width 0 --height 720", "--width 1280 --height -5", "--frames x",
                             "--data-dir ''", "--screenshot ''", "--report ''", "--seed"}) {
        std::string out;
        EXPECT_EQ(RunBinary(kBinary, std::string("--headless ") + args, &out), 2) << args;
    }
}

// Without a display a window cannot be seen: the game says so at once, in one line that names
// the ways to run it, instead of running on unseen.
TEST_F(AppTest, WithNoDisplayTheGameStopsAtOnceNamingTheWaysToRunIt) {
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + kBinary +
                            " --data-dir " + (dir_ / "data").string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string text;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) text.append(buf, n);
    const int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("--headless"), std::string::npos) << text;
    EXPECT_NE(text.find("xvfb-run"), std::string::npos) << text;
    // With the choice made, the same start runs.
    EXPECT_EQ(RunBinary("env -u DISPLAY " + kBinary,
                        "--headless --frames 5 --data-dir " + (dir_ / "data").string()),
              0);
}

// A run that no bot plays (driven from outside) still reports what the player did.
TEST_F(AppTest, EveryRunReportsTheShotsFiredAndTheTurnsLooked) {
    const fs::path report = dir_ / "report.json";
    ASSERT_EQ(RunBinary(kBinary, "--headless --frames 30 --data-dir " + (dir_ / "data").string() +
                                     " --report " + report.string()),
              0);
    const json r = ReadJson(report);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["frames"], 30);
    EXPECT_EQ(r["shots_fired"], 0);
    EXPECT_EQ(r["look_turned_deg"], 0.0);
    EXPECT_EQ(r["log_errors"], 0);
    // The bot's report has them too: it shoots and turns to win.
    const json played = Autoplay(1);
    ASSERT_TRUE(played.is_object());
    EXPECT_GT(played["shots_fired"].get<int>(), 0);
    EXPECT_GT(played["look_turned_deg"].get<double>(), 10.0);
}

TEST_F(AppTest, AutoplayWinsTheFirstLevelsAndTheProfileCarriesOverARestart) {
    const json first = Autoplay(3);
    ASSERT_TRUE(first.is_object());
    for (const char* key :
         {"missions", "won", "lost", "gold_start", "gold_end", "rewards", "purchases", "bought",
          "revives", "grenades", "frames", "frame_ms", "peak_rss_mb", "log_errors", "errors"})
        EXPECT_TRUE(first.contains(key)) << key;
    EXPECT_EQ(first["missions"], 3);
    EXPECT_EQ(Sum(first["won"]), 3) << first.dump();
    for (const char* mode : {"C4", "Hostage", "DeathMatch"}) EXPECT_EQ(first["won"][mode], 1);
    EXPECT_EQ(first["gold_start"], 0);
    EXPECT_GT(first["gold_end"].get<int>(), 0) << "the win rewards are paid";
    EXPECT_TRUE(GoldAddsUp(first)) << first.dump();
    EXPECT_GE(first["grenades"].get<int>(), 1) << "a grenade thrown in three missions";
    EXPECT_EQ(first["log_errors"], 0) << first["errors"].dump();
    EXPECT_LE(first["frame_ms"]["p50"].get<double>(), first["frame_ms"]["p99"].get<double>());

    // A restart on the same data folder finds the gold and the campaign where they were.
    const json second = Autoplay(1);
    ASSERT_TRUE(second.is_object());
    EXPECT_EQ(second["gold_start"], first["gold_end"]);
    EXPECT_EQ(Sum(second["won"]) + Sum(second["lost"]), 1);
    EXPECT_TRUE(GoldAddsUp(second)) << second.dump();
}

TEST_F(AppTest, AKillAtAnyMomentLeavesASaveThatTheNextStartLoads) {
    const fs::path data = dir_ / "data";
    // A few fixed moments, from start-up to the middle of a mission and its results.
    for (int ms : {15, 60, 140, 260, 420}) {
        const pid_t pid = StartBinary({"--headless", "--autoplay", "50", "--data-dir", data});
        ASSERT_GE(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        const json after = Autoplay(1);
        ASSERT_TRUE(after.is_object()) << "after a kill at " << ms << " ms";
        EXPECT_EQ(after["log_errors"], 0) << after["errors"].dump();
        EXPECT_TRUE(GoldAddsUp(after)) << after.dump();
    }
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(AppTest, ASecondCopyOnTheSameFolderLeavesAtOnceAndTheFirstCopysSaveIsUntouched) {
    const fs::path data = dir_ / "data";
    const fs::path save = data / "prefs.sqlite";
    const fs::path report = dir_ / "first.json";
    const pid_t first =
        StartBinary({"--headless", "--autoplay", "2", "--data-dir", data, "--report", report});
    ASSERT_GE(first, 0);
    // The save exists once the first copy holds the folder; it is then held still, so that
    // nothing but the second copy could change the folder.
    for (int i = 0; i < 1000 && !fs::exists(save); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(fs::exists(save));
    kill(first, SIGSTOP);
    const std::string saveBefore = Contents(save);
    const std::string analyticsBefore = Contents(data / "analytics.jsonl");

    std::string said;
    const int code =
        RunBinary(kBinary, "--headless --autoplay 1 --data-dir " + data.string(), &said, true);
    EXPECT_EQ(code, app::kExitSecondCopy);
    EXPECT_NE(said.find("already running on the data folder " + data.string()), std::string::npos)
        << said;
    EXPECT_EQ(Contents(save), saveBefore);
    EXPECT_EQ(Contents(data / "analytics.jsonl"), analyticsBefore);

    kill(first, SIGCONT);
    int status = 0;
    waitpid(first, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The first copy's run is what the next start finds, and the folder is free again.
    const json played = ReadJson(report);
    ASSERT_TRUE(played.is_object());
    const json next = Autoplay(1);
    ASSERT_TRUE(next.is_object());
    EXPECT_EQ(next["gold_start"], played["gold_end"]);
}

TEST_F(AppTest, WithEveryServiceFailingTheGameStillPlaysAndPaysRewardsThatNeedNoAd) {
    // No ad fills, the remote-config fetch fails, analytics cannot start.
    setenv("BREACHPOINT_ADS_FILL_RATE", "0", 1);
    setenv("BREACHPOINT_REMOTE_CONFIG_OUTCOME", "error", 1);
    setenv("BREACHPOINT_ANALYTICS_DEPENDENCY_STATUS", "UnavailableOther", 1);
    const json report = Autoplay(3);
    unsetenv("BREACHPOINT_ADS_FILL_RATE");
    unsetenv("BREACHPOINT_REMOTE_CONFIG_OUTCOME");
    unsetenv("BREACHPOINT_ANALYTICS_DEPENDENCY_STATUS");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(Sum(report["won"]), 3);
    EXPECT_GT(report["gold_end"].get<int>(), 0);
}

TEST_F(AppTest, AnInstalledCopyFindsItsAssetsAndPlays) {
    const fs::path prefix = dir_ / "prefix";
    const std::string build = fs::path(BP_BIN_DIR).parent_path().string();
    ASSERT_EQ(
        std::system(
            ("cmake --install " + build + " --prefix " + prefix.string() + " >/dev/null").c_str()),
        0);
    EXPECT_TRUE(fs::exists(prefix / "share/breachpoint/assets/data/level_table.json"));
    // The desktop entry starts the installed binary wherever PATH points, with the icon drawn
    // into the theme's sizes.
    std::ifstream entry(prefix / "share/applications/breachpoint.desktop");
    const std::string text((std::istreambuf_iterator<char>(entry)),
                           std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\nExec=" + (prefix / "bin/breachpoint").string() + "\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nIcon=breachpoint\n"), std::string::npos) << text;
    for (const char* size : {"16x16", "32x32", "48x48", "256x256"})
        EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor" / size / "apps/breachpoint.png"))
            << size;
    // Broken content beside the installed binary is what it reads, not the source tree's.
    const fs::path table = prefix / "share/breachpoint/assets/data/level_table.json";
    const json ok = Autoplay(1, (prefix / "bin/breachpoint").string());
    ASSERT_TRUE(ok.is_object());
    EXPECT_EQ(Sum(ok["won"]), 1);
    std::ofstream(table) << "{";
    EXPECT_EQ(RunBinary((prefix / "bin/breachpoint").string(),
                        "--headless --data-dir " + (dir_ / "data").string()),
              1);
}

}  // namespace
