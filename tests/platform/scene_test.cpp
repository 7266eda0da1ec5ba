/*
 * Moves between registered scenes and checks the order of their phases, the position and alpha of
 * their views, and which scenes stay alive. The fixture registers three names with one factory,
 * whose scenes write each phase into a shared journal. A test calls gotoScene, steps the host's
 * clock to chosen moments of the transition, then compares the journal or the views. When a scene
 * has fully appeared it asks the manager to remove the hidden ones, so a destroy line normally
 * follows its "show did".
 */
#include "platform/headless_host.h"
#include "platform/log.h"
#include "platform/shapes.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Shared by all recorders and kept outside them, so the lines of a scene survive its destruction.
// The fixture clears it before each test.
std::vector<std::string> journal;

// Records its phases, as every screen's scene forwards them to its handler.
class Recorder : public Scene {
  public:
    void create(const nlohmann::json& params) override {
        note("create", params);
        view()->add<Rect>(320, 480);
    }
    // The line is written before the callback runs, so scenes destroyed by the callback are
    // journaled after this "show did".
    void show(ScenePhase phase, const nlohmann::json& params) override {
        note(phase == ScenePhase::will ? "show will" : "show did", params);
        if (phase == ScenePhase::did && onDidShow) {
            onDidShow();
        }
    }
    void hide(ScenePhase phase) override {
        note(phase == ScenePhase::will ? "hide will" : "hide did", nullptr);
    }
    void destroy() override { note("destroy", nullptr); }
    std::function<void()> onDidShow;

  private:
    // Makes lines such as "scene_calendar_single create 10". The day is added only when the
    // parameters are an object holding it; the null passed by hide and destroy adds nothing.
    void note(const std::string& what, const nlohmann::json& params) {
        std::string line = sceneName() + " " + what;
        if (params.is_object() && params.contains("dayNo")) {
            line += " " + params["dayNo"].dump();
        }
        journal.push_back(line);
    }
};

struct SceneFixture : ::testing::Test {
    HeadlessHost host{displayMetricsFor(640, 1136)};
    SceneManager& scenes = host.runtime().scenes();

    SceneFixture() {
        journal.clear();
        for (const char* name :
             {"scene_home", "scene_calendar_single", "scene_calendar_single_alt"}) {
            // The factory builds a new recorder on each call. It captures the fixture, which
            // outlives the host and its scenes because the host is a member.
            scenes.registerScene(name, [this] {
                auto scene = std::make_unique<Recorder>();
                // Every screen asks for the hidden ones to go once it has appeared.
                scene->onDidShow = [this] { scenes.removeHidden(); };
                return scene;
            });
        }
    }
    SceneOptions options(const std::string& effect, double time, int dayNo = 0) {
        SceneOptions o;
        o.effect = effect;
        o.time = time;
        // Day 0 stands for no day: the parameters are left unset and the journal line ends at the
        // phase.
        if (dayNo) {
            o.params = {{"dayNo", dayNo}};
        }
        return o;
    }
};

} // namespace

TEST_F(SceneFixture, PhasesRunInOrderAroundTheTransition) {
    scenes.gotoScene("scene_home", options("fade", 250));
    EXPECT_EQ(scenes.currentSceneName(), "scene_home");
    EXPECT_TRUE(scenes.inTransition());
    host.advance(250);
    EXPECT_FALSE(scenes.inTransition());
    journal.clear();
    scenes.gotoScene("scene_calendar_single", options("slideLeft", 500, 10));
    // Creation and both "will" phases happen inside gotoScene, before any time has passed.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"scene_calendar_single create 10", "scene_home hide will",
                                        "scene_calendar_single show will 10"}));
    host.advance(250);
    // Half way: the new view comes in from the right, the old goes out to the left.
    EXPECT_NEAR(scenes.scene("scene_calendar_single")->view()->x(), 160, 1e-9);
    // At 250 of 500 ms each view has moved half of the 320 unit width, so the slide is linear at
    // this point: 320 to 160 and 0 to -160.
    EXPECT_NEAR(scenes.scene("scene_home")->view()->x(), -160, 1e-9);
    EXPECT_EQ(journal.size(), 3u);
    host.advance(250);
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "scene_calendar_single create 10", "scene_home hide will",
                           "scene_calendar_single show will 10", "scene_home hide did",
                           "scene_calendar_single show did 10", "scene_home destroy"}));
    EXPECT_EQ(scenes.aliveScenes(), (std::vector<std::string>{"scene_calendar_single"}));
    EXPECT_EQ(scenes.layer()->numChildren(), 1); // the old view is freed
}

