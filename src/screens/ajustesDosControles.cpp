// Storing the controls' settings: the on-screen controls, the keyboard keys and the pad buttons.
#include "screens/ajustesDosControles.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "common/chavesDosAjustes.h"
#include "common/controlesDoJogo.h"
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
// The labels of the actions, in the order of the controls table (common/controlesDoJogo.h).
constexpr std::array<const char*, controles::kAcoes> kRotulosDasAcoes{
    Kovani::chave("TECLA ESQUERDA"), Kovani::chave("TECLA DIREITA"), Kovani::chave("TECLA PULO"),
    Kovani::chave("TECLA TIRO"), Kovani::chave("TECLA PAUSA")};
std::string traduz(const char* chave, const Kovani::Argumentos& argumentos = {}) {
  return Kovani::I18n::instance().translate(chave, argumentos);
}
}  // namespace

astro::KeyBindings ajustesDosControles::teclasGuardadas() {
  // The settings' rules already put the defaults in place of a stored value that is broken.
  std::string problema;
  auto teclas = astro::KeyBindings::fromJson(controles::tabela(), ajustes().getValue(chaves::kTeclas), problema);
  astro::KeyBindings guardadas = teclas ? *teclas : astro::KeyBindings(controles::tabela());
  if (ajustes().hasKey(chaves::kBotoes)) guardadas.buttonsFromJson(ajustes().getValue(chaves::kBotoes), problema);
  return guardadas;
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
  for (int a = 0; a < controles::kAcoes; ++a) {
    const auto acao = static_cast<astro::Action>(a);
    const bool espera = a == esperando_;
    if (tTeclas[a]) {
      tTeclas[a]->setText(espera && !esperaBotao_ ? traduz(Kovani::chave("PRESSIONE UMA TECLA"))
                                                  : teclas.describe(acao));
    }
    if (tBotoes[a]) {
      tBotoes[a]->setText(espera && esperaBotao_ ? traduz(Kovani::chave("PRESSIONE UM BOTAO"))
                                                 : teclas.describeButtons(acao));
    }
  }
}

void ajustesDosControles::mudaTecla(astro::Action acao) {
  // Return on the row that waits is a key like any other.
  if (esperando_ == static_cast<int>(acao) && !esperaBotao_) return;
  esperando_ = static_cast<int>(acao);
  esperaBotao_ = false;
  // The key or button that chose this row is not the answer: only one pressed from now on is.
  engine().input().forgetLastDeviceKey();
  engine().input().forgetLastPadButton();
  if (tAvisoTeclas) tAvisoTeclas->setText("");
  preenche();
}

void ajustesDosControles::mudaBotao(astro::Action acao) {
  // A on the button that waits is a button like any other.
  if (esperando_ == static_cast<int>(acao) && esperaBotao_) return;
  esperando_ = static_cast<int>(acao);
  esperaBotao_ = true;
  engine().input().forgetLastDeviceKey();
  engine().input().forgetLastPadButton();
  if (tAvisoTeclas) tAvisoTeclas->setText("");
  preenche();
}

void ajustesDosControles::restauraTeclas() {
  esperando_ = -1;
  {
    const astro::Settings::Batch umaEscrita(ajustes());
    ajustes().deleteKey(chaves::kTeclas);
    ajustes().deleteKey(chaves::kBotoes);
  }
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

void ajustesDosControles::recusa(const std::string& nome, std::optional<astro::Action> outra) {
  if (!tAvisoTeclas) return;
  if (outra) {
    const char* chave = esperaBotao_ ? Kovani::chave("BOTAO EM USO{0}{1}") : Kovani::chave("TECLA EM USO{0}{1}");
    tAvisoTeclas->setText(traduz(chave, {nome, traduz(kRotulosDasAcoes[static_cast<int>(*outra)])}));
  } else {
    const char* chave = esperaBotao_ ? Kovani::chave("BOTAO RESERVADO{0}") : Kovani::chave("TECLA RESERVADA{0}");
    tAvisoTeclas->setText(traduz(chave, {nome}));
  }
}

void ajustesDosControles::update() {
  if (esperando_ < 0) return;
  if (esperaBotao_) {
    esperaBotao();
  } else {
    esperaTecla();
  }
}

void ajustesDosControles::esperaTecla() {
  astro::Input& entrada = engine().input();
  if (entrada.lastPadButton() == SDL_CONTROLLER_BUTTON_BACK) {
    entrada.forgetLastPadButton();
    terminaEspera();  // given up from the pad
    return;
  }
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
    recusa(SDL_GetScancodeName(static_cast<SDL_Scancode>(tecla)), teclas.actionOf(tecla));
    terminaEspera();
    return;
  }
  ajustes().setValue(chaves::kTeclas, teclas.toJson());
  aplicaTeclasGuardadas(entrada);
  if (tAvisoTeclas) tAvisoTeclas->setText("");
  terminaEspera();
}

void ajustesDosControles::esperaBotao() {
  astro::Input& entrada = engine().input();
  const int tecla = entrada.lastDeviceKey();
  if (tecla == SDL_SCANCODE_ESCAPE || tecla == SDL_SCANCODE_AC_BACK) {
    entrada.forgetLastDeviceKey();
    terminaEspera();  // given up from the keyboard
    return;
  }
  const int botao = entrada.lastPadButton();
  if (botao < 0) return;
  entrada.forgetLastPadButton();
  const auto acao = static_cast<astro::Action>(esperando_);
  if (botao == SDL_CONTROLLER_BUTTON_BACK && acao != controles::Pausa) {
    terminaEspera();  // Back gives up, as Escape does for a key
    return;
  }
  astro::KeyBindings teclas = teclasGuardadas();
  std::string problema;
  if (!teclas.bindButton(acao, botao, problema)) {
    recusa(astro::KeyBindings::buttonLabel(botao), teclas.actionOfButton(botao));
    terminaEspera();
    return;
  }
  ajustes().setValue(chaves::kBotoes, teclas.buttonsToJson());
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
