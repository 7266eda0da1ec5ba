/*
 * Restarts a running app twice within one session and checks that a restart makes a fresh context
 * but keeps the push service address of the first start.
 */
#include "app/app_context.h"
#include "app/pushwoosh.h"
#include "screen_fixture.h"

#include <gtest/gtest.h>

namespace {

class LentcalAppTest : public apptest::ScreenTest {};

} // namespace

TEST_F(LentcalAppTest, EveryStartTalksToTheSessionsPushServiceRestartsIncluded) {
    start();
    const std::string standIn = app::pushwoosh::baseUrl(context().pushService);
    ASSERT_EQ(standIn.rfind("http://127.0.0.1:", 0), 0u) << "the session's stand-in: " << standIn;
    context().langbtn = "changed"; // marks this start's context
    for (int restart = 1; restart <= 2; ++restart) {
        platform::runtime().requestRestart(platform::runtime().metrics());
        host().settle();
        // Settling has to use up the request first; otherwise the checks below would read the
        // context from before the restart.
        ASSERT_FALSE(platform::runtime().restartRequest()) << restart;
        EXPECT_NE(context().langbtn, "changed") << "a fresh context at each start";
        EXPECT_EQ(app::pushwoosh::baseUrl(context().pushService), standIn) << "restart " << restart;
        EXPECT_EQ(context().pushService.baseUrl, standIn) << "restart " << restart;
    }
}
