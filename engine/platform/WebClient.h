#pragma once
// One download over http or https on a worker thread of its own; the main thread only polls
// `done()`. Time-outs and a size cap bound every transfer; redirects stay on http and https.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tv {

class WebClient {
public:
    struct Limits {
        long connectSeconds = 5;
        long totalSeconds = 10;
        size_t maxBytes = 64 * 1024;
        long maxRedirects = 3;
    };
    struct Result {
        bool ok = false;
        std::string error;  // what failed, when not ok
        std::vector<uint8_t> body;
    };

    WebClient(std::string url, Limits limits);
    // Cancels a download still running, without waiting for its thread.
    ~WebClient();
    WebClient(const WebClient&) = delete;

    const std::string& url() const { return url_; }
    bool done() const;
    // The outcome, once done.
    const Result& result() const;

private:
    struct State;
    std::string url_;
    std::shared_ptr<State> state_;
};

}  // namespace tv
