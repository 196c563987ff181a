/*
 * Reports the screen size, letting a positive override replace the app's own size.
 */
#include "engine/input/Screen.h"

#include "engine/core/ProgramWide.h"

namespace tv {
namespace {
ProgramWide<int> appWidth{1280}, appHeight{720};
ProgramWide<int> overrideWidth{0}, overrideHeight{0};
}  // namespace

int Screen::width() { return overrideWidth > 0 ? overrideWidth : appWidth; }
int Screen::height() { return overrideHeight > 0 ? overrideHeight : appHeight; }

// Each side is decided alone, and 0 or less brings the app's size back.
void Screen::SetSize(int w, int h) {
    overrideWidth = w;
    overrideHeight = h;
}

void Screen::SetAppSize(int w, int h) {
    appWidth = w;
    appHeight = h;
}

}  // namespace tv
