// libFuzzer target for the progress file reader: any input is either refused with a message that
// names the file and an offset, or read into a list that writes and reads back to the same
// records. Anything else (a crash, another exception, a sanitizer report) is a fault.
// Built and run by tools/ci.d/progress.sh (kept as .cc, out of the unit-test binary).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "progress/ErroProgresso.h"
#include "progress/ProgressoEscritor.h"
#include "progress/ProgressoLeitor.h"

namespace {

bool mesmosRegistros(const ListaProgresso& a, const ListaProgresso& b) {
  if (a.size() != b.size() || a.capacidade() != b.capacidade() || a.versao() != b.versao()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!(*a[i] == *b[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string nome = "fuzz.gd";
  try {
    const auto lista = decodificaProgresso({data, size}, nome);
    const auto relida = decodificaProgresso(codificaProgresso(*lista), nome);
    if (!mesmosRegistros(*lista, *relida)) std::abort();
  } catch (const ErroProgresso& e) {
    if (std::strncmp(e.what(), "fuzz.gd: offset ", 16) != 0) std::abort();
  }
  return 0;
}
