// The system's font configuration (every configuration file and the font caches) takes a while
// to read: it is read on another thread while the application is made and the app starts, and
// waited for when the first font is resolved. The configuration is the one Qt would read itself.
#pragma once

namespace platform::qt {

// Starts reading the configuration, once per process, unless it is read already.
void readFontConfigurationAhead();
// Returns once the configuration started ahead is read (at once when none was started).
void awaitFontConfiguration();

} // namespace platform::qt
