// Device information (model, platform, language, pixel size) and the content area it gives.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DeviceInfo {
    std::string profile;         // profile name, e.g. "android-16x9"
    std::string model;           // "iPhone", "iPad", "Nexus 5"...
    std::string platformName;    // "iPhone OS", "Android", or the desktop's own name
    std::string platformVersion; // "11.2", "8.1.0"...
    bool simulator = false;      // runs in a desktop simulator
    std::string deviceId;        // stable per profile
    std::string language = "en"; // the device's interface language, not the app's
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// The profiles the hosts offer: iphone-3x2, iphone-16x9, ipad-4x3, android-16x9 (default),
// android-5x3, and "desktop" (the simulator reporting the desktop system).
const std::vector<DeviceInfo>& deviceProfiles();
std::optional<DeviceInfo> deviceProfile(const std::string& name);
constexpr const char* defaultDeviceProfile = "android-16x9";

// The device in use: the running runtime's (Runtime::device()), or, while no runtime runs, the
// process's (what a command sets before it makes a host). The setters change that same one.
const DeviceInfo& currentDevice();
void setCurrentDevice(const DeviceInfo& device);
bool setCurrentDevice(const std::string& profileName); // false (and unchanged) when unknown
void setInterfaceLanguage(const std::string& language);

// 128 bits from the system's source of randomness, as 32 lower-case hexadecimal digits.
std::string randomIdentifier();

// The content area laid out for a screen, in content units.
struct ContentArea {
    double width = 320;
    double height = 480;
};
// 320 wide when height / width > 1.5, else floor(480 / ratio); 480 high when the ratio is
// below 1.5, else floor(320 * ratio).
ContentArea contentAreaFor(int pixelWidth, int pixelHeight);

} // namespace platform
