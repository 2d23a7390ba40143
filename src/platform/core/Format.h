#pragma once
// Number texts of the Indonesian culture without relying on system locales.
#include <cstdint>
#include <string>

namespace jm::platform {

// "N0" of id-ID: rounded to a whole number (halves away from zero), digits grouped
// by three with ".", a leading "-" for negatives. 1234567 -> "1.234.567".
std::string FormatN0(std::int64_t value);
std::string FormatN0(double value);
// A float first goes through the usual float-to-decimal conversion (7 significant
// digits), so 999.5f -> "1.000".
std::string FormatN0(float value);

}  // namespace jm::platform
