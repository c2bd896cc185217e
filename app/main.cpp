#include <cstdio>
#include <cstdlib>

#include "app/game_app.h"
#include "platform/engine/command_line.h"

int main(int argc, char** argv) {
    const platform::CommandLine cl = platform::CommandLine::Parse(argc, argv);
    if (cl.help) {
        std::fputs(platform::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (!cl.errors.empty()) {
        for (auto& e : cl.errors) std::fprintf(stderr, "breachpoint: %s\n", e.c_str());
        std::fputs(platform::CommandLine::Usage().c_str(), stderr);
        return 2;
    }
    // exit() rather than a return: a runtime that resumes main between frames (the browser's)
    // ends the program only there.
    std::exit(app::RunGame(cl));
}
