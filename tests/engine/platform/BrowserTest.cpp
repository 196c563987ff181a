/*
 * Checks which addresses Browser::Open accepts and that the accepted ones, and no others, are
 * recorded. The fixture resets program-wide state before each test, so the record starts empty.
 */
#include "engine/core/Log.h"
#include "engine/core/ProgramWide.h"
#include "engine/platform/Browser.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

class BrowserTest : public ::testing::Test {
protected:
    BrowserTest() {
        Log::SetEcho(false);
        ProgramWideRegistry::ResetAll();
    }
};

TEST_F(BrowserTest, OnlyWebAddressesAreOpenedAndEachIsRecorded) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme may be in capitals. A missing host, a space or line break inside, or anything
    // before the scheme gets the address refused.
    const Case cases[] = {
        {"https://torqueville.example.com/store", true},
        {"HTTP://example.com/a?b=c", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"-https://example.com", false},
        {"", false},
    };
    size_t recorded = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Browser::Open(c.url, false), c.opened);
        // Adds 1 for an accepted address and 0 for a refused one, so a refusal must leave the
        // record's length alone.
        recorded += c.opened;
        EXPECT_EQ(Browser::Opened().size(), recorded);
        if (c.opened) {
            EXPECT_EQ(Browser::LastOpened(), c.url);
        }
    }
    EXPECT_TRUE(Log::Contains("only http and https addresses are opened"));
}

TEST_F(BrowserTest, NothingIsOpenedAtStart) {
    EXPECT_TRUE(Browser::Opened().empty());
    EXPECT_EQ(Browser::LastOpened(), "");
}

}  // namespace
}  // namespace tv
