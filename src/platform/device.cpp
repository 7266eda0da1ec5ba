/*
 * Holds the table of device profiles and answers which device is in use. Reads and writes go
 * through currentDevice and setCurrentDevice, which pick the runtime's device when there is a
 * runtime and a process-wide one otherwise. The setters by name and by language build a whole
 * DeviceInfo and pass it to that same setter. Random identifiers and the content area for a pixel
 * size are computed here too, without touching that state.
 */
#include "platform/device.h"

#include "platform/runtime.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <cmath>

namespace platform {

namespace {

#if defined(_WIN32)
constexpr const char* desktopSystem = "Win";
#elif defined(__APPLE__)
constexpr const char* desktopSystem = "Mac OS X";
#else
constexpr const char* desktopSystem = "Linux";
#endif

// A stable identifier per profile, so scripted sessions see the same hwid on every run.
std::string identifierFor(const std::string& profile) {
    // The id depends on this prefix and the profile name alone; changing either gives the profile
    // a new deviceId.
    const QByteArray seed = QByteArray("lentcal-device:") + profile.c_str();
    return QCryptographicHash::hash(seed, QCryptographicHash::Md5).toHex().toStdString();
}

// Leaves language at the struct's default, "en", so every table entry carries it.
DeviceInfo profile(const char* name, const char* model, const char* platformName,
                   const char* version, bool simulator, int width, int height) {
    DeviceInfo d;
    d.profile = name;
    d.model = model;
    d.platformName = platformName;
    d.platformVersion = version;
    d.simulator = simulator;
    d.deviceId = identifierFor(name);
    d.pixelWidth = width;
    d.pixelHeight = height;
    return d;
}

// The process's device, for the commands that run no host and until the first runtime is made.
DeviceInfo& processDevice() {
    // Copied from the table on the first call and changed in place afterwards. The result is
    // dereferenced untested, so defaultDeviceProfile must name an entry of deviceProfiles().
    static DeviceInfo device = *deviceProfile(defaultDeviceProfile);
    return device;
}

} // namespace

const std::vector<DeviceInfo>& deviceProfiles() {
    static const std::vector<DeviceInfo> all = {
        profile("iphone-3x2", "iPhone", "iPhone OS", "11.2", false, 640, 960),
        profile("iphone-16x9", "iPhone", "iPhone OS", "11.2", false, 640, 1136),
        profile("ipad-4x3", "iPad", "iPhone OS", "11.2", false, 768, 1024),
        profile("android-16x9", "Nexus 5", "Android", "6.0.1", false, 1080, 1920),
        profile("android-5x3", "Nexus S", "Android", "4.1.2", false, 480, 800),
        profile("desktop", "Desktop", desktopSystem, "1.0", true, 640, 1136),
    };
    return all;
}

std::optional<DeviceInfo> deviceProfile(const std::string& name) {
    for (const DeviceInfo& d : deviceProfiles()) {
        if (d.profile == name) {
            return d;
        }
    }
    return std::nullopt;
}

const DeviceInfo& currentDevice() {
    // The choice is made at each call, so a reference taken before a runtime exists goes on naming
    // the process's device.
    return hasRuntime() ? runtime().device() : processDevice();
}

void setCurrentDevice(const DeviceInfo& device) {
    if (hasRuntime()) {
        runtime().setDevice(device);
    } else {
        processDevice() = device;
    }
}

bool setCurrentDevice(const std::string& profileName) {
    auto found = deviceProfile(profileName);
    if (!found) {
        return false;
    }
    // The table entry says "en"; carrying the current language over keeps a change of profile from
    // resetting it.
    found->language = currentDevice().language;
    setCurrentDevice(*found);
    return true;
}

void setInterfaceLanguage(const std::string& language) {
    DeviceInfo device = currentDevice();
    device.language = language;
    setCurrentDevice(device);
}

std::string randomIdentifier() {
    QByteArray bits(16, 0);
    // The count is in 32-bit words: 4 words fill the 16 bytes, which toHex turns into 32 digits.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bits.data()), 4);
    return bits.toHex().toStdString();
}

ContentArea contentAreaFor(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        return {};
    }
    const double ratio = double(pixelHeight) / pixelWidth;
    ContentArea area;
    // A tall 1080 x 1920 screen has ratio 1.78 and gets 320 x floor(568.9) = 320 x 568; a 768 x
    // 1024 one has ratio 1.33 and gets 360 x 480. At exactly 1.5 both floor branches run and give
    // 320 x 480.
    area.width = ratio > 1.5 ? 320 : std::floor(480 / ratio);
    area.height = ratio < 1.5 ? 480 : std::floor(320 * ratio);
    return area;
}

} // namespace platform
