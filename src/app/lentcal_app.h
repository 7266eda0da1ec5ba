// The app as the hosts start it: start-up into a runtime, and the reset before a restart.
#pragma once

#include "app/pushwoosh.h"
#include "platform/host.h"

#include <functional>
#include <memory>

namespace app {

class AppContext;

// Each start makes a fresh AppContext, the app's whole state, kept until the next start.
class LentcalApp : public platform::AppDelegate {
  public:
    // `onStarted` runs after start-up on each (re)start, with the start's runtime and context:
    // hosts add their menu entries there.
    explicit LentcalApp(std::function<void(platform::Runtime&, AppContext&)> onStarted = {});
    ~LentcalApp() override;
    void start(platform::Runtime& runtime) override;
    void stop() override;

    // The state of the current (or last) start; null before the first.
    AppContext* context() const { return context_.get(); }

    // The push service's address and token for every start (set before the first).
    pushwoosh::Service& pushService() { return pushService_; }

  private:
    std::function<void(platform::Runtime&, AppContext&)> onStarted_;
    pushwoosh::Service pushService_;
    std::unique_ptr<AppContext> context_;
};

// Fills the start-up hooks of `app`'s screens: the back key, the scene manager's scenes, the
// header and footer, and the home screen with a 250 ms fade.
void installScreenHooks(AppContext& app);

} // namespace app
