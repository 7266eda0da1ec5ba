// Libraries of our own beside the executable, loaded when first needed (the window host, the
// network code), so that start-up does not load what they link.
#pragma once

#include <string>

namespace platform {

// The entry point `entry` of the library `fileName` beside the running executable, else in its
// installed folder (only the library built with it is loaded), every symbol bound now; null with
// `error` ("cannot load WHAT PATH: why") when it is missing or does not fit.
void* moduleEntry(const std::string& fileName, const char* entry, const std::string& what,
                  std::string& error);

} // namespace platform
