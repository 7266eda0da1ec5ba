#include "app/app_context.h"

#include "app/hud.h"
#include "platform/runtime.h"

namespace app {

AppContext::AppContext() = default;

AppContext::~AppContext() = default;

double AppContext::wallClock() const {
    return runtime ? runtime->wallClock() : platform::systemNow();
}

} // namespace app
