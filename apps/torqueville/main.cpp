#include "engine/app/App.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::string error;
    auto options = tv::AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!error.empty()) {
        std::fprintf(stderr, "torqueville: %s\n%s", error.c_str(), tv::AppOptions::Usage());
        return 2;
    }
    tv::App app(std::move(options));
    return app.Run();
}
