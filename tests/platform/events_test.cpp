/*
 * Exercises named events, first on a Bus of its own and then through the free functions that reach
 * the bus of the current Runtime. Listeners of one name run in the order they were added, and
 * removal goes by the id that adding returned. A change made from inside a listener leaves the
 * delivery in progress alone. In the last test the lifetimes of the runtimes decide who hears an
 * event, so its scopes and the reset are part of what is checked.
 */
#include "platform/events.h"
#include "platform/runtime.h"

#include <gtest/gtest.h>

using platform::events::Bus;

TEST(Events, ListenersOfTheNameGetThePayloadInOrder) {
    Bus bus;
    std::vector<std::string> calls;
    const int first = bus.addListener("pushwoosh-notification", [&](const auto& p) {
        calls.push_back("first " + p["data"]["alert"].template get<std::string>());
    });
    bus.addListener("pushwoosh-notification", [&](const auto&) { calls.push_back("second"); });
    bus.addListener("other", [&](const auto&) { calls.push_back("other"); });

    bus.dispatch("pushwoosh-notification", {{"data", {{"alert", "hi"}}}});
    EXPECT_EQ(calls, (std::vector<std::string>{"first hi", "second"}));

    calls.clear();
    bus.removeListener(first);
    // The listener that reads data.alert is gone by now, so this event can go out without a
    // payload.
    bus.dispatch("pushwoosh-notification");
    bus.dispatch("nobody-listens");
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST(Events, ListenersChangedDuringDeliveryCountFromTheNextEvent) {
    Bus bus;
    int added = 0;
    int selfRemoving = 0;
    // Declared ahead of the listener so the lambda can capture it by reference; addListener fills
    // it in before the first dispatch reads it.
    int id = 0;
    id = bus.addListener("e", [&](const auto&) {
        ++selfRemoving;
        bus.removeListener(id);
        bus.addListener("e", [&](const auto&) { ++added; });
    });
    bus.dispatch("e");
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(added, 0);
    // Only the listener added during the first delivery is left, so added goes from 0 to 1 while
    // selfRemoving stays at 1.
    bus.dispatch("e");
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(added, 1);
}

// Each runtime has its own bus: the shorthands reach the running one, a listener of a runtime
// that went hears nothing, and an id kept from another bus removes nothing here.
TEST(Events, EachRuntimeHasItsOwnBus) {
    std::vector<std::string> heard;
    auto earlier = std::make_unique<platform::Runtime>(platform::displayMetricsFor(640, 960));
    const int earlierId = platform::events::addListener(
        "ping", [&](const nlohmann::json&) { heard.push_back("earlier"); });
    {
        platform::Runtime later(platform::displayMetricsFor(640, 960));
        const int laterId = platform::events::addListener(
            "ping", [&](const nlohmann::json&) { heard.push_back("later"); });
        EXPECT_NE(laterId, earlierId) << "ids are unique across the buses";
        platform::events::removeListener(earlierId); // not this bus's: nothing happens
        platform::events::dispatch("ping");
        EXPECT_EQ(heard, std::vector<std::string>{"later"}) << "the running runtime's bus only";
    }
    heard.clear();
    platform::events::dispatch("ping");
    EXPECT_EQ(heard, std::vector<std::string>{"earlier"}) << "the earlier runtime runs again";
    earlier.reset();
    heard.clear();
    platform::events::dispatch("ping"); // no runtime: nobody listens
    platform::events::removeListener(earlierId);
    EXPECT_TRUE(heard.empty());
}
