#pragma once
// Text from outside (file contents, names in input files) made safe for a log
// line: control bytes and bytes that are not valid UTF-8 become \xNN, a
// backslash becomes \\, so what is printed is exactly what was read.
#include <string>
#include <string_view>

namespace jm::platform {

std::string Printable(std::string_view text);

}  // namespace jm::platform
