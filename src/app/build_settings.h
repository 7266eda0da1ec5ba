// The deployment's settings fixed at build time: service addresses and account identifiers,
// read from the repository's config/lentcal.json.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace app {

const nlohmann::json& buildSettings();

// The text at a JSON pointer such as "/push/pushwooshApplicationCode"; empty (logged) when the
// setting is missing or not a text.
std::string buildSetting(const std::string& pointer);

} // namespace app
