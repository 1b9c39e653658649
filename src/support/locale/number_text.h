// Numbers as the user types them: shIsValidReal and shNormalizeReal for any run of characters.
#pragma once

#include <zentable/locale.h>

#include <string>
#include <string_view>

namespace support {

bool isValidReal(std::string_view text);
std::string normalizeReal(std::string_view text);

}  // namespace support
