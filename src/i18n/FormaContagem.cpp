// The count rule of the translation tables.
#include "i18n/FormaContagem.h"

#include <cmath>
#include <variant>

namespace Kovani {

std::string_view nomeDaForma(FormaContagem forma) {
  switch (forma) {
    case FormaContagem::Zero:
      return "zero";
    case FormaContagem::One:
      return "one";
    case FormaContagem::Other:
      return "other";
  }
  // Reached only by a value outside the three enumerators.
  return "other";
}

namespace {
// Compares with 1 and -1 directly; taking the absolute value would overflow for the smallest
// 64-bit number.
FormaContagem formaDoInteiro(std::int64_t n) {
  if (n == 0) return FormaContagem::Zero;
  if (n == 1 || n == -1) return FormaContagem::One;
  return FormaContagem::Other;
}

// The rounded value picks the branch and the original decides whether it was exact: -0.3 rounds to
// 0 but is not 0, so it gives Other, and 1.2 rounds to 1 and also gives Other. Negative zero
// equals 0 and gives Zero; NaN fails each comparison and gives Other.
FormaContagem formaDoReal(double x) {
  // std::nearbyint rounds in the default mode, to nearest with ties to even.
  const double arredondado = std::fabs(std::nearbyint(x));
  if (arredondado == 0.0) return x == 0.0 ? FormaContagem::Zero : FormaContagem::Other;
  if (arredondado == 1.0) return (x == 1.0 || x == -1.0) ? FormaContagem::One : FormaContagem::Other;
  return FormaContagem::Other;
}
}  // namespace

FormaContagem escolheForma(const Argumentos& argumentos) {
  // Must precede front(), which is undefined on an empty vector.
  if (argumentos.empty()) return FormaContagem::Zero;
  const auto& primeiro = argumentos.front().valor();
  if (const auto* flag = std::get_if<bool>(&primeiro)) return formaDoInteiro(*flag ? 1 : 0);
  if (const auto* inteiro = std::get_if<std::int64_t>(&primeiro)) return formaDoInteiro(*inteiro);
  if (const auto* real = std::get_if<double>(&primeiro)) return formaDoReal(*real);
  // Only a text is left at this point.
  return FormaContagem::Zero;
}

}  // namespace Kovani
