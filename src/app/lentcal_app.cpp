#include "app/lentcal_app.h"

#include "app/global.h"
#include "app/hud.h"
#include "app/navigation.h"
#include "app/notifications.h"
#include "app/push_start_up.h"
#include "app/pushwoosh.h"
#include "platform/runtime.h"

namespace app {

LentcalApp::LentcalApp(std::function<void(platform::Runtime&)> onStarted)
    : onStarted_(std::move(onStarted)) {}

void installScreenHooks() {
    StartUpHooks& hooks = startUpHooks();
    hooks.backKey = installBackKey;
    hooks.screenModules = [] { registerAppScenes(platform::scenes()); };
    hooks.buildHUD = buildHUD;
    hooks.openHome = [] { openScene(sceneHome, "fade", 250); };
    installPushStartUp(hooks);
}

void LentcalApp::start(platform::Runtime& runtime) {
    installScreenHooks();
    startUp();
    if (onStarted_) {
        onStarted_(runtime);
    }
}

void LentcalApp::stop() {
    // The runtime and its display go away next; a restart builds everything anew.
    resetHUD();
    backHistory().clear();
    // The next start registers with the push service again, at the same address.
    notifications::reset();
    pushwoosh::stopForRestart();
}

} // namespace app
