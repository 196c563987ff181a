/*
 * Sends each log line to spdlog when echo is on and keeps a copy in one shared in-memory list.
 * Contains and Lines read that list, so they work the same with echo off.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace tv {
namespace {
struct LogState {
    std::vector<std::string> lines;
    bool echo = true;
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("torqueville");
};
// Built on first use, so code that logs during static start-up finds it ready.
LogState& State() {
    static LogState s;
    return s;
}
// The in-memory copy is for checks; bound it so a long session cannot grow without end.
constexpr size_t kMaxLines = 20000;
}  // namespace

void Log::Write(Level level, std::string line) {
    auto& s = State();
    if (s.echo) {
        switch (level) {
            case Level::Debug: s.logger->debug(line); break;
            case Level::Info: s.logger->info(line); break;
            case Level::Warn: s.logger->warn(line); break;
            case Level::Error: s.logger->error(line); break;
        }
    }
    // At 20000 lines the oldest 10000 go at once, leaving 10001 after the push; dropping one line
    // per write would shift the whole vector each time.
    if (s.lines.size() >= kMaxLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 2);
    s.lines.push_back(std::move(line));
}

const std::vector<std::string>& Log::Lines() { return State().lines; }

bool Log::Contains(std::string_view text) {
    for (auto& l : State().lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void Log::Clear() { State().lines.clear(); }
void Log::SetEcho(bool echo) { State().echo = echo; }

}  // namespace tv
