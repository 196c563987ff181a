#pragma once
// Opening web addresses in the desktop's browser. Only http and https addresses are opened.
// Every accepted address is recorded, so automation can check what the game opened; the
// desktop's opener is started only when the caller shows a window (headless runs record only).
#include "engine/core/ProgramWide.h"

#include <string>
#include <string_view>
#include <vector>

namespace tv {

class Browser {
public:
    // False (with a warning, nothing recorded) for an address that is not http or https.
    // With `launch`, starts xdg-open on the address in a child process, without a shell.
    static bool Open(std::string_view url, bool launch);

    // Addresses accepted during this run, oldest first; "" before the first.
    static const std::vector<std::string>& Opened() { return opened_.get(); }
    static std::string LastOpened() { return opened_->empty() ? std::string() : opened_->back(); }

    static bool IsWebAddress(std::string_view url);

private:
    static bool Launch(const std::string& url);
    static inline ProgramWide<std::vector<std::string>> opened_;
};

}  // namespace tv
