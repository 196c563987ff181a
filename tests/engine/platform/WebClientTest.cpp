/*
 * Runs downloads against the loopback server and checks that each ends with a body or an error,
 * within its limits and in reasonable time. Fetch() turns the client's background download into a
 * plain call by polling it; the last test uses the client directly to time its destruction.
 */
#include "engine/platform/WebClient.h"

#include "tests/engine/platform/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace tv {
namespace {

using namespace std::chrono_literals;

// Gives up after 30 seconds, so a client that never finishes fails the test instead of hanging it.
WebClient::Result Fetch(const std::string& url, WebClient::Limits limits = {}) {
    WebClient client(url, limits);
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (!client.done() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(client.done()) << url;
    return client.result();
}

TEST(WebClient, DownloadsABody) {
    test::LoopbackServer server;
    const auto r = Fetch(server.Url("/ok"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(std::string(r.body.begin(), r.body.end()), "hello");
    EXPECT_TRUE(Fetch(server.Url("/to-ok")).ok);
}

TEST(WebClient, FailuresEndTheDownloadWithAReason) {
    test::LoopbackServer server;
    // One second ends /hang soon, and the 1 MiB cap is well below the 10 MiB that /big sends.
    WebClient::Limits quick;
    quick.totalSeconds = 1;
    quick.maxBytes = 1024 * 1024;
    struct Case {
        const char* path;
        const char* why;
    };
    for (const Case& c :
         {Case{"/hang", "a server that never answers times out"}, Case{"/reset", "a reset connection"},
          Case{"/big", "a body over the size cap"}, Case{"/missing", "an HTTP error"},
          Case{"/to-ftp", "a redirect off http and https"}, Case{"/loop/0", "more than three redirects"}}) {
        const auto start = std::chrono::steady_clock::now();
        const auto r = Fetch(server.Url(c.path), quick);
        EXPECT_FALSE(r.ok) << c.why;
        EXPECT_FALSE(r.error.empty()) << c.why;
        // Must hold for /big too, where part of the body had arrived before the cap was hit.
        EXPECT_TRUE(r.body.empty()) << c.why;
        // Well above the one-second limit, to allow for slow machines, and well below Fetch()'s
        // 30.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << c.why;
    }
}

TEST(WebClient, OnlyWebAddressesAreFetched) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "not an address"}) {
        const auto r = Fetch(url);
        EXPECT_FALSE(r.ok) << url;
    }
}

TEST(WebClient, AClientGoneBeforeItsDownloadEndsDoesNotWait) {
    test::LoopbackServer server;
    const auto start = std::chrono::steady_clock::now();
    { WebClient client(server.Url("/hang"), {}); }
    // Measured before the server's own destructor runs, so its joins do not count.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms);
}

}  // namespace
}  // namespace tv
