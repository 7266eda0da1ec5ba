// Opens the window host on a small demo screen, to check the window, its menu and input by eye
// (also under Xvfb): window_demo [--shot FILE] [--after MS]
#include "platform/button.h"
#include "platform/device.h"
#include "platform/host.h"
#include "platform/runtime.h"
#include "platform/scroll_view.h"
#include "platform/shapes.h"
#include "platform/system_ui.h"
#include "platform/text.h"
#include "platform/text_field.h"
#include "platform/window_host.h"

#include <cstring>
#include <string>

using namespace platform;

namespace {

// Shows one screen with a header, a scrolling list, a text field and a button in the window host.
// main reads the options and hands DemoApp to runWindowHost; its start method registers the scene,
// goes to it with a fade, and adds the device menu and a key listener. The scene's create method
// then lays everything out from the display metrics, so the positions follow the chosen device.
class DemoScene : public Scene {
  public:
    void create(const nlohmann::json&) override {
        const DisplayMetrics& m = displayMetrics();
        Group* v = view();
        v->add<Rect>(m.cw, 75, Color{0.494, 0.161, 0.537, 1});
        auto* title = v->add<Text>("Carême 2018", "Roboto-Bold.ttf", 22, Color{1, 1, 1, 1});
        title->setAnchor(0.5, 0.5);
        title->setPosition(m.cw / 2, 37.5);
        ScrollViewOptions options;
        options.width = m.cw;
        // 135 is the 75 of the header plus 60 left at the bottom for the field and button.
        options.height = m.ch - 135;
        options.background = Color{0.96, 0.95, 0.92, 1};
        auto* scroll = v->add<ScrollView>(options);
        scroll->setPosition(0, 75);
        for (int day = 1; day <= 50; ++day) {
            auto* t = scroll->add<Text>("Jour " + std::to_string(day) + " — une page par jour",
                                        "Roboto-Medium.ttf", 14, Color{0.2, 0.2, 0.2, 1});
            // The last row starts at 10 + 24 * 49 = 1186, which gives the list something to
            // scroll.
            t->setPosition(20, 10 + 24 * (day - 1));
        }
        auto* field = v->add<TextField>(100, 30);
        field->setPosition(20, m.ch - 50);
        field->setPlaceholder("0.00");
        ButtonOptions b;
        b.label = "Donner";
        b.fillDefault = {0.592, 0.761, 0.133, 1};
        b.labelDefault = {1, 1, 1, 1};
        b.onRelease = [](const TouchEvent&) {
            showAlert("Merci", "Votre promesse est notée.", {"OK"});
        };
        auto* button = v->add<Button>(b);
        // Anchored at its right edge, the button keeps a margin of 20 whatever its width.
        button->setAnchor(1, 0.5);
        button->setPosition(m.cw - 20, m.ch - 35);
    }
};

class DemoApp : public AppDelegate {
  public:
    void start(Runtime& runtime) override {
        runtime.scenes().registerScene("demo", [] { return std::make_unique<DemoScene>(); });
        SceneOptions fade;
        fade.effect = "fade";
        fade.time = 250;
        runtime.scenes().gotoScene("demo", fade);
        // The callback holds its own copy of d, since the loop variable is gone when the entry is
        // chosen, but only a reference to runtime, which must outlive the menu.
        for (const DeviceInfo& d : deviceProfiles()) {
            const std::string name = d.profile;
            runtime.addMenuEntry({"Device", name,
                                  [&runtime, d] {
                                      setCurrentDevice(d);
                                      runtime.requestRestart(
                                          displayMetricsFor(d.pixelWidth, d.pixelHeight));
                                  },
                                  currentDevice().profile == name});
        }
        // Reacting to the "up" phase alone gives one alert per press; the listener returns true
        // for every key, not just this one.
        runtime.stage().addKeyListener([](const KeyEvent& e) {
            if (e.keyName == "back" && e.phase == "up") {
                showAlert("Back", "The back key was pressed.", {"OK"});
            }
            return true;
        });
    }
};

} // namespace

int main(int argc, char** argv) {
    WindowOptions options;
    options.title = "lentcal — window host demo";
    // Stopping one short of the end guarantees each option a value; an option given last without
    // one is ignored, as are unknown arguments.
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--shot")) {
            options.screenshotPath = argv[++i];
            // The 1500 ms delay fills in only while none is set, so --after 500 holds whether it
            // comes before or after --shot.
            if (options.screenshotAfterMs == 0) {
                options.screenshotAfterMs = 1500;
            }
        } else if (!std::strcmp(argv[i], "--after")) {
            options.screenshotAfterMs = std::atof(argv[++i]);
        }
    }
    DemoApp app;
    const DeviceInfo& d = currentDevice();
    return runWindowHost(app, displayMetricsFor(d.pixelWidth, d.pixelHeight), options);
}