TEST_F(SceneFixture, SlideRightAndFadeTimings) {
    scenes.gotoScene("scene_home");
    EXPECT_FALSE(scenes.inTransition()); // no effect: at once
    scenes.gotoScene("scene_calendar_single", options("slideRight", 350, 3));
    host.advance(175);
    // Sliding right brings the new view in from the left: from -320, half of 350 ms leaves it at
    // -160.
    EXPECT_NEAR(scenes.scene("scene_calendar_single")->view()->x(), -160, 1e-9);
    host.advance(175);
    EXPECT_FALSE(scenes.inTransition());
    scenes.gotoScene("scene_home", options("fade", 500));
    // A fade uses half its time for each view, here 250 ms out and then 250 ms in.
    host.advance(250); // the old one has faded out, the new one not yet in
    EXPECT_NEAR(scenes.scene("scene_calendar_single")->view()->alpha(), 0, 1e-9);
    EXPECT_NEAR(scenes.scene("scene_home")->view()->alpha(), 0, 1e-9);
    host.advance(125);
    // 375 of 500 ms is half way through the second half, hence alpha 0.5.
    EXPECT_NEAR(scenes.scene("scene_home")->view()->alpha(), 0.5, 1e-9);
    host.advance(125);
    EXPECT_FALSE(scenes.inTransition());
    EXPECT_EQ(scenes.currentSceneName(), "scene_home");
}

TEST_F(SceneFixture, AnUnknownEffectIsLoggedAndTheSceneShowsAtOnce) {
    scenes.gotoScene("scene_home");
    LogCapture log;
    scenes.gotoScene("scene_calendar_single", options("slideUp", 500, 4));
    EXPECT_FALSE(scenes.inTransition());
    EXPECT_EQ(scenes.currentSceneName(), "scene_calendar_single");
    EXPECT_EQ(scenes.scene("scene_calendar_single")->view()->x(), 0);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"ERROR: gotoScene: no transition effect "
                                        "named \"slideUp\", showing the scene at once"}));
    log.clear();
    for (const char* known : {"", "fade", "crossFade", "slideLeft", "slideRight"}) {
        // The first pass comes from the calendar; the later ones reopen scene_home while it is
        // already on screen.
        scenes.gotoScene("scene_home", options(known, 100));
        host.settle();
        EXPECT_EQ(scenes.currentSceneName(), "scene_home") << known;
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(SceneFixture, AlternatingDayScenesAndReopeningTheCurrentOne) {
    scenes.gotoScene("scene_calendar_single", options("", 0, 10));
    scenes.gotoScene("scene_calendar_single_alt", options("slideLeft", 500, 11));
    // The slide to the other scene is still running, so this request waits for it; settle() then
    // plays both.
    scenes.gotoScene("scene_calendar_single", options("slideLeft", 500, 12)); // queued
    host.settle();
    EXPECT_EQ(scenes.currentSceneName(), "scene_calendar_single");
    EXPECT_EQ(journal.back(), "scene_calendar_single_alt destroy");
    // Opening the scene on screen builds a fresh instance with the new parameters.
    journal.clear();
    scenes.gotoScene("scene_calendar_single", options("slideRight", 350, 12));
    host.settle();
    // Old and new share one name here, and the old instance is destroyed before the new one's
    // "show did". The manager drops it itself, ahead of the removeHidden() call that follows that
    // phase.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "scene_calendar_single create 12", "scene_calendar_single hide will",
                           "scene_calendar_single show will 12", "scene_calendar_single hide did",
                           "scene_calendar_single destroy", "scene_calendar_single show did 12"}));
    EXPECT_EQ(scenes.layer()->numChildren(), 1);
    scenes.removeScene("scene_calendar_single");
    // Removing the scene on screen leaves no current scene, reported as an empty name.
    EXPECT_EQ(scenes.currentSceneName(), "");
    EXPECT_EQ(scenes.layer()->numChildren(), 0);
}
