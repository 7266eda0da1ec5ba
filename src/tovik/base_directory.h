// The three file-system roots (resources, documents, caches) every file name is resolved under.
#pragma once

#include <optional>
#include <string>

namespace tovik {

enum class BaseDirectory { resources, documents, caches };

// Settings of the process; tests point them at temporary directories.
void setBaseDirectory(BaseDirectory root, const std::string& path);
std::string baseDirectory(BaseDirectory root);

// The full path of `name` under `root`, or nothing when the root has no folder.
std::optional<std::string> pathForFile(const std::string& name, BaseDirectory root);

} // namespace tovik
