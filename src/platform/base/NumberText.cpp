// Number text with the standard library's conversions where it has them for double.
#include "platform/base/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace astro {

namespace detail {

// Turns doubles into text and back by two routes. The strtod and printf pair serves the web build,
// and the charconv pair serves the others, falling back on printf if to_chars fails. Both readers
// accept a text only when the conversion used all of it.
std::optional<double> readDoubleByStrtod(std::string_view text) {
  // strtod takes more than std::from_chars does: blanks, '+' and hexadecimal are refused first.
  std::string_view body = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
  if (body.empty()) return std::nullopt;
  const char first = body.front();
  const bool digitOrPoint = (first >= '0' && first <= '9') || first == '.';
  // Lets "inf" and "nan" reach strtod; another word such as "nix" is refused below, because strtod
  // stops before its end.
  const bool word = first == 'i' || first == 'I' || first == 'n' || first == 'N';
  if (!digitOrPoint && !word) return std::nullopt;
  // strtod would read "0x10" as 16.
  if (body.size() > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) return std::nullopt;
  const std::string copy(text);  // strtod wants the text to end in a zero byte
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  // ERANGE may also be set for a tiny number that is still representable, so only a result of
  // infinity ("1e400") or zero ("1e-400") is refused.
  if (errno == ERANGE && (std::isinf(value) || value == 0)) return std::nullopt;
  return value;
}

std::string doubleTextByPrintf(double value) {
  char buffer[40];
  // 0.1 reads back from 15 digits and stops there; 0.1 + 0.2 needs all 17, which are enough for
  // any double. NaN equals nothing, itself included, so it has its own test.
  for (int precision = 15; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    if (precision == 17 || std::strtod(buffer, nullptr) == value || std::isnan(value)) break;
  }
  return buffer;
}

}  // namespace detail

#if defined(__EMSCRIPTEN__)

std::optional<double> readDouble(std::string_view text) {
  return detail::readDoubleByStrtod(text);
}

std::string doubleText(double value) {
  return detail::doubleTextByPrintf(value);
}

#else

std::optional<double> readDouble(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The second test refuses trailing text: "1.5abc" stops at the 'a'.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string doubleText(double value) {
  char buffer[40];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return detail::doubleTextByPrintf(value);
  return std::string(buffer, end);
}

#endif

}  // namespace astro
