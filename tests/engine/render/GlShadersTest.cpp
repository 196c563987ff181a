// The back end's GLSL must also compile as GLSL ES 3.00 (phones); the desktop variant is
// compiled by the GL tests. Checked with glslangValidator when it is installed.
#include "engine/render/GlShaders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace tv::test {
namespace {

bool Validates(const std::string& source, const char* stage) {
    // One file per process: test runs of other build trees may validate at the same time.
    const auto file =
        std::filesystem::temp_directory_path() / ("tv-shader-" + std::to_string(getpid()) + "." + stage);
    std::ofstream(file) << source;
    const std::string command = "glslangValidator " + file.string() + " > /dev/null 2>&1";
    const bool ok = std::system(command.c_str()) == 0;
    std::filesystem::remove(file);
    return ok;
}

TEST(GlShaders, EveryVariantIsValidGlslEsAndCore) {
    if (std::system("glslangValidator --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no glslangValidator";
    for (const bool es : {true, false}) {
        const std::string version = glsl::VersionLine(es);
        for (const char* defines : glsl::kMeshVariants) {
            SCOPED_TRACE(std::string(es ? "ES " : "core ") + defines);
            EXPECT_TRUE(Validates(version + glsl::MeshVertex(defines), "vert"));
            EXPECT_TRUE(Validates(version + glsl::MeshFragment(defines), "frag"));
        }
        EXPECT_TRUE(Validates(version + glsl::ShadowVertex(), "vert"));
        EXPECT_TRUE(Validates(version + glsl::ShadowFragment(), "frag"));
        EXPECT_TRUE(Validates(version + glsl::SkyVertex(), "vert"));
        EXPECT_TRUE(Validates(version + glsl::SkyFragment(), "frag"));
        EXPECT_TRUE(Validates(version + glsl::UiVertex(), "vert"));
        EXPECT_TRUE(Validates(version + glsl::UiFragment(), "frag"));
    }
}

}  // namespace
}  // namespace tv::test
