#include "platform/engine/command_line.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace platform {
namespace {
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](const char* what) -> std::string_view {
            if (i + 1 >= argc) {
                c.errors.push_back(std::string(a) + " needs " + what);
                return {};
            }
            return argv[++i];
        };
        auto number = [&](auto& out, const char* what) {
            const std::string_view v = value(what);
            if (!v.empty() && !ParseNumber(v, out)) c.errors.push_back(std::string(a) + ": not a number: " + std::string(v));
        };
        if (a == "--headless") c.headless = true;
        else if (a == "--help" || a == "-h") c.help = true;
        else if (a == "--editor") c.editor = true;
        else if (a == "--fullscreen") c.fullscreen = true;
        else if (a == "--demo") c.demo = true;
        else if (a == "--data-dir") c.dataDir = std::string(value("a folder"));
        else if (a == "--seed") number(c.seed, "a number");
        else if (a == "--frames") number(c.frames, "a number");
        else if (a == "--screenshot") c.screenshot = std::string(value("a file name"));
        else if (a == "--autoplay") number(c.autoplay, "a number");
        else if (a == "--report") c.report = std::string(value("a file name"));
        else if (a == "--width") number(c.width, "a number");
        else if (a == "--height") number(c.height, "a number");
        else c.errors.push_back("unknown option " + std::string(a));
    }
    if (c.dataDir.empty()) c.dataDir = DefaultDataDir();
    return c;
}

std::string CommandLine::DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/breachpoint";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/breachpoint";
    return "./breachpoint-data";
}

std::string CommandLine::Usage() {
    return "Usage: breachpoint [options]\n"
           "  --headless          no window and no audio device; fixed time step\n"
           "  --data-dir DIR      where saves and logs go (default $XDG_DATA_HOME/breachpoint)\n"
           "  --seed N            seed of the shared random generator\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   render off-screen and write a PNG of the last frame\n"
           "  --autoplay N        the bot plays N missions through player inputs only\n"
           "  --report FILE       write a JSON summary of the run at exit\n"
           "  --width W --height H  window size (default 1280 x 720)\n"
           "  --fullscreen        start in full screen\n"
           "  --editor            development switch: ads behave as in the editor\n"
           "  --demo              show the renderer's demo scene instead of the game\n"
           "  --help              this text\n";
}

}  // namespace platform
