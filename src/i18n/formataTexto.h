// Fills the "{0}", "{1}", ... placeholders of a translated text with the arguments' texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "i18n/Argumento.h"

namespace Kovani {

struct TextoFormatado {
  std::string texto;
  /// What could not be filled, one entry per fault, for the log; empty when all went well.
  std::vector<std::string> problemas;
};

/// "{n}" becomes the text of argument n, "{{" and "}}" become "{" and "}". Never fails: a
/// placeholder beyond the arguments, a brace without its pair or anything else between braces
/// stays in the text as it stands and is listed in `problemas`.
TextoFormatado formataTexto(std::string_view texto, const Argumentos& argumentos);

}  // namespace Kovani
