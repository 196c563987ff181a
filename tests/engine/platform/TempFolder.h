/*
 * Gives a test a directory of its own for as long as the object lives, under a name made from the
 * process id, a counter and the test's name.
 */
#pragma once
// A fresh folder per test under the system temp folder, removed with everything in it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <string>

namespace tv::test {

class TempFolder {
public:
    TempFolder() {
        // Shared by all instances, so several folders within one test differ; the process id
        // separates test programs running side by side.
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "tv-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        // Null when no test is running.
        if (info) name += std::string("-") + info->name();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        // A run that was killed may have left a folder with the same name.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // With an error code the removal does not throw, which would end the program from a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace tv::test
