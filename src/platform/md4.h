// MD4 digest as lower-case hexadecimal text (names of the layout cache entries).
#pragma once

#include <string>

namespace platform {

std::string md4Hex(const std::string& bytes);

} // namespace platform
