// A stand-in web service on this machine (127.0.0.1) for the simulator and scripted sessions:
// answers every request with 200 and a small JSON body, so nothing leaves the machine; told to
// refuse, it answers 503 with an HTML page as a service that is down does.
#pragma once

#include <string>

namespace platform::http {

// Starts the stand-in if it is not running; returns its base address ("http://127.0.0.1:PORT/"),
// or empty (logged) when no port could be opened.
std::string startStandIn();
// Lets the running stand-in answer now (loading the network library): the first request sent
// and a host's first frame do it.
void serveStandInNow();
void stopStandIn();
int standInRequestCount();
// The running stand-in's base address; empty when it is not running.
std::string standInAddress();
void setStandInRefusing(bool refusing);

} // namespace platform::http
