/*
 * Passes addresses to the browser layer, telling it whether the app has a window.
 */
#include "game/menu/OpenBrowser.h"

#include "engine/app/App.h"
#include "engine/platform/Browser.h"

bool OpenBrowser::Open(const std::string& url) {
    tv::App* app = tv::App::Current();
    return tv::Browser::Open(url, app && app->window() != nullptr);
}
