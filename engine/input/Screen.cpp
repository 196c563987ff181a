#include "engine/input/Screen.h"

// Only the app's inline size accessors are used, so input does not link the app layer.
#include "engine/app/App.h"
#include "engine/core/ProgramWide.h"

namespace tv {
namespace {
ProgramWide<int> overrideWidth{0}, overrideHeight{0};
}  // namespace

int Screen::width() {
    if (overrideWidth > 0) return overrideWidth;
    return App::Current() ? App::Current()->screenWidth() : 1280;
}

int Screen::height() {
    if (overrideHeight > 0) return overrideHeight;
    return App::Current() ? App::Current()->screenHeight() : 720;
}

void Screen::SetSize(int w, int h) {
    overrideWidth = w;
    overrideHeight = h;
}

}  // namespace tv
