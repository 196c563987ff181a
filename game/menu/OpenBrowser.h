#pragma once
// A button utility that opens a web address in the device's browser. Every part of the game
// that opens an address goes through Open, which starts the desktop's browser only when the
// game shows a window (headless runs only record the address).
#include "engine/core/Component.h"

#include <string>

class OpenBrowser : public tv::Component {
public:
    void OpenHTML(const std::string& url) { Open(url); }

    static bool Open(const std::string& url);
};
