// Line and column of a place in a JSON text, for error messages about translation tables.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kovani::detail {

struct LinhaColuna {
  std::size_t linha;   ///< from 1
  std::size_t coluna;  ///< from 1, in characters (an accented letter counts once)
};

/// Line and column of the byte at `deslocamento` (0-based; the end of the text is allowed).
LinhaColuna linhaColuna(std::string_view texto, std::size_t deslocamento);

/// Byte offset where the value reached through `caminho` begins in a valid JSON text: the
/// top-level value for an empty path, else the value of member caminho[0] of the top-level
/// object, then of member caminho[1] inside it, and so on. A repeated name finds its last
/// occurrence, the one a parser keeps. Nothing when the path does not exist.
std::optional<std::size_t> inicioDoValor(std::string_view texto, const std::vector<std::string>& caminho);

}  // namespace Kovani::detail
