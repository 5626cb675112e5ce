// Storing the controls' settings: the on-screen controls and the keyboard keys.
#include "screens/ajustesDosControles.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "common/chavesDosAjustes.h"
#include "i18n/I18n.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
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
// The labels of the actions, in the order of astro::Action.
constexpr std::array<const char*, astro::KeyBindings::kActions> kRotulosDasAcoes{
    Kovani::chave("TECLA ESQUERDA"), Kovani::chave("TECLA DIREITA"), Kovani::chave("TECLA PULO"),
    Kovani::chave("TECLA TIRO"), Kovani::chave("TECLA PAUSA")};
std::string traduz(const char* chave, const Kovani::Argumentos& argumentos = {}) {
  return Kovani::I18n::instance().translate(chave, argumentos);
}
}  // namespace

astro::KeyBindings ajustesDosControles::teclasGuardadas() {
  // The settings' rules already put the defaults in place of a stored value that is broken.
  const nlohmann::json guardado = ajustes().getValue(chaves::kTeclas);
  std::string problema;
  if (auto teclas = astro::KeyBindings::fromJson(guardado, problema)) return *teclas;
  return astro::KeyBindings::defaults();
}

void ajustesDosControles::aplicaTeclasGuardadas(astro::Input& entrada) {
  entrada.setKeyBindings(teclasGuardadas());
}

void ajustesDosControles::onEnable() {
  esperando_ = -1;
  if (tAvisoTeclas) tAvisoTeclas->setText("");
  preenche();
}

void ajustesDosControles::preenche() {
  // Without notifying: only the player's own change stores a choice, so "no choice yet" (shown on
  // touch screens) survives opening the panel.
  if (toControles) toControles->setIsOnWithoutNotify(telas::controlesLigados());
  if (tValorTamanho) tValorTamanho->setText(percentual(telas::tamanhoDosControles()));
  if (tValorOpacidade) tValorOpacidade->setText(percentual(telas::opacidadeDosControles()));
  const astro::KeyBindings teclas = teclasGuardadas();
  for (int a = 0; a < astro::KeyBindings::kActions; ++a) {
    if (!tTeclas[a]) continue;
    tTeclas[a]->setText(a == esperando_ ? traduz(Kovani::chave("PRESSIONE UMA TECLA"))
                                        : teclas.describe(static_cast<astro::Action>(a)));
  }
}

void ajustesDosControles::mudaTecla(astro::Action acao) {
  // Return on the row that waits is a key like any other.
  if (esperando_ == static_cast<int>(acao)) return;
  esperando_ = static_cast<int>(acao);
  // The key or button that chose this row is not the answer: only a key pressed from now on is.
  engine().input().forgetLastDeviceKey();
  if (tAvisoTeclas) tAvisoTeclas->setText("");
  preenche();
}

void ajustesDosControles::restauraTeclas() {
  esperando_ = -1;
  ajustes().deleteKey(chaves::kTeclas);
  aplicaTeclasGuardadas(engine().input());
  if (tAvisoTeclas) tAvisoTeclas->setText("");
  preenche();
}

bool ajustesDosControles::usaEscape() const {
  return esperando_ >= 0 || fimDaEspera_ == engine().time().frameCount + 1;
}

void ajustesDosControles::terminaEspera() {
  esperando_ = -1;
  fimDaEspera_ = engine().time().frameCount + 1;
  preenche();
}

void ajustesDosControles::update() {
  if (esperando_ < 0) return;
  astro::Input& entrada = engine().input();
  const int tecla = entrada.lastDeviceKey();
  if (tecla < 0) return;
  entrada.forgetLastDeviceKey();
  if (tecla == SDL_SCANCODE_ESCAPE || tecla == SDL_SCANCODE_AC_BACK) {
    terminaEspera();  // given up: the keys stay as they were
    return;
  }
  if (!*SDL_GetScancodeName(static_cast<SDL_Scancode>(tecla))) return;  // a key SDL cannot name: wait on
  const auto acao = static_cast<astro::Action>(esperando_);
  astro::KeyBindings teclas = teclasGuardadas();
  std::string problema;
  if (!teclas.bind(acao, tecla, problema)) {
    const std::string nome = SDL_GetScancodeName(static_cast<SDL_Scancode>(tecla));
    if (tAvisoTeclas) {
      if (auto outra = teclas.actionOf(tecla)) {
        tAvisoTeclas->setText(
            traduz(Kovani::chave("TECLA EM USO{0}{1}"), {nome, traduz(kRotulosDasAcoes[static_cast<int>(*outra)])}));
      } else {
        tAvisoTeclas->setText(traduz(Kovani::chave("TECLA RESERVADA{0}"), {nome}));
      }
    }
    terminaEspera();
    return;
  }
  ajustes().setValue(chaves::kTeclas, teclas.toJson());
  aplicaTeclasGuardadas(entrada);
  if (tAvisoTeclas) tAvisoTeclas->setText("");
  terminaEspera();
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
