#include "app/build_settings.h"

#include "app/build_settings_data.h"
#include "platform/log.h"

namespace app {

const nlohmann::json& buildSettings() {
    static const nlohmann::json settings = [] {
        nlohmann::json parsed = nlohmann::json::parse(buildSettingsJson, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            platform::log("ERROR: buildSettings: config/lentcal.json is not a JSON object");
            return nlohmann::json::object();
        }
        return parsed;
    }();
    return settings;
}

std::string buildSetting(const std::string& pointer) {
    const nlohmann::json& all = buildSettings();
    if (pointer.empty() || pointer[0] != '/') {
        platform::log("ERROR: buildSetting: not a setting path: " + pointer);
        return {};
    }
    const nlohmann::json::json_pointer at(pointer);
    if (!all.contains(at) || !all.at(at).is_string()) {
        platform::log("ERROR: buildSetting: missing setting " + pointer);
        return {};
    }
    return all.at(at).get<std::string>();
}

} // namespace app
