#pragma once
#include <cstdint>
#include <vector>

namespace app {

// The game's icon: an amber sight with a red centre on a dark rounded square. RGBA, `size` by
// `size` pixels, rows from the top. Drawn for the window and, at build time, for the desktop's
// icon theme (packaging/draw_icons.cpp).
std::vector<uint8_t> DrawAppIcon(int size);

}  // namespace app
