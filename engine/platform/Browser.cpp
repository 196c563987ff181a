#include "engine/platform/Browser.h"

#include "engine/core/Log.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace tv {

bool Browser::IsWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view scheme) {
        return url.size() > scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    // Control characters and spaces never belong in an address handed to another program.
    const bool clean = std::none_of(url.begin(), url.end(),
                                    [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
    return clean && (startsWith("http://") || startsWith("https://"));
}

bool Browser::Open(std::string_view url, bool launch) {
    if (!IsWebAddress(url)) {
        Log::Warn("Not opening '{}': only http and https addresses are opened", url);
        return false;
    }
    opened_->emplace_back(url);
    Log::Info("Opening {}", url);
    return !launch || Launch(opened_->back());
}

bool Browser::Launch(const std::string& url) {
    // The address is one argument of xdg-open, so nothing in it reaches a shell. The opener is
    // started from a short-lived middle child, so the game never waits for the browser and
    // leaves no child of its own behind.
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    const pid_t middle = fork();
    if (middle < 0) {
        Log::Warn("Could not start xdg-open for {}", url);
        return false;
    }
    if (middle == 0) {
        const pid_t opener = fork();
        if (opener == 0) {
            execvp(argv[0], argv.data());
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    if (waitpid(middle, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Warn("Could not start xdg-open for {}", url);
        return false;
    }
    return true;
}

}  // namespace tv
