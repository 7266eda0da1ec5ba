/*
 * Defines AppContext's constructor and destructor where unique_ptr can see HUD whole.
 */
#include "app/app_context.h"

#include "app/hud.h"

namespace app {

AppContext::AppContext() = default;

AppContext::~AppContext() = default;

} // namespace app
