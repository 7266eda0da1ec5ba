/*
 * Nests one log capture inside another: the inner holds just the line logged in its own block, the
 * outer that line too, in order between its own.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureRecordsLinesWhileAliveAndNests) {
    platform::setLogEcho(false);
    platform::LogCapture outer;
    platform::log("first");
    {
        platform::LogCapture inner;
        platform::log("WARNING: loadTableFromFile: Missing file name.");
        EXPECT_TRUE(inner.contains("Missing file name"));
        EXPECT_EQ(inner.lines().size(), 1u);
    }
    platform::log("last");
    EXPECT_EQ(outer.lines(),
              (std::vector<std::string>{"first", "WARNING: loadTableFromFile: Missing file name.",
                                        "last"}));
    EXPECT_FALSE(outer.contains("absent"));
    // Echo was switched off above, so it goes back on for later tests.
    platform::setLogEcho(true);
}
