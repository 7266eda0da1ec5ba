// The entry point of the window host's library (window_module.h).
#include "platform/application.h"
#include "platform/window_module.h"

extern "C" __attribute__((visibility("default"))) const platform::WindowModule*
lentcalWindowModule() {
    static const platform::WindowModule module{&platform::useWidgetApplication,
                                               &platform::runWindowHost};
    return &module;
}
