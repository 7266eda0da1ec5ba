#include "app/app_context.h"

#include "app/hud.h"

#include <algorithm>
#include <cassert>

namespace app {

namespace {

std::vector<AppContext*>& contexts() {
    static std::vector<AppContext*> alive;
    return alive;
}

} // namespace

AppContext::AppContext() {
    contexts().push_back(this);
}

AppContext::~AppContext() {
    auto& alive = contexts();
    alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
}

AppContext& appContext() {
    assert(!contexts().empty() && "no app context: the app is not started");
    return *contexts().back();
}

bool hasAppContext() {
    return !contexts().empty();
}

} // namespace app
