// The seam between the app and its hosts: the app is a delegate both hosts start the same way.
#pragma once

namespace platform {

class Runtime;

class AppDelegate {
  public:
    virtual ~AppDelegate() = default;
    // Builds the app into the runtime (stage, scenes, menu entries). Called once.
    virtual void start(Runtime& runtime) = 0;
    // Called before the runtime goes away (close databases, save state).
    virtual void stop() {}
};

} // namespace platform
