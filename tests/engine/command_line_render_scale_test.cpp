#include <gtest/gtest.h>

#include "platform/engine/command_line.h"

using platform::CommandLine;

namespace {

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
