/*
 * Answers HTTP requests on a loopback port, so that a client can be tested against fixed good and
 * bad replies. The constructor opens the socket and starts an accept thread, which hands each
 * connection to a worker thread of its own. A worker reads one request, picks a reply by its path
 * and closes the connection. Waits for input go through a short poll that watches a stop flag,
 * which the destructor sets before it joins the threads.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for download tests. Paths, by their first part:
//   /ok             200 "hello"
//   /hang           reads the request and never answers
//   /reset          resets the connection
//   /big            streams 10 MB without a length
//   /trickle        promises 1000 bytes and sends one a second
//   /to-ok          redirects to /ok
//   /to-ftp         redirects to an ftp address
//   /loop/N         redirects to /loop/N+1, forever
//   a path Put()    200 with its body
//   anything else   404
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tv::test {

class LoopbackServer {
public:
    LoopbackServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is left at 0, so the system assigns a free one; getsockname() reads it back for
        // Url().
        bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(listener_, 16);
        socklen_t len = sizeof a;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        accepter_ = std::thread([this] { Accept(); });
    }
    ~LoopbackServer() {
        // Set before the joins, because the accept loop ends only when it sees the flag. With that
        // thread joined first, no worker is added while the list is walked.
        stop_ = true;
        accepter_.join();
        std::lock_guard lock(mutex_);
        for (auto& t : workers_) t.join();
        close(listener_);
    }
    void Put(const std::string& path, const std::string& body) {
        std::lock_guard lock(mutex_);
        files_[path] = body;
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    // Returns true when fd has input or its peer has closed, false once stop_ is set. The 50 ms
    // timeout bounds how long a quiet socket can hold up the destructor.
    bool Wait(int fd) const {
        pollfd p{fd, POLLIN, 0};
        while (!stop_)
            if (poll(&p, 1, 50) > 0) return true;
        return false;
    }
    void Accept() {
        while (Wait(listener_)) {
            const int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard lock(mutex_);
            workers_.emplace_back([this, fd] { Serve(fd); });
        }
    }
    static void Send(int fd, const std::string& s) { (void)!send(fd, s.data(), s.size(), MSG_NOSIGNAL); }
    void Serve(int fd) {
        std::string request;
        char buf[1024];
        while (request.find("\r\n\r\n") == std::string::npos && Wait(fd)) {
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        // For "GET /loop/3 HTTP/1.1" the spaces are at 3 and 11, so the path is the 7 characters
        // from 4, "/loop/3", and head becomes "/loop".
        const size_t a = request.find(' '), b = request.find(' ', a + 1);
        const std::string path = a == std::string::npos ? "" : request.substr(a + 1, b - a - 1);
        const std::string head = path.substr(0, path.find('/', 1));
        std::string file;
        bool put = false;
        {
            std::lock_guard lock(mutex_);
            // Looked up by the whole path and before the built-in replies, so a Put() path can
            // replace one of them. The body is copied so that it is sent without the lock.
            if (auto it = files_.find(path); it != files_.end()) put = true, file = it->second;
        }
        if (put) {
            Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(file.size()) +
                         "\r\nConnection: close\r\n\r\n" + file);
        } else if (head == "/ok") {
            Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
        } else if (head == "/hang") {
            // Input is read and dropped until the client closes or the server stops.
            while (Wait(fd) && recv(fd, buf, sizeof buf, 0) > 0) {
            }
        } else if (head == "/reset") {
            // Lingering for zero seconds makes the close() below send a reset instead of an
            // orderly end.
            linger l{1, 0};
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        } else if (head == "/big") {
            Send(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            // 160 chunks of 64 KiB make 10 MiB; only the close marks the end of the body.
            const std::string chunk(64 * 1024, 'x');
            for (int i = 0; i < 160 && !stop_; ++i)
                if (send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) < 0) break;
        } else if (head == "/trickle") {
            Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n");
            for (int i = 0; i < 1000 && !stop_; ++i) {
                if (send(fd, "<", 1, MSG_NOSIGNAL) < 0) break;
                // Twenty naps of 50 ms make the second between bytes, so that a stop is noticed
                // within one nap.
                for (int t = 0; t < 20 && !stop_; ++t)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        } else if (path == "/to-ok" || path == "/to-ftp" || path.rfind("/loop/", 0) == 0) {
            // These compare the whole path, so "/to-ok/x" gets a 404. What follows "/loop/" must
            // be a number stoi() accepts: "/loop/7" leads to "/loop/8".
            const std::string to = path == "/to-ok" ? "/ok"
                                   : path == "/to-ftp"
                                       ? "ftp://127.0.0.1/x"
                                       : "/loop/" + std::to_string(std::stoi(path.substr(6)) + 1);
            Send(fd, "HTTP/1.1 302 Found\r\nLocation: " + to +
                         "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        } else {
            Send(fd, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        }
        close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread accepter_;
    // Guards workers_ and files_, which the accept thread, the workers and the test's own thread
    // share.
    std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::map<std::string, std::string> files_;
};

}  // namespace tv::test
