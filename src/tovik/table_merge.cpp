/*
 * Folds one JSON map into another in place, calling itself where both sides hold a map under the
 * same key; {"a":{"x":1}} with {"a":{"y":2}} gives {"a":{"x":1,"y":2}}.
 */
#include "tovik/table_merge.h"

namespace tovik {

nlohmann::json& tableMerge(nlohmann::json& target, const nlohmann::json& source) {
    if (!target.is_object()) {
        target = source;
        return target;
    }
    if (!source.is_object()) {
        return target;
    }
    for (const auto& [key, value] : source.items()) {
        auto it = target.find(key);
        if (value.is_object() && it != target.end() && it->is_object()) {
            tableMerge(*it, value);
            continue;
        }
        target[key] = value;
    }
    return target;
}

} // namespace tovik
