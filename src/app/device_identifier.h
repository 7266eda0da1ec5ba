// The installation's own identifier on the push service: made once at random and kept in the
// documents folder beside the saved data, so that no two installations share a record.
#pragma once

#include <string>

namespace app {

constexpr const char* deviceIdFileName = "device-id.txt";

// The identifier kept in the documents folder (32 hexadecimal digits). When there is none, or
// the file holds anything else (logged), a new random one is made and kept; when it cannot be
// kept (logged), the new one serves until the process ends.
std::string deviceIdentifier();

} // namespace app
