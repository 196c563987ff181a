#pragma once
// The app's private persistent folder: painted textures, photos, the profile store.
// Files are addressed by plain names inside the folder; whole-file writes are atomic.
// Pictures are encoded and written on the folder's writer thread (WriteInBackground), so the
// frame that saves one does not wait for the encoding and the disk.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tv {

class DataFolder {
public:
    // Creates dir (with parents) if missing and removes temp files an interrupted write left.
    explicit DataFolder(std::filesystem::path dir);
    // Finishes the background writes still queued (their files land whole); their `done` is not run.
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;

    // $XDG_DATA_HOME/torqueville, else ~/.local/share/torqueville.
    static std::filesystem::path DefaultPath();

    const std::filesystem::path& Dir() const { return dir_; }

    // Names that are empty, ".", "..", contain '/', '\\' or NUL, or are reserved for temp files
    // are refused: the call fails with a warning and nothing is touched.
    // A single leading '/' means "in the data folder" (as in "/Photo3.png") and is dropped.
    bool Write(std::string_view name, std::span<const uint8_t> bytes);
    std::optional<std::vector<uint8_t>> Read(std::string_view name) const;
    bool Exists(std::string_view name) const;
    // True when the file was there and is now gone.
    bool Delete(std::string_view name);
    // Regular files only, sorted, without temp files.
    std::vector<std::string> List() const;
    // Empty for a refused name.
    std::filesystem::path PathOf(std::string_view name) const;

    // The plain file name that name stands for, or nothing when it is refused (without logging).
    static std::optional<std::string> PlainName(std::string_view name);

    // A write off the main thread: `encode` runs on the writer thread and makes the bytes (empty,
    // or an exception thrown: they could not be made, nothing is written), which are written there as Write writes them;
    // `done(ok)` runs afterwards on the main thread, in FinishWrites, and is the moment to record
    // the file (it is whole by then). Writes land in the order they were asked for, and Write,
    // Read, Exists and Delete of a name first wait for its background writes, so the folder reads
    // as if each write had been done when it was asked for.
    using Encoder = std::function<std::vector<uint8_t>()>;
    void WriteInBackground(std::string_view name, Encoder encode, std::function<void(bool ok)> done);
    // Main thread: runs `done` of the background writes that have ended; with `wait`, first waits
    // until none is left (a scene change, quitting, a script's next line).
    void FinishWrites(bool wait = false);
    bool writesPending() const;

private:
    struct Job {
        std::string name;  // plain
        Encoder encode;
        std::function<void(bool)> done;
        bool ok = false;
        std::string problem;  // for the log, written on the main thread
    };

    std::optional<std::filesystem::path> Resolve(std::string_view name, std::string_view action) const;
    void WaitForWrites(std::string_view plain) const;
    void RunWriter();

    std::filesystem::path dir_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<Job> queued_;  // the writer works on the front one; only it pops
    std::vector<Job> ended_;
    bool stopping_ = false;
    std::thread writer_;  // started by the first background write
};

}  // namespace tv
