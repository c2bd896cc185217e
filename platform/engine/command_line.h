#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The options every build keeps, parsed from argv (docs/ARCHITECTURE.md lists them under
// "Command line and make targets").
struct CommandLine {
    bool headless = false;
    bool help = false;
    bool editor = false;
    bool demo = false;  // the renderer's demo scene instead of the game
    std::string dataDir;
    uint64_t seed = 12345;
    int64_t frames = -1;
    std::string screenshot;
    int autoplay = 0;
    std::string report;
    int width = 1280, height = 720;
    bool fullscreen = false;
    // The 3D view's share of the window's resolution (0.5–1) over the player's setting; 0 keeps
    // the setting.
    float renderScale = 0.f;
    std::vector<std::string> errors;  // unknown or malformed options

    // An argument that starts with "?" is a web page's URL query: see QueryArguments.
    static CommandLine Parse(int argc, const char* const* argv);
    // The web form of the options: "?autoplay=3&seed=1&headless" gives "--autoplay 3 --seed 1
    // --headless". Flags take no value or 1/true (0/false leave them off); a page that plays by
    // itself runs headless unless headless=0. Options that name files are refused (errors).
    static std::vector<std::string> QueryArguments(std::string_view query,
                                                   std::vector<std::string>& errors);
    static std::string Usage();
    // $XDG_DATA_HOME/breachpoint, else ~/.local/share/breachpoint.
    static std::string DefaultDataDir();
};

}  // namespace platform
