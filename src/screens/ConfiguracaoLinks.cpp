// Opening the screens' web addresses.
#include "screens/ConfiguracaoLinks.h"

#include "platform/engine/Engine.h"
#include "platform/services/System.h"

// Real opening must be switched off before openUrl runs; with no engine the switch stays
// untouched.
void abreEndereco(const std::string& endereco) {
  if (astro::Engine::exists() && astro::Engine::current().headless()) astro::setOpenUrlsForReal(false);
  astro::openUrl(endereco);
}
