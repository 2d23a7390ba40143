#pragma once
#include <cstdint>
#include <string_view>

namespace jm::platform {

// Decodes the code point at text[i] and advances i; malformed bytes give U+FFFD.
char32_t NextCodepoint(std::string_view text, std::size_t& i);

}  // namespace jm::platform
