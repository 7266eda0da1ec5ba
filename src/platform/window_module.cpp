/*
 * Gets the window library's table of functions through its exported entry point and keeps it for
 * later calls; a failed load is not kept, so the next call tries again.
 */
#include "platform/window_module.h"

#include "platform/module_loader.h"

namespace platform {

const WindowModule* windowModule(std::string& error) {
    static const WindowModule* loaded = nullptr;
    if (loaded) {
        return loaded;
    }
    using Entry = const WindowModule* (*)();
    const auto entry = reinterpret_cast<Entry>(
        moduleEntry(LENTCAL_WINDOW_MODULE, "lentcalWindowModule", "the window host", error));
    if (!entry) {
        return nullptr;
    }
    loaded = entry();
    return loaded;
}

} // namespace platform
