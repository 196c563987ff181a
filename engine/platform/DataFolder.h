#pragma once
// The app's private persistent folder: painted textures, photos, the profile store.
// Files are addressed by plain names inside the folder; whole-file writes are atomic.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class DataFolder {
public:
    // Creates dir (with parents) if missing and removes temp files an interrupted write left.
    explicit DataFolder(std::filesystem::path dir);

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

private:
    std::optional<std::filesystem::path> Resolve(std::string_view name, std::string_view action) const;

    std::filesystem::path dir_;
};

}  // namespace tv
