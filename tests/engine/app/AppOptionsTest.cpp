/*
 * Checks how command lines become options and how the app treats a language it cannot use. Parse
 * reports a refusal through its error text, which stays empty when the line is accepted. A
 * language code is not judged there but when an App is built from the options, so that test starts
 * real headless apps.
 */
#include "engine/app/App.h"
#include "engine/app/AppOptions.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "tests/engine/app/HeadlessOptions.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

using Args = std::vector<std::string>;

TEST(AppOptions, CommandLinesThatWouldRunQuietlyWrongAreRefused) {
    struct Case {
        Args args;
        const char* error;  // part of the reason; empty: accepted
    };
    // Conflicting options are tried in both orders, since the refusal must not depend on which
    // comes first. The size 8x8 is well formed but refused with the same message as a malformed
    // one.
    const Case cases[] = {
        {{"--headless", "--data-dir", "/tmp/tv", "--scene", "City", "--frames", "2"}, ""},
        {{"--script", "a.tvs", "--seed", "7", "--size", "640x480"}, ""},
        {{"--bench", "City", "--frames", "60", "--render"}, ""},
        {{"--language", "12"}, ""},  // logged by the app, which keeps the locale's language
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--scene", ""}, "--scene needs a value"},
        {{"--script", ""}, "--script needs a value"},
        {{"--bench", ""}, "--bench needs a value"},
        {{"--bench", "City", "--script", "a.tvs"}, "cannot run a --script"},
        {{"--script", "a.tvs", "--bench", "City"}, "cannot run a --script"},
        {{"--data-dir"}, "needs a value"},
        {{"--seed", "-1"}, "whole number"},
        {{"--frames", "-1"}, "needs a count"},
        {{"--size", "8x8"}, "needs WxH"},
        {{"--size", "1280"}, "needs WxH"},
        {{"--fast"}, "unknown option"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::string error;
        AppOptions::Parse(c.args, error);
        // Accepted lines need an exact comparison: searching for an empty text succeeds in any
        // message, so it would hide an unexpected error.
        if (*c.error == '\0')
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(AppOptions, ValuesReachTheOptions) {
    std::string error;
    const AppOptions o =
        AppOptions::Parse({"--headless", "--render", "--data-dir", "d", "--language", "tr", "--seed", "9",
                           "--scene", "Desert", "--frames", "3", "--size", "320x200"},
                          error);
    // Stops here on a refusal, as the values below mean nothing if parsing failed.
    ASSERT_EQ(error, "");
    EXPECT_TRUE(o.headless && o.render);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.language, "tr");
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.scene, "Desert");
    EXPECT_EQ(o.frames, 3);
    EXPECT_EQ(o.width, 320);
    EXPECT_EQ(o.height, 200);
}

TEST(AppOptions, AMalformedLanguageIsLoggedAndTheLocaleLanguageKept) {
    Log::SetEcho(false);
    // Declared before the apps, so the folder outlives each of them.
    test::TempFolder folder;
    for (const char* code : {"12", "english", ""}) {
        SCOPED_TRACE(code);
        AppOptions o = test::HeadlessOptions(folder.path() / "data");
        o.language = code;
        // Each app closes at the end of its pass, before the next one opens the same data folder.
        App app(o);
        // The expected language is asked of the device, because it depends on the machine that
        // runs the test.
        EXPECT_EQ(app.device().Language(), Device::LocaleLanguage());
        EXPECT_TRUE(Log::Contains("is not a language code"));
    }
    AppOptions o = test::HeadlessOptions(folder.path() / "data");
    o.language = "tr";
    App app(o);
    EXPECT_EQ(app.device().Language(), "tr");
}

}  // namespace
}  // namespace tv
