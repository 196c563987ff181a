#pragma once
// What the game asks of the device: its language, the local clock and vibration.
// Automation overrides the language and the clock; the clock then runs on from the set point.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

// A local calendar date and time of day, to the second.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int weekday = 4;  // 0 = Sunday; follows from the date

    bool operator==(const LocalDateTime&) const = default;
    // "YYYY-MM-DDTHH:MM:SS"
    std::string ToString() const;
    // Exactly "YYYY-MM-DDTHH:MM:SS" with a real date (years 1970-9999) and time; weekday is filled in.
    static std::optional<LocalDateTime> Parse(std::string_view text);
};

class Device {
public:
    // The language comes from the locale; the clock is the system's.
    Device();

    // The two-letter language of a locale name ("tr_TR.UTF-8" -> "tr", "C"/"POSIX" -> "en") or of a
    // bare code ("DE" -> "de"); nothing when it names no two-letter language.
    static std::optional<std::string> LanguageCode(std::string_view locale);
    // From the first of LC_ALL, LC_MESSAGES, LANG that is set and not empty; "en" otherwise.
    static std::string LocaleLanguage();

    const std::string& Language() const { return language_; }
    // False (with a warning, language unchanged) when code names no language.
    bool SetLanguage(std::string_view code);

    std::chrono::system_clock::time_point Now() const;
    LocalDateTime LocalTime() const;
    // From now on the clock reads `local` plus the time elapsed on the time source.
    // False (with a warning, clock unchanged) for a date or time that does not exist.
    bool SetClock(const LocalDateTime& local);
    // Seconds since any fixed start; lets a headless run make a set clock follow simulated time.
    // Empty goes back to real elapsed time. A set clock keeps its reading across the switch.
    void SetTimeSource(std::function<double()> secondsSinceStart);

    // No haptics on this machine: each vibration is a log line and is counted.
    void Vibrate();
    int VibrationCount() const { return vibrations_; }

private:
    std::string language_;
    std::function<double()> source_;
    std::optional<std::chrono::system_clock::time_point> setPoint_;
    double setAtSource_ = 0;  // the source's reading when the clock was set
    int vibrations_ = 0;
};

}  // namespace tv
