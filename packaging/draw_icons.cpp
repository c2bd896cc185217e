// Draws the game's icon at the given sizes into an icon theme's layout:
//   draw_icons OUT_DIR 16 32 ...  ->  OUT_DIR/16x16/apps/breachpoint.png, ...
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_icon.h"
#include "platform/render/renderer.h"

// Returns 2 for bad arguments, 1 when an icon cannot be written and 0 on success. Sizes are
// handled in order, so icons drawn before a failure stay on disk.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: draw_icons OUT_DIR SIZE...\n", stderr);
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        // atoi gives 0 for text without leading digits, so "abc" is refused along with 0 and -5.
        const int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "draw_icons: not a size: %s\n", argv[i]);
            return 2;
        }
        const std::string n = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / (n + "x" + n) / "apps";
        std::error_code ec;
        // The error code overload does not throw on a file system error; a directory that could
        // not be made surfaces as a failed write below.
        std::filesystem::create_directories(dir, ec);
        const std::string file = (dir / "breachpoint.png").string();
        if (!platform::WritePng(file, size, size, app::DrawAppIcon(size))) {
            std::fprintf(stderr, "draw_icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
