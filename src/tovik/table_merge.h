// Deep merge of JSON maps.
#pragma once

#include <nlohmann/json.hpp>

namespace tovik {

// Merges `source` into `target` (maps inside both are merged recursively, everything else is
// replaced) and returns `target`. A target that is not a map becomes the source; a source that
// is not a map leaves the target as it is.
nlohmann::json& tableMerge(nlohmann::json& target, const nlohmann::json& source);

} // namespace tovik
