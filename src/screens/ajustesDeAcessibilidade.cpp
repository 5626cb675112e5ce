// Storing and applying the accessibility switches.
#include "screens/ajustesDeAcessibilidade.h"

#include <utility>

#include "common/acessibilidade.h"
#include "platform/ui/Toggle.h"

namespace {
// Ties each switch to its stored setting in both directions. A change writes 1 or 0 first and then
// calls acessibilidade::aplica, while onEnable copies the stored values back; a switch that is not
// set is skipped.
void liga(astro::Toggle* interruptor, const char* chave) {
  if (!interruptor) return;
  interruptor->addHandler([chave](bool ligado) {
    astro::Settings::instance().setInt(chave, ligado ? 1 : 0);
    acessibilidade::aplica();
  });
}
}  // namespace

void ajustesDeAcessibilidade::start() {
  liga(toMenosFlashes, chaves::kMenosFlashes);
  liga(toMenosTremor, chaves::kMenosTremor);
  liga(toTextoGrande, chaves::kTextoGrande);
}

void ajustesDeAcessibilidade::onEnable() {
  for (auto [interruptor, chave] :
       {std::pair{toMenosFlashes, chaves::kMenosFlashes}, std::pair{toMenosTremor, chaves::kMenosTremor},
        std::pair{toTextoGrande, chaves::kTextoGrande}}) {
    // Notifying here would run the handlers from start and store the value again.
    if (interruptor) interruptor->setIsOnWithoutNotify(acessibilidade::ligado(chave));
  }
}
