#include "platform/engine/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::CommandLine;

CommandLine ParseArgs(std::vector<const char*> args) {
    args.insert(args.begin(), "breachpoint");
    return CommandLine::Parse(int(args.size()), args.data());
}

// The web page hands its URL query over as one argument; it maps onto the same options.
TEST(CommandLineTest, UrlQueryMapsToTheSameOptions) {
    const CommandLine c = ParseArgs({"?autoplay=3&seed=1", "--report", "/tmp/r.json"});
    EXPECT_TRUE(c.errors.empty());
    EXPECT_EQ(c.autoplay, 3);
    EXPECT_EQ(c.seed, 1u);
    EXPECT_TRUE(c.headless) << "a page that plays by itself runs at the bot's speed";
    EXPECT_EQ(c.report, "/tmp/r.json");

    struct Case {
        const char* query;
        bool headless, demo;
        int64_t frames;
    };
    const Case cases[] = {
        {"?autoplay=1&headless=0", false, false, -1},  // watch the bot play
        {"?demo", false, true, -1},
        {"?demo=1&frames=120", false, true, 120},
        {"?demo=false&headless=true", true, false, -1},
        {"?&fr%61mes=7&", false, false, 7},  // escapes and empty pairs as browsers write them
        {"?", false, false, -1},
    };
    for (const Case& k : cases) {
        const CommandLine q = ParseArgs({k.query});
        EXPECT_TRUE(q.errors.empty()) << k.query;
        EXPECT_EQ(q.headless, k.headless) << k.query;
        EXPECT_EQ(q.demo, k.demo) << k.query;
        EXPECT_EQ(q.frames, k.frames) << k.query;
    }
}

TEST(CommandLineTest, UrlQueryRefusesFilesAndBadValues) {
    // A link must not pick where saves or reports go, and a bad value is an error, not a default.
    const char* bad[] = {"?data-dir=/tmp", "?report=/x", "?screenshot=a.png", "?volume=3", "?seed=",
                         "?autoplay=many", "?frames"};
    for (const char* query : bad) {
        const CommandLine c = ParseArgs({query});
        EXPECT_EQ(c.errors.size(), 1u) << query;
        EXPECT_NE(c.dataDir, "/tmp") << query;
    }
    EXPECT_EQ(ParseArgs({"--seed"}).errors.size(), 1u);
    EXPECT_EQ(ParseArgs({"--seed", "x"}).errors.size(), 1u);
}

// A render scale outside 0.5–1, or no number at all, is refused with a message and leaves the
// player's setting in charge.
TEST(CommandLine, RenderScaleIsANumberFromHalfToOne) {
    struct Case {
        const char* value;
        float scale;
        bool refused;
    };
    const Case cases[] = {{"0.7", 0.7f, false}, {"1", 1.f, false}, {"0.5", 0.5f, false},
                          {"0.4", 0.f, true},   {"2", 0.f, true},  {"fast", 0.f, true},
                          {"nan", 0.f, true},   {"-1", 0.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const char* argv[] = {"breachpoint", "--render-scale", c.value};
        const CommandLine cl = CommandLine::Parse(3, argv);
        EXPECT_FLOAT_EQ(cl.renderScale, c.scale);
        EXPECT_EQ(!cl.errors.empty(), c.refused);
    }
    const char* bare[] = {"breachpoint", "--render-scale"};
    EXPECT_EQ(CommandLine::Parse(2, bare).errors.size(), 1u);
}

}  // namespace
