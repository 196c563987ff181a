#pragma once

namespace tv {

// The screen size in pixels: the running app's (window or --size), unless set here (tests,
// benchmarks); 1280×720 without either.
struct Screen {
    static int width();
    static int height();
    // Overrides the size until the next app starts; (0, 0) clears the override.
    static void SetSize(int width, int height);
    // The app tells its size here when it starts and whenever the window's drawable changes.
    static void SetAppSize(int width, int height);
};

}  // namespace tv
