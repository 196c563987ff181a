#pragma once
// An on-screen button that holds a named input button ("Jump", ...) while a finger is on it,
// for code that reads Input::GetButton.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

#include <string>

namespace tv {

class VirtualButton : public Component, public PointerHandler {
public:
    std::string buttonName = "Jump";

    bool held() const { return held_; }

    void OnPointerDown(const PointerEvent&) override { Hold(true); }
    void OnPointerUp(const PointerEvent&) override { Hold(false); }
    void OnDisable() override { Hold(false); }

private:
    void Hold(bool held);
    bool held_ = false;
};

}  // namespace tv
