/*
 * Opens the calendar archive on each device profile and checks that its scrolling grid keeps clear
 * of the donate card in the footer. Each cell is first cut down to the part inside the scroll
 * view, and that part is then compared with the card. The session is started and dropped once per
 * device.
 */
#include "app/scene_calendar_archive_handler.h"
#include "platform/button.h"
#include "platform/device.h"
#include "platform/scroll_view.h"
#include "screen_fixture.h"

#include <algorithm>

namespace {

using apptest::ScreenTest;

// Touching edges count as no overlap: ranges 0 to 10 and 10 to 20 give xMin = xMax = 10, hence
// empty.
platform::Bounds overlap(const platform::Bounds& a, const platform::Bounds& b) {
    platform::Bounds o{std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax),
                       std::min(a.yMax, b.yMax), false};
    o.empty = o.xMin >= o.xMax || o.yMin >= o.yMax;
    return o;
}

// On every device, scrolled to the top or to the bottom, the part of each cell that shows
// lies clear of the footer's donate card.
TEST_F(ScreenTest, NoCellOfTheGridLiesUnderTheDonateCard) {
    for (const platform::DeviceInfo& device : platform::deviceProfiles()) {
        SCOPED_TRACE(device.profile);
        start("fr", device.profile);
        session->open(app::sceneCalendarArchive, "slideLeft", 500);
        auto* scroller = dynamic_cast<platform::ScrollView*>(findInScene("calendarScroller"));
        ASSERT_NE(scroller, nullptr);
        const platform::Bounds card = theHUD().item("footer", "archiveDonate")->contentBounds();
        ASSERT_GT(theHUD().item("footer", "archiveDonate")->alpha(), 0);
        // Scroll positions run from 0 at the top down to minus maxScroll() at the bottom.
        for (const double scroll : {0.0, -scroller->maxScroll()}) {
            scroller->scrollToY(scroll);
            const platform::Bounds view = scroller->contentBounds();
            int cells = 0;
            for (const auto& child : scroller->content()->ownChildren()) {
                if (!dynamic_cast<const platform::Button*>(child.get())) {
                    continue;
                }
                const platform::Bounds shown = overlap(child->contentBounds(), view);
                if (shown.empty) {
                    continue;
                }
                ++cells;
                EXPECT_TRUE(overlap(shown, card).empty)
                    << "cell " << dynamic_cast<const platform::Button*>(child.get())->id()
                    << " at scroll " << scroll;
            }
            // Without a minimum count the test would pass even if no cell were found.
            EXPECT_GT(cells, 30);
        }
        session.reset();
    }
}

} // namespace
