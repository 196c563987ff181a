#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <system_error>

namespace tv {
namespace fs = std::filesystem;

namespace {

// Temp files of writes in progress; names with this start are reserved.
constexpr std::string_view kTempPrefix = ".tv-partial-";

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return true;
}

// Makes a rename inside dir survive a power cut. A failure loses nothing a kill could: the new
// file is already in place; only a power cut may then bring the old one back whole. Empty on
// success, else the warning to log.
std::string SyncDir(const fs::path& dir) {
    std::string warning;
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0)
        warning = fmt::format("Data folder: could not sync {}: {}", dir.string(), std::strerror(errno));
    if (fd >= 0) ::close(fd);
    return warning;
}

// What a whole-file write came to; `note` is the line to log (an error when it failed, else a
// warning or nothing). Nothing here logs: background writes log on the main thread.
struct Outcome {
    bool ok = false;
    std::string note;
};

// The file written to a temp file in dir, synced, renamed over target, and the folder synced.
Outcome WriteWhole(const fs::path& dir, const fs::path& target, std::span<const uint8_t> bytes) {
    std::string temp = (dir / (std::string(kTempPrefix) + "XXXXXX")).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    auto failed = [&](int err) {
        return Outcome{
            false, fmt::format("Data folder: could not write {}: {}", target.string(), std::strerror(err))};
    };
    if (fd < 0) return failed(errno);
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return failed(err);
    }
    return {true, SyncDir(dir)};
}

void LogOutcome(const Outcome& o) {
    if (o.note.empty()) return;
    if (o.ok)
        Log::Warn("{}", o.note);
    else
        Log::Error("{}", o.note);
}

fs::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

}  // namespace

DataFolder::DataFolder(fs::path dir) : dir_(std::move(dir)) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
        Log::Error("Data folder {} could not be created: {}", dir_.string(), ec.message());
        return;
    }
    for (const auto& entry : fs::directory_iterator(dir_, ec))
        if (entry.path().filename().string().starts_with(kTempPrefix)) fs::remove(entry.path(), ec);
}

fs::path DataFolder::DefaultPath() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "torqueville";
    fs::path home = HomeDir();
    if (!home.empty()) return home / ".local" / "share" / "torqueville";
    fs::path fallback = fs::temp_directory_path() / "torqueville";
    Log::Warn("No home folder; keeping data in {}", fallback.string());
    return fallback;
}

std::optional<std::string> DataFolder::PlainName(std::string_view name) {
    if (name.starts_with('/')) name.remove_prefix(1);
    if (name.empty() || name == "." || name == ".." || name.starts_with(kTempPrefix) ||
        name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return std::nullopt;
    return std::string(name);
}

std::optional<fs::path> DataFolder::Resolve(std::string_view name, std::string_view action) const {
    auto plain = PlainName(name);
    if (!plain) {
        Log::Warn("Data folder: refused to {} '{}': not a plain file name", action, name);
        return std::nullopt;
    }
    return dir_ / *plain;
}

DataFolder::~DataFolder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (writer_.joinable()) writer_.join();
}

bool DataFolder::Write(std::string_view name, std::span<const uint8_t> bytes) {
    auto target = Resolve(name, "write");
    if (!target) return false;
    WaitForWrites(target->filename().string());
    const Outcome o = WriteWhole(dir_, *target, bytes);
    LogOutcome(o);
    return o.ok;
}

void DataFolder::WaitForWrites(std::string_view plain) const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] {
        return std::none_of(queued_.begin(), queued_.end(), [&](const Job& j) { return j.name == plain; });
    });
}

void DataFolder::WriteInBackground(std::string_view name, Encoder encode, std::function<void(bool)> done) {
    auto plain = PlainName(name);
    std::lock_guard lock(mutex_);
    if (!plain) {
        // Refused at once; `done` still comes in FinishWrites, as for every background write.
        ended_.push_back({std::string(name), nullptr, std::move(done), false,
                          fmt::format("Data folder: refused to write '{}': not a plain file name", name)});
        return;
    }
    queued_.push_back({std::move(*plain), std::move(encode), std::move(done)});
    if (!writer_.joinable()) writer_ = std::thread([this] { RunWriter(); });
    changed_.notify_all();
}

void DataFolder::RunWriter() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !queued_.empty(); });
        if (queued_.empty()) return;
        // Only this thread removes jobs, and a deque keeps its elements in place as others join.
        Job& job = queued_.front();
        lock.unlock();
        Outcome o;
        try {
            const std::vector<uint8_t> bytes = job.encode();
            o = bytes.empty() ? Outcome{false, fmt::format("Data folder: nothing to write to {}", job.name)}
                              : WriteWhole(dir_, dir_ / job.name, bytes);
        } catch (const std::exception& e) {  // out of memory, say: a failed write, not the end of the game
            o = {false, fmt::format("Data folder: could not make {}: {}", job.name, e.what())};
        }
        lock.lock();
        job.ok = o.ok;
        job.problem = o.note;
        // The job, with what its encoder holds, is freed on the main thread after `done`.
        ended_.push_back(std::move(job));
        queued_.pop_front();
        changed_.notify_all();
    }
}

void DataFolder::FinishWrites(bool wait) {
    do {
        std::vector<Job> ended;
        {
            std::unique_lock lock(mutex_);
            if (wait) changed_.wait(lock, [&] { return queued_.empty(); });
            ended.swap(ended_);
        }
        for (Job& job : ended) {
            LogOutcome({job.ok, job.problem});
            if (job.done) job.done(job.ok);
        }
    } while (wait && writesPending());  // a `done` may have asked for another write
}

bool DataFolder::writesPending() const {
    std::lock_guard lock(mutex_);
    return !queued_.empty() || !ended_.empty();
}

std::optional<std::vector<uint8_t>> DataFolder::Read(std::string_view name) const {
    auto path = Resolve(name, "read");
    std::error_code ec;
    if (path) WaitForWrites(path->filename().string());
    if (!path || !fs::is_regular_file(*path, ec)) return std::nullopt;
    const auto size = fs::file_size(*path, ec);
    std::ifstream in(*path, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (!ec && in) {
        bytes.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A file that changed size while being read is an error too, not a cut or partial result.
    if (ec || !in || in.peek() != std::char_traits<char>::eof()) {
        Log::Error("Data folder: could not read {}", path->string());
        return std::nullopt;
    }
    return bytes;
}

bool DataFolder::Exists(std::string_view name) const {
    auto path = Resolve(name, "look for");
    std::error_code ec;
    if (path) WaitForWrites(path->filename().string());
    return path && fs::is_regular_file(*path, ec);
}

bool DataFolder::Delete(std::string_view name) {
    auto path = Resolve(name, "delete");
    std::error_code ec;
    if (path) WaitForWrites(path->filename().string());
    if (!path || !fs::is_regular_file(*path, ec)) return false;
    if (!fs::remove(*path, ec)) {
        Log::Error("Data folder: could not delete {}: {}", path->string(), ec.message());
        return false;
    }
    return true;
}

std::vector<std::string> DataFolder::List() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && !name.starts_with(kTempPrefix)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

fs::path DataFolder::PathOf(std::string_view name) const {
    return Resolve(name, "locate").value_or(fs::path());
}

}  // namespace tv
