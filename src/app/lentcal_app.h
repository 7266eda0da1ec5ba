// The app as the hosts start it: start-up into a runtime, and the reset before a restart.
#pragma once

#include "platform/host.h"

#include <functional>

namespace app {

class LentcalApp : public platform::AppDelegate {
  public:
    // `onStarted` runs after start-up on each (re)start: hosts add their menu entries there.
    explicit LentcalApp(std::function<void(platform::Runtime&)> onStarted = {});
    void start(platform::Runtime& runtime) override;
    void stop() override;

  private:
    std::function<void(platform::Runtime&)> onStarted_;
};

// Fills the start-up hooks of the screens: the back key, the scene manager's scenes, the header
// and footer, and the home screen with a 250 ms fade.
void installScreenHooks();

} // namespace app
