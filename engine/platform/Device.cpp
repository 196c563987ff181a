/*
 * Keeps a language code, a clock and a vibration count in memory. The clock follows the system
 * until SetClock stores a set point together with the time source's reading at that moment; from
 * then on Now adds the source's progress since that reading, and LocalTime turns the result into
 * calendar fields. SetTimeSource re-bases that pair when the source changes. Dates pass the same
 * range checks whether they come from text or from a caller.
 */
#include "engine/platform/Device.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <ctime>

namespace tv {
namespace chr = std::chrono;

namespace {

// The start is captured when this is called, so each returned function counts from its own zero;
// the steady clock keeps system clock changes out of the count.
std::function<double()> RealElapsed() {
    return [start = chr::steady_clock::now()] {
        return chr::duration<double>(chr::steady_clock::now() - start).count();
    };
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Does no bounds check: Parse compares the length first. Signs and spaces are refused like any
// other non-digit.
std::optional<int> Digits(std::string_view text, size_t pos, size_t count) {
    int v = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

std::optional<chr::year_month_day> RealDate(int year, int month, int day) {
    chr::year_month_day ymd{chr::year(year), chr::month(static_cast<unsigned>(month)),
                            chr::day(static_cast<unsigned>(day))};
    // ok() knows month lengths and leap years: 2023-02-29 is refused, 2024-02-29 passes.
    if (year < 1970 || year > 9999 || !ymd.ok()) return std::nullopt;
    return ymd;
}

bool RealTime(const LocalDateTime& t) {
    return t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second < 60;
}

}  // namespace

std::string LocalDateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    constexpr std::string_view kShape = "0000-00-00T00:00:00";
    if (text.size() != kShape.size()) return std::nullopt;
    // A '0' in the shape marks a digit's place and is passed over here; Digits checks those places
    // afterwards.
    for (size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] != '0' && text[i] != kShape[i]) return std::nullopt;
    auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    auto date = RealDate(*year, *month, *day);
    LocalDateTime t{*year, *month, *day, *hour, *minute, *second};
    if (!date || !RealTime(t)) return std::nullopt;
    t.weekday = static_cast<int>(chr::weekday(chr::sys_days(*date)).c_encoding());
    return t;
}

Device::Device() : language_(LocaleLanguage()), source_(RealElapsed()) {}

std::optional<std::string> Device::LanguageCode(std::string_view locale) {
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "en";
    // Without a separator find_first_of gives npos and the whole text is kept, which is how a bare
    // "DE" gets through.
    std::string_view lang = locale.substr(0, locale.find_first_of("_.@-"));
    if (lang.size() != 2 || !IsAsciiLetter(lang[0]) || !IsAsciiLetter(lang[1])) return std::nullopt;
    std::string code(lang);
    // Setting this bit lowers a letter ('D' 0x44 becomes 'd' 0x64) but would alter other
    // characters, so the letter check must come first.
    for (char& c : code) c = static_cast<char>(c | 0x20);  // ASCII lower case
    return code;
}

std::string Device::LocaleLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // The first non-empty variable decides even when it yields no code: LC_ALL=fil_PH gives
        // "en" without a look at LANG.
        if (value && *value) return LanguageCode(value).value_or("en");
    }
    return "en";
}

bool Device::SetLanguage(std::string_view code) {
    auto lang = LanguageCode(code);
    if (!lang) {
        Log::Warn("Device: '{}' is not a language code; the language stays {}", code, language_);
        return false;
    }
    language_ = *lang;
    Log::Info("Device language set to {}", language_);
    return true;
}

chr::system_clock::time_point Device::Now() const {
    if (!setPoint_) return chr::system_clock::now();
    // Set when the source read 10 and now reading 12.5, the clock stands 2.5 seconds past the set
    // point.
    auto elapsed = chr::duration<double>(source_() - setAtSource_);
    return *setPoint_ + chr::duration_cast<chr::system_clock::duration>(elapsed);
}

LocalDateTime Device::LocalTime() const {
    // Whole seconds, rounded down also before 1970.
    std::time_t t = chr::floor<chr::seconds>(Now()).time_since_epoch().count();
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

bool Device::SetClock(const LocalDateTime& local) {
    if (!RealDate(local.year, local.month, local.day) || !RealTime(local)) {
        Log::Warn("Device: {} is not a date and time; the clock is unchanged", local.ToString());
        return false;
    }
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;  // whichever applies on that date
    setPoint_ = chr::system_clock::from_time_t(std::mktime(&tm));
    setAtSource_ = source_();
    Log::Info("Device clock set to {}", local.ToString());
    return true;
}

void Device::SetTimeSource(std::function<double()> secondsSinceStart) {
    // Must be read before the source is replaced, since setAtSource_ belongs to the old one: going
    // from a source at 100 to one at 0 would otherwise throw a set clock back.
    auto reading = Now();
    source_ = secondsSinceStart ? std::move(secondsSinceStart) : RealElapsed();
    if (setPoint_) {
        setPoint_ = reading;
        setAtSource_ = source_();
    }
}

void Device::Vibrate() {
    ++vibrations_;
    Log::Info("Vibrate");
}

}  // namespace tv
