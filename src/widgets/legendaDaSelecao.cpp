// Naming the selected icon button.
#include "widgets/legendaDaSelecao.h"

#include "i18n/I18n.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

// Every frame this looks for the translation key of the hovered button, or failing that of the
// selected one, and rewrites the caption only when that key or the language differs from the last
// one shown.
void legendaDaSelecao::update() {
  if (!texto) return;
  auto* ui = scene().findSystem<astro::UiSystem>();
  const astro::Selectable* escolhido = ui ? ui->selected() : nullptr;
  const char* chave = nullptr;
  for (const auto& [botao, nome] : botoes) {
    if (botao && botao->hovered()) chave = nome;  // the mouse's first
  }
  for (const auto& [botao, nome] : botoes) {
    if (!chave && botao == escolhido) chave = nome;
  }
  const std::string& idioma = Kovani::I18n::locale();
  // Keys are compared by address, not by their characters.
  if (chave == mostrada_ && idioma == idioma_) return;
  mostrada_ = chave;
  idioma_ = idioma;
  texto->setText(chave ? Kovani::I18n::instance().translate(chave, {}) : std::string());
}
