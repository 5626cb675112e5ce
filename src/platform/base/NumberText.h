// Decimal numbers read from and written as text, the same on every build: the web build's
// library (libc++ 13) has no std::from_chars / std::to_chars for double, so it reads with strtod
// and writes the shortest of %.15g to %.17g that reads back as the same number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace astro {

/// The whole text as a double, as std::from_chars reads one: an optional '-', digits with an
/// optional point and exponent, or "inf"/"nan"; no blanks, no '+', no hexadecimal. Nothing for
/// any other text or a number out of range.
std::optional<double> readDouble(std::string_view text);
/// The shortest text that readDouble gives back as the same number ("0.1", "1e+20", "-3").
std::string doubleText(double value);

namespace detail {
// The forms the web build uses, here for every build so the tests compare them with the others.
std::optional<double> readDoubleByStrtod(std::string_view text);
std::string doubleTextByPrintf(double value);
}  // namespace detail

}  // namespace astro
