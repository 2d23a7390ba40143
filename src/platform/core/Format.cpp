/*
 * Groups digits in the int64 overload; the double overload rounds and the float overload shortens,
 * each handing its result on.
 */
#include "platform/core/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace jm::platform {

std::string FormatN0(std::int64_t value) {
  const bool negative = value < 0;
  // Unsigned magnitude so that the smallest int64 does not overflow.
  std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(mag);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (negative) out += '-';
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes where a multiple of three digits remains: in 1234567 before i = 1 (six
    // left) and i = 4 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return out;
}

std::string FormatN0(double value) {
  if (!std::isfinite(value)) return "0";
  const double r = std::round(value);  // halves away from zero
  // Cut off just below 2^63 (about 9.22e18), since casting a double outside int64's range is
  // undefined.
  if (r >= 9.2e18) return FormatN0(std::numeric_limits<std::int64_t>::max());
  if (r <= -9.2e18) return FormatN0(std::numeric_limits<std::int64_t>::min());
  return FormatN0(static_cast<std::int64_t>(r));
}

std::string FormatN0(float value) {
  char buf[64];
  // 16777216f becomes 1.677722e+07 here and ends as "16.777.220".
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  return FormatN0(std::strtod(buf, nullptr));
}

}  // namespace jm::platform
