// Finds the translation keys written literally in the game's sources, in the two shapes the
// translator documents: translate("KEY" ... and chave("KEY").
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Kovani::teste {

struct ChaveNoCodigo {
  std::string chave;
  std::string arquivo;
  int linha;
};

/// Keys in one source text; comments and other string literals are skipped.
std::vector<ChaveNoCodigo> chavesNoTexto(std::string_view codigo, const std::string& arquivo);

/// Keys in every .h and .cpp file under `pasta`.
std::vector<ChaveNoCodigo> chavesNoCodigo(const std::filesystem::path& pasta);

}  // namespace Kovani::teste
