// One language's translation table, read from its JSON text: each key maps to a text, or to a
// count-dependent text with up to three forms, "zero", "one" and "other".
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "i18n/FormaContagem.h"

namespace Kovani {

/// A text whose wording depends on the number passed as its first argument.
struct TextoContado {
  std::optional<std::string> zero, one, other;
  const std::optional<std::string>& forma(FormaContagem f) const;
};

using EntradaTraducao = std::variant<std::string, TextoContado>;

class TabelaTraducao {
 public:
  struct Leitura;

  /// Reads a table from the JSON text of the file `origem` (named in the error). A text that is
  /// not valid JSON, or whose shape is not an object of texts and count-dependent texts, gives
  /// an empty table and an error naming `origem`, the line and the column of the fault.
  static Leitura le(std::string_view json, std::string_view origem);

  /// The entry for `chave`, or null when the table has none.
  const EntradaTraducao* procura(std::string_view chave) const;

  std::size_t tamanho() const { return entradas_.size(); }
  /// Every key, sorted (for tools and checks).
  std::vector<std::string> chaves() const;

 private:
  struct HashTexto {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, EntradaTraducao, HashTexto, std::equal_to<>> entradas_;
};

struct TabelaTraducao::Leitura {
  TabelaTraducao tabela;
  /// Set when the text was refused: "FILE linha L, coluna C: what is wrong".
  std::optional<std::string> erro;
};

}  // namespace Kovani
