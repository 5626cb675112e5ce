// Storing the on-screen controls' settings.
#include "screens/ajustesDosControles.h"

#include <algorithm>
#include <string>

#include "common/chavesDosAjustes.h"
#include "platform/services/Settings.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "widgets/controlesNaTela.h"

namespace {
astro::Settings& ajustes() {
  return astro::Settings::instance();
}
std::string percentual(int valor) {
  return std::to_string(valor) + "%";
}
}  // namespace

void ajustesDosControles::preenche() {
  // Without notifying: only the player's own change stores a choice, so "no choice yet" (shown on
  // touch screens) survives opening the panel.
  if (toControles) toControles->setIsOnWithoutNotify(telas::controlesLigados());
  if (tValorTamanho) tValorTamanho->setText(percentual(telas::tamanhoDosControles()));
  if (tValorOpacidade) tValorOpacidade->setText(percentual(telas::opacidadeDosControles()));
}

void ajustesDosControles::toggleControles(bool ligado) {
  ajustes().setInt(chaves::kControlesTela, ligado ? 1 : 0);
}

void ajustesDosControles::mudaTamanho(int passos) {
  const int novo = std::clamp(telas::tamanhoDosControles() + passos * telas::kPassoDoTamanho, telas::kTamanhoMinimo,
                              telas::kTamanhoMaximo);
  ajustes().setInt(chaves::kControlesTamanho, novo);
  preenche();
}

void ajustesDosControles::mudaOpacidade(int passos) {
  const int novo = std::clamp(telas::opacidadeDosControles() + passos * telas::kPassoDaOpacidade,
                              telas::kOpacidadeMinima, telas::kOpacidadeMaxima);
  ajustes().setInt(chaves::kControlesOpacidade, novo);
  preenche();
}
