// A stand-in web service on this machine (127.0.0.1) for the simulator and scripted sessions:
// answers every request with 200 and a small JSON body, so nothing leaves the machine.
#pragma once

#include <string>

namespace platform::http {

// Starts the stand-in if it is not running; returns its base address ("http://127.0.0.1:PORT/"),
// or empty (logged) when no port could be opened.
std::string startStandIn();
void stopStandIn();
int standInRequestCount();

} // namespace platform::http
