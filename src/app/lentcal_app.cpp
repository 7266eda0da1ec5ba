#include "app/lentcal_app.h"

#include "app/app_context.h"
#include "app/global.h"
#include "app/hud.h"
#include "app/navigation.h"
#include "app/notifications.h"
#include "app/push_start_up.h"
#include "app/reminders.h"
#include "platform/runtime.h"

namespace app {

LentcalApp::LentcalApp(std::function<void(platform::Runtime&, AppContext&)> onStarted)
    : onStarted_(std::move(onStarted)) {}

LentcalApp::~LentcalApp() = default;

void installScreenHooks(AppContext& app) {
    StartUpHooks& hooks = app.startUpHooks;
    hooks.backKey = [&app] { installBackKey(app); };
    hooks.screenModules = [&app] { registerAppScenes(app.runtime->scenes(), app); };
    hooks.buildHUD = [&app] { buildHUD(app); };
    hooks.reminders = [&app] { installReminders(app); };
    hooks.openHome = [&app] { openScene(app, sceneHome, "fade", 250); };
    installPushStartUp(app);
}

void LentcalApp::start(platform::Runtime& runtime) {
    context_ = std::make_unique<AppContext>();
    context_->pushService = pushService_;
    context_->runtime = &runtime;
    installScreenHooks(*context_);
    startUp(*context_);
    if (onStarted_) {
        onStarted_(runtime, *context_);
    }
}

void LentcalApp::stop() {
    // The runtime and its display go away next, the screens' handlers seeing no HUD as they go;
    // a restart builds everything anew in a fresh context.
    if (context_) {
        context_->hud.reset();
        context_->backHistory.clear();
        context_->notificationRouting.clear();
        // The next start registers with the push service again, at the address of the session.
        context_->pushClient.stop();
    }
}

} // namespace app
