/*
 * Decodes UTF-8 one code point at a time; i must be below s.size() on entry.
 */
#include "platform/core/Utf8.h"

namespace jm::platform {

char32_t NextCodepoint(std::string_view s, std::size_t& i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  // The lead byte gives the length; 0 marks a stray continuation or invalid byte. Errors skip one
  // byte, so decoding resumes at the next.
  int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return U'\uFFFD';
  }
  // Keeps the lead byte's payload: for C3 A9, C3 & 1F is 3, then 3 << 6 | 29 gives E9.
  char32_t cp = len == 1 ? c : c & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) {
      ++i;
      return U'\uFFFD';
    }
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  i += len;
  return cp;
}

}  // namespace jm::platform
