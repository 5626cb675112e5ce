// Which form of a count-dependent text ("zero", "one" or "other") the first argument asks for.
#pragma once

#include <string_view>

#include "i18n/Argumento.h"

namespace Kovani {

enum class FormaContagem { Zero, One, Other };

/// The member name of the form in a translation table: "zero", "one" or "other".
std::string_view nomeDaForma(FormaContagem forma);

/// No arguments, or a first argument that is a text: "zero". A flag counts as 1 or 0. A number
/// is rounded to the nearest whole number (ties to even) and taken without its sign: 0 gives
/// "zero" only when the value is exactly 0, 1 gives "one" only when it is exactly 1 or -1, and
/// everything else gives "other" (so 0.4, 0.5, 1.5 and 2 all give "other").
FormaContagem escolheForma(const Argumentos& argumentos);

}  // namespace Kovani
