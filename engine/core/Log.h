#pragma once
// The development log: lines go to spdlog (stderr) and are kept in memory so that
// automation can check what was logged. Never shown to the player.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace tv {

class Log {
public:
    enum class Level { Debug, Info, Warn, Error };

    template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(Level::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Warn(fmt::format_string<A...> f, A&&... a) {
        Write(Level::Warn, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(Level::Error, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Debug(fmt::format_string<A...> f, A&&... a) {
        Write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
    }

    static void Write(Level level, std::string line);
    // Every line written since the last Clear (the app clears it when it starts).
    static const std::vector<std::string>& Lines();
    static bool Contains(std::string_view text);
    static void Clear();
    // Quiet: lines are only kept in memory (tests and benchmarks).
    static void SetEcho(bool echo);
};

}  // namespace tv
