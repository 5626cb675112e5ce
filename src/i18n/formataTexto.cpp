// Placeholder filling for translated texts, forgiving of a translator's typos.
#include "i18n/formataTexto.h"

#include <cctype>
#include <optional>

namespace Kovani {

namespace {
// Nine digits reach at most 999999999, which fits even a 32-bit size_t, so the sum in leMarcador
// cannot wrap round to a small index that happens to exist.
constexpr std::size_t kMaxDigitosIndice = 9;

// The cast matters because isdigit is undefined for negative values, which the bytes of accented
// letters become where char is signed.
bool digito(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

/// The placeholder "{digits}" starting at `inicio` (a '{'): its index and its length.
struct Marcador {
  std::size_t indice;
  std::size_t comprimento;
};

// For "{12}" at offset 0, i stops at 3, digitos is 2, and the result is index 12 with length 4.
// "{}", "{a}" and an unclosed "{1" give nothing.
std::optional<Marcador> leMarcador(std::string_view texto, std::size_t inicio) {
  std::size_t i = inicio + 1;
  while (i < texto.size() && digito(texto[i])) ++i;
  const std::size_t digitos = i - inicio - 1;
  if (digitos == 0 || i >= texto.size() || texto[i] != '}') return std::nullopt;
  std::size_t indice = 0;
  if (digitos > kMaxDigitosIndice) {
    indice = static_cast<std::size_t>(-1);  // no argument list is that long
  } else {
    for (std::size_t d = inicio + 1; d < i; ++d) indice = indice * 10 + static_cast<std::size_t>(texto[d] - '0');
  }
  return Marcador{indice, i - inicio + 1};
}
}  // namespace

TextoFormatado formataTexto(std::string_view texto, const Argumentos& argumentos) {
  TextoFormatado resultado;
  resultado.texto.reserve(texto.size() + 16);
  std::size_t i = 0;
  while (i < texto.size()) {
    const char c = texto[i];
    const bool dobrada = i + 1 < texto.size() && texto[i + 1] == c;
    // Doubled braces are tested before placeholders, so "{{0}}" comes out as the literal "{0}" and
    // takes no argument.
    if ((c == '{' || c == '}') && dobrada) {
      resultado.texto += c;
      i += 2;
      continue;
    }
    if (c == '}') {
      resultado.problemas.push_back("'}' sem '{' na posição " + std::to_string(i));
      resultado.texto += c;
      ++i;
      continue;
    }
    if (c != '{') {
      resultado.texto += c;
      ++i;
      continue;
    }
    const auto marcador = leMarcador(texto, i);
    if (!marcador) {
      resultado.problemas.push_back("'{' sem marcador válido na posição " + std::to_string(i));
      resultado.texto += c;
      // Only the brace is consumed, so "{a}" is reported twice, once for each brace.
      ++i;
      continue;
    }
    const std::string_view original = texto.substr(i, marcador->comprimento);
    if (marcador->indice < argumentos.size()) {
      // The argument's text goes straight to the output and is not scanned again, so braces inside
      // it stay.
      resultado.texto += argumentos[marcador->indice].texto();
    } else {
      resultado.problemas.push_back("marcador " + std::string(original) + " sem argumento");
      resultado.texto += original;
    }
    i += marcador->comprimento;
  }
  return resultado;
}

}  // namespace Kovani
