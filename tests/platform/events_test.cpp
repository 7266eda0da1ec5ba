#include "platform/events.h"

#include <gtest/gtest.h>

TEST(Events, ListenersOfTheNameGetThePayloadInOrder) {
    platform::events::removeAllListeners();
    std::vector<std::string> calls;
    const int first = platform::events::addListener("pushwoosh-notification", [&](const auto& p) {
        calls.push_back("first " + p["data"]["alert"].template get<std::string>());
    });
    platform::events::addListener("pushwoosh-notification",
                                  [&](const auto&) { calls.push_back("second"); });
    platform::events::addListener("other", [&](const auto&) { calls.push_back("other"); });

    platform::events::dispatch("pushwoosh-notification", {{"data", {{"alert", "hi"}}}});
    EXPECT_EQ(calls, (std::vector<std::string>{"first hi", "second"}));

    calls.clear();
    platform::events::removeListener(first);
    platform::events::dispatch("pushwoosh-notification");
    platform::events::dispatch("nobody-listens");
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    platform::events::removeAllListeners();
}

TEST(Events, ListenersChangedDuringDeliveryCountFromTheNextEvent) {
    platform::events::removeAllListeners();
    int added = 0;
    int selfRemoving = 0;
    int id = 0;
    id = platform::events::addListener("e", [&](const auto&) {
        ++selfRemoving;
        platform::events::removeListener(id);
        platform::events::addListener("e", [&](const auto&) { ++added; });
    });
    platform::events::dispatch("e");
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(added, 0);
    platform::events::dispatch("e");
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(added, 1);
    platform::events::removeAllListeners();
}
