// Measuring a group of labels in every language and giving them the size they all fit at.
#include "widgets/tamanhoComum.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "i18n/I18n.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "widgets/elementosDeTela.h"

namespace telas {

// Draws each label in each locale with the larger-text scale held at 1, keeps the least pixel size
// found, then restores locale and scale and turns that size into each label's own font units.
void igualaTamanho(const std::vector<std::pair<astro::Text*, const char*>>& rotulos) {
  if (rotulos.empty()) return;
  Kovani::I18n& i18n = Kovani::I18n::instance();
  // Kept by value, so the setLocale calls in the loop cannot change it before it is restored.
  const std::string idioma = Kovani::I18n::locale();
  const float maior = astro::Text::sizeScale();
  astro::Text::setSizeScale(1.0f);
  int menor = 0;  // the least size in pixels any label is drawn at
  for (std::string_view codigo : Kovani::I18n::locales) {
    Kovani::I18n::setLocale(codigo);
    for (const auto& [texto, chave] : rotulos) {
      const auto* rt = texto ? texto->gameObject().getComponent<astro::RectTransform>() : nullptr;
      if (!rt) continue;
      texto->setText(i18n.translate(chave, {}));
      const astro::Rect caixa = rt->worldRect();
      const int tamanho = texto->drawnPixelSize({caixa.width, caixa.height});
      // 0 means nothing measured yet, so the first size is taken as it is.
      menor = menor == 0 ? tamanho : std::min(menor, tamanho);
    }
  }
  Kovani::I18n::setLocale(idioma);
  astro::Text::setSizeScale(maior);
  for (const auto& [texto, chave] : rotulos) {
    if (!texto) continue;
    texto->setText(i18n.translate(chave, {}));
    const float escala = texto->transform().lossyScale().y;
    if (menor <= 0 || escala <= 0.0f) continue;
    // Rounded down so the label never passes the common size: 25 pixels at scale 2 give 12 units,
    // where 13 would draw 26.
    const int unidades = static_cast<int>(std::floor(static_cast<float>(menor) / escala));
    // The inner max keeps clamp's bounds in order when the label's own size is under kMenorFonte.
    texto->fontSize = std::clamp(unidades, kMenorFonte, std::max(kMenorFonte, texto->fontSize));
  }
}

}  // namespace telas
