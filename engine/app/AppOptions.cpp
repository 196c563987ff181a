/*
 * Turns the command line into an AppOptions value, stopping at the first mistake. Parse walks the
 * words once; small helpers fetch an option's value and move the index past it, and ParseNumber
 * reads the numeric ones. The error string doubles as the loop's stop signal, so it must be empty
 * on entry, and the returned options count only if it is still empty afterwards.
 */
#include "engine/app/AppOptions.h"

#include <charconv>

namespace tv {
namespace {
// The whole text must be a number: "12x", " 12" and an empty word all fail. A failed call may
// still have written out, as "12x" stores 12 first.
template <class T> bool ParseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
}
}  // namespace

const char* AppOptions::Usage() {
    // Kept by hand beside the chain in Parse, so a new option has to be added in both places.
    return "usage: torqueville [--headless] [--render] [--data-dir DIR] [--language CODE] [--seed N]\n"
           "                   [--scene NAME] [--script FILE] [--bench NAME] [--frames N] [--size WxH]\n"
           "                   [--remote URL]\n";
}

AppOptions AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size() && error.empty(); ++i) {
        // Stays bound to the option's own word while value() advances i, so the messages name the
        // option. The program name must not be in args, or it would be reported as unknown.
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return nullptr;
            }
            // The next word is taken whatever it looks like: "--scene --headless" asks for a scene
            // called "--headless".
            return &args[++i];
        };
        // A folder or name left empty would quietly mean none: the default data folder (the
        // player's own profile), the first scene, no script, no benchmark.
        auto name = [&]() -> const std::string* {
            const std::string* v = value();
            if (v && v->empty()) {
                error = a + " needs a value, not an empty word";
                return nullptr;
            }
            return v;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--render") {
            o.render = true;
        } else if (a == "--data-dir") {
            if (auto v = name()) o.dataDir = *v;
        } else if (a == "--language") {
            if (auto v = value()) o.language = *v;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (auto v = value()) {
                if (ParseNumber(*v, s))
                    o.seed = s;
                else
                    error = "--seed needs a whole number, not '" + *v + "'";
            }
        } else if (a == "--scene") {
            if (auto v = name()) o.scene = *v;
        } else if (a == "--script") {
            if (auto v = name()) o.script = *v;
        } else if (a == "--bench") {
            if (auto v = name()) o.bench = *v;
        } else if (a == "--frames") {
            // Zero is accepted but a negative count is not, so running until quit is asked for by
            // leaving the option out.
            if (auto v = value(); v && (!ParseNumber(*v, o.frames) || o.frames < 0))
                error = "--frames needs a count, not '" + *v + "'";
        } else if (a == "--remote") {
            if (auto v = value()) o.remote = *v;
        } else if (a == "--size") {
            if (auto v = value()) {
                // Splits at the first x, so "1280x720" gives 1280 and 720, while "800x600x2" fails
                // on "600x2". Each side must lie between 16 and 16384.
                const size_t x = v->find('x');
                if (x == std::string::npos || !ParseNumber(v->substr(0, x), o.width) ||
                    !ParseNumber(v->substr(x + 1), o.height) || o.width < 16 || o.height < 16 ||
                    o.width > 16384 || o.height > 16384)
                    error = "--size needs WxH, not '" + *v + "'";
            }
        } else {
            error = "unknown option '" + a + "'";
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (error.empty() && !o.bench.empty() && !o.script.empty())
        error = "--bench times a scene by itself and cannot run a --script";
    return o;
}

}  // namespace tv
