#pragma once

namespace platform {

// Size of the drawing surface in pixels (process lifetime). The window writes it when it opens
// or is resized; headless runs keep the default 1280 × 720 so layout and raycasts still work.
class Screen {
  public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace platform
