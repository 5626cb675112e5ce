// Reading progress for the screens.
#include "screens/detail/progressoDasTelas.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "progress/SaveLoad.h"

namespace telas {

// Turns a missing or unreadable progress file into an empty list, so callers use the result
// without a null check, and turns star counts into a whole percentage.
std::shared_ptr<const ListaProgresso> leProgresso() {
  try {
    if (auto lista = SaveLoad::Load()) return lista;
  } catch (const ErroProgresso& e) {
    astro::log::error(std::string("ERRO LOAD PROGRESSO ") + e.what());
  }
  return std::make_shared<ListaProgresso>();
}

int percentualEstrelas(std::int64_t pegas, std::int64_t total) {
  if (total <= 0 || pegas <= 0) return 0;
  // 2 of 3 gives 66; 5 of 3 gives 166, cut to 100 below.
  const float percentual = std::floor(static_cast<float>(pegas) / static_cast<float>(total) * 100.0f);
  if (!(percentual < 100.0f)) return 100;
  return static_cast<int>(percentual);
}

}  // namespace telas
