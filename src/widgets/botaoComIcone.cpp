// Round icon buttons of the level's panels and overlays.
#include "widgets/botaoComIcone.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "widgets/btnPadrao.h"

// Puts three components on one new object under pai: the picture, the button that takes that
// picture as its target graphic, and the click behaviour, which is added last because it needs the
// finished button.
astro::Button& botaoComIcone(astro::GameObject& pai, const std::string& operacao, const astro::ui::Layout& onde,
                             const char* quadro) {
  astro::GameObject& o = astro::ui::createRect(pai, operacao, onde);
  astro::Image& fundo = o.addComponent<astro::Image>();
  fundo.setAtlasFrame("sprites/interface", quadro);
  fundo.preserveAspect = true;
  astro::Button& b = o.addComponent<astro::Button>();
  b.setTargetGraphic(&fundo);
  adicionaBtnPadrao(b);
  return b;
}
