// One value passed to the translator to fill a text's "{0}", "{1}", ... placeholders: a whole
// number, a real number, a text or a flag. Callers write the list in braces: {57} or {}.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Kovani {

class Argumento {
 public:
  using Valor = std::variant<bool, std::int64_t, double, std::string>;

  Argumento(bool flag) : valor_(flag) {}
  template <std::integral T>
  requires(!std::same_as<T, bool>) Argumento(T numero) : valor_(static_cast<std::int64_t>(numero)) {}
  template <std::floating_point T>
  Argumento(T numero) : valor_(static_cast<double>(numero)) {}
  Argumento(std::string texto) : valor_(std::move(texto)) {}
  Argumento(std::string_view texto) : valor_(std::string(texto)) {}
  /// A null pointer counts as the empty text.
  Argumento(const char* texto) : valor_(std::string(texto ? texto : "")) {}

  const Valor& valor() const { return valor_; }

  /// The text that replaces the placeholder: whole numbers in plain decimal digits, real
  /// numbers in their shortest exact form ("0.5", "2.5"), flags as "True" or "False".
  std::string texto() const;

 private:
  Valor valor_;
};

/// The argument list of one translation; empty when the text takes none.
using Argumentos = std::vector<Argumento>;

}  // namespace Kovani
