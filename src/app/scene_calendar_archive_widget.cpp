/*
 * Draws the calendar as a grid seven columns wide, with a weekday header above a scroll area.
 * Positions across the grid come from columnWidth, a seventh of the given width, and circleOffset,
 * half of that. showCalendar runs its steps in a fixed order, since the scroll area is placed
 * under the header and the cells are added to the scroll area. Each cell is a button that opens
 * its day, and dateMatrix keeps the cells row by row so that checkLockScroll can find the last
 * one.
 */
#include "app/scene_calendar_archive_widget.h"

#include "app/app_context.h"
#include "app/content.h"
#include "app/global.h"
#include "app/helpers.h"
#include "app/navigation.h"
#include "app/reader_names.h"
#include "app/strings.h"
#include "platform/button.h"
#include "platform/scroll_view.h"
#include "platform/shapes.h"
#include "platform/stage.h"
#include "platform/text.h"

#include <cmath>

namespace app {

namespace {

// A vertical move longer than this hands the touch from a cell to the scroll area.
constexpr double scrollHandOver = 10;

} // namespace

// A width of 350 gives columns of 50 and a circleOffset of 25. circleOffset reads the member
// columnWidth, so columnWidth has to stay declared before it in the class.
SceneCalendarArchiveWidget::SceneCalendarArchiveWidget(AppContext& app,
                                                       platform::SceneManager* composer,
                                                       platform::Group* group, double width,
                                                       double height)
    : scrollerwidth(width), scrollerheight(height), columnWidth(width / 7),
      circleOffset(columnWidth / 2), lengthOfCalendar(app.settings.calendar.days),
      composer(composer), app_(app), group_(group) {}

void SceneCalendarArchiveWidget::showCalendar() {
    createDaysOfWeek();
    createScroller();
    createDaysOfCalendar();
}

void SceneCalendarArchiveWidget::createDaysOfWeek() {
    const Settings& s = app_.settings;
    daysOfWeek = group_->add<platform::Group>();
    daysOfWeek->setName("daysOfWeek");
    daysOfWeek->add<platform::Rect>(scrollerwidth, 2, platform::Color{1, 1, 1, 0});
    for (int k = 1; k <= 7; ++k) {
        auto* label = daysOfWeek->add<platform::Text>(app_.strings.entry("days", k), s.fontBold, 8,
                                                      dayLabelColour);
        label->setAnchor(0.5, 0);
        // Label k stands over the cells whose weekday is k - 1: the strings count from 1, the
        // weekday from 0.
        label->setPosition((k - 1) * columnWidth + circleOffset, 2);
        label->setAccessible(platform::AccessibleRole::text, app_.strings.entry("weekdays", k));
    }
}

void SceneCalendarArchiveWidget::createScroller() {
    // Needs the header to exist already: daysOfWeek is null until createDaysOfWeek has run. The
    // header's height is both the top of the scroll area and the amount taken off its height.
    const double top = daysOfWeek->height();
    platform::ScrollViewOptions options;
    options.width = scrollerwidth;
    options.height = scrollerheight - top;
    options.horizontalScrollDisabled = true;
    scroller = group_->add<platform::ScrollView>(options);
    scroller->setName("calendarScroller");
    scroller->setPosition(0, top);
}

void SceneCalendarArchiveWidget::createDaysOfCalendar() {
    const Settings& s = app_.settings;
    double rowY = 0;
    // One empty row is there from the start, so back() is valid for the first cell.
    dateMatrix.assign(1, {});
    for (int i = 1; i <= lengthOfCalendar; ++i) {
        const platform::LocalDate date = getDayDate(s, i);
        const int w = date.weekday;
        // currentRow counts from 1 and the colour lookup is given a number from 0, so the first
        // row asks for week 0.
        const platform::Color weekColour = getWeekTextColour(currentRow - 1);
        platform::ButtonOptions options;
        options.width = columnWidth;
        options.height = columnWidth;
        options.fillDefault = currentRow % 2 == 1 ? dayBackgroundColour : dayBackgroundColourAlt;
        options.fillOver = dayBackgroundColourHover;
        options.label = std::to_string(date.day);
        options.font = s.fontMed;
        options.fontSize = 14;
        options.labelDefault = weekColour;
        options.labelOver = dayLabelColourHover;
        options.id = std::to_string(i);
        // The handler runs long after this loop turn, so it keeps its own copies of the day number
        // and the scroll area pointer.
        const int dayNo = i;
        platform::ScrollView* area = scroller;
        options.onEvent = [&app = app_, dayNo, area](const platform::TouchEvent& e) {
            // Only vertical distance counts, in either direction: a move of 10 stays with the
            // cell, a move of 11 goes to the scroll area.
            if (e.phase == platform::TouchPhase::moved &&
                std::abs(e.y - e.yStart) > scrollHandOver) {
                platform::DisplayObject* cell = e.target;
                area->takeFocus(e);
                if (cell) {
                    // After the scroll area has taken the touch, the cell is sent a cancelled copy
                    // of the event. That phase matches neither branch of this handler, so a scroll
                    // does not open a day.
                    platform::TouchEvent cancel = e;
                    cancel.phase = platform::TouchPhase::cancelled;
                    cell->deliverTouch(cancel);
                }
                return;
            }
            if (e.phase == platform::TouchPhase::ended) {
                openScene(app, sceneCalendarSingle, "slideLeft", 500, {{"dayNo", dayNo}});
            }
        };
        auto* cell = scroller->add<platform::Button>(options);
        cell->setName("day" + std::to_string(i));
        cell->setAccessible(platform::AccessibleRole::cell, spokenDate(app_.strings, date));
        // The weekday alone sets the column. With columns of 50, a calendar that starts on weekday
        // 3 has its first cell at x 150 and leaves three places empty before it.
        cell->setPosition(w * columnWidth, rowY);
        dateMatrix.back().push_back(cell);
        // The first cell gets a month label even when the calendar starts in the middle of a
        // month.
        if (date.day == 1 || i == 1) {
            createMonthLabel(cell, date.month, weekColour);
        }
        // Weekday 6 closes a row. The last day does not open a new one, so the last row in
        // dateMatrix holds the last cell.
        if (w == 6 && i < lengthOfCalendar) {
            ++currentRow;
            rowY += columnWidth;
            dateMatrix.emplace_back();
        }
    }
    checkLockScroll();
}

// The label goes into the cell itself, so a touch on it is the cell's.
void SceneCalendarArchiveWidget::createMonthLabel(platform::Button* cell, int month,
                                                  platform::Color colour) {
    auto* label = cell->add<platform::Text>(app_.strings.entry("months", month),
                                            app_.settings.fontMed, 8, colour);
    label->setAnchor(0.5, 0.5);
    label->setPosition(circleOffset, circleOffset + 13);
}

void SceneCalendarArchiveWidget::checkLockScroll() {
    // A calendar of no days leaves one empty row, and back() on an empty vector is undefined.
    if (dateMatrix.empty() || dateMatrix.back().empty()) {
        return;
    }
    const platform::Button* last = dateMatrix.back().back();
    // Half a cell is added below the last row before the comparison. With cells of 50 and the last
    // row at y 200, the sum is 275, so a height of 276 locks the area and 275 does not.
    if (last->y() + columnWidth + circleOffset < scrollerheight) {
        scroller->setLocked(true);
    }
}

} // namespace app
