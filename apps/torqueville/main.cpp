#include "engine/app/App.h"

#include <cstdio>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

// Closing the GL context unloads Mesa's driver, and the leak checker at exit then reports the
// driver's own allocations, from code it can no longer even name. Under the sanitizers every
// library loaded so far stays loaded until the process ends, as the GL tests keep their context.
static void KeepLibrariesLoaded() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
static void KeepLibrariesLoaded() {}
#endif

int main(int argc, char** argv) {
    std::string error;
    auto options = tv::AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!error.empty()) {
        std::fprintf(stderr, "torqueville: %s\n%s", error.c_str(), tv::AppOptions::Usage());
        return 2;
    }
    tv::App app(std::move(options));
    KeepLibrariesLoaded();  // the GL driver is loaded once the app has its renderer
    return app.Run();
}
