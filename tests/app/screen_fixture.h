// The app running headless for screen tests: finding objects by name, touching them, reading
// the history and the scene on show.
#pragma once

#include "app/app_context.h"
#include "app/global.h"
#include "app/headless_session.h"
#include "app/hud.h"
#include "app/navigation.h"
#include "platform/display_object.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/system_ui.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace apptest {

inline platform::DisplayObject* findByName(const platform::DisplayObject& root,
                                           const std::string& name) {
    const auto* group = dynamic_cast<const platform::Group*>(&root);
    if (!group) {
        return nullptr;
    }
    for (const auto& child : group->ownChildren()) {
        if (child->name() == name) {
            return child.get();
        }
        if (platform::DisplayObject* found = findByName(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

class ScreenTest : public ::testing::Test {
  protected:
    void start(const std::string& language = "fr", const std::string& device = "android-16x9",
               const std::string& pledged = "") {
        // One session at a time: the last one goes before the next starts.
        session.reset();
        app::HeadlessSessionOptions options;
        options.device = device;
        options.language = language;
        options.pledgedAmount = pledged;
        session = std::make_unique<app::HeadlessSession>(options);
        ASSERT_TRUE(session->ok());
    }
    void TearDown() override { session.reset(); }
    platform::HeadlessHost& host() { return session->host(); }
    app::AppContext& context() { return session->context(); } // the started app's state
    app::HUD& theHUD() { return *context().hud; }             // built at start-up
    void openDay(int dayNo) {
        session->open(app::sceneCalendarSingle, "slideLeft", 500, {{"dayNo", dayNo}});
    }
    // The object of the scene on show (or of the HUD) with that name.
    platform::DisplayObject* find(const std::string& name) {
        return findByName(platform::stage(), name);
    }
    platform::DisplayObject* findInScene(const std::string& name) {
        platform::Scene* scene = platform::scenes().currentScene();
        return scene ? findByName(*scene->view(), name) : nullptr;
    }
    // A tap on the middle of an object.
    void tapOn(const platform::DisplayObject* object) {
        ASSERT_NE(object, nullptr);
        const platform::Bounds b = object->contentBounds();
        host().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        host().settle();
    }
    int shownDay() {
        app::DayScreenHandler* day = app::currentDayScreen(context());
        return day ? day->dayNo() : 0;
    }
    std::string scene() { return app::currentSceneName(context()); }
    std::string historyText() {
        std::string text;
        for (const auto& entry : session->context().backHistory) {
            text += entry.name;
            if (entry.meta.contains("dayNo")) {
                text += ":" + entry.meta["dayNo"].dump();
            }
            text += " ";
        }
        return text;
    }

    platform::BaseFolders baseFolders; // what a test sets before its session, gone with the test
    std::unique_ptr<app::HeadlessSession> session;
};

} // namespace apptest
