// libFuzzer target for translation tables: any text is read into a table or refused with a
// message naming the file, and every key of a table read translates without a fault.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "i18n/TabelaTraducao.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto leitura = Kovani::TabelaTraducao::le(text, "Locales/fuzz.json");
  if (leitura.erro) {
    if (leitura.erro->rfind("Locales/fuzz.json", 0) != 0) std::abort();
    if (!leitura.tabela.chaves().empty()) std::abort();
    return 0;
  }
  for (const std::string& chave : leitura.tabela.chaves()) {
    if (!leitura.tabela.procura(chave)) std::abort();
  }
  return 0;
}
