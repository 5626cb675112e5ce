// Every label inside its frame: at five window shapes and in the three languages, on the main
// menu, its settings (with the controls' rows), levels and credits panels, the level selector and
// its notice, a level in play, paused, lost and won, and the thanks screen, the box each shown text is drawn in lies
// inside the picture it is drawn on (its button, panel, ribbon or backing; the window when it
// stands on none), and on a window with a 720 pixel short side no text is drawn under 14 pixels.
#include <fmt/format.h>

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/percursoDasTelas.h"

namespace {

using telas::teste::PercursoDasTelas;

constexpr glm::ivec2 kJanelas[] = {{1280, 720}, {800, 480}, {1024, 768}, {2560, 1080}, {720, 1280}};
constexpr const char* kIdiomas[] = {"en-US", "pt-BR", "es-ES"};
constexpr float kMenorTexto = 14.0f;  // pixels, on a window whose short side is 720
constexpr float kFolga = 1.0f;        // pixels of rounding

bool dentro(const astro::Rect& a, const astro::Rect& b) {
  return a.x >= b.x - kFolga && a.y >= b.y - kFolga && a.x + a.width <= b.x + b.width + kFolga &&
         a.y + a.height <= b.y + b.height + kFolga;
}

std::string mostra(const astro::Rect& r) {
  return fmt::format("({:.0f}, {:.0f}) {:.0f} x {:.0f}", r.x, r.y, r.width, r.height);
}

class textosNasMolduras : public PercursoDasTelas {
 protected:
  /// The picture a label is drawn on: the nearest shown, not clear image or panel above it. In a
  /// scrolling list with no picture of its own, its own rectangle, which must lie across the
  /// list's window. The window when there is none.
  astro::Rect moldura(const astro::Text& t, std::string& nome) {
    const glm::vec2 janela = game.engine().viewSize();
    for (const astro::Transform* p = t.transform().parent(); p; p = p->parent()) {
      const astro::GameObject& o = p->gameObject();
      if (const auto* figura = o.getComponent<astro::Image>(); figura && figura->enabled() && figura->color.w > 0.0f) {
        nome = o.name;
        return o.getComponent<astro::RectTransform>()->worldRect();
      }
      if (o.getComponent<astro::RectMask>()) {
        nome = "own rectangle in " + o.name;
        return t.gameObject().getComponent<astro::RectTransform>()->worldRect();
      }
    }
    nome = "window";
    return {0.0f, 0.0f, janela.x, janela.y};
  }

  /// The shown labels drawn outside their frame, or too small.
  std::vector<std::string> textosRuins() {
    const glm::vec2 janela = game.engine().viewSize();
    const bool curta720 = std::min(janela.x, janela.y) == 720.0f;
    std::vector<std::string> ruins;
    for (astro::Text* t : game.scene().findObjectsOfType<astro::Text>()) {
      if (!t->isActiveAndEnabled() || t->text().empty() || t->color.w <= 0.0f) continue;
      auto* rt = t->gameObject().getComponent<astro::RectTransform>();
      if (!rt) continue;
      const astro::Rect caixa = rt->worldRect();
      const glm::ivec2 desenho = t->drawnSize({caixa.width, caixa.height});
      const float dx = (caixa.width - static_cast<float>(desenho.x)) * astro::horizontalFraction(t->alignment);
      // Fractions count from the top; world y counts up.
      const float dy = (caixa.height - static_cast<float>(desenho.y)) * (1.0f - astro::verticalFraction(t->alignment));
      const astro::Rect texto{caixa.x + dx, caixa.y + dy, static_cast<float>(desenho.x), static_cast<float>(desenho.y)};
      std::string nome;
      const astro::Rect quadro = moldura(*t, nome);
      if (!dentro(texto, quadro)) {
        ruins.push_back(fmt::format("\"{}\" ({}) at {} outside {} {}", t->text(), t->gameObject().name, mostra(texto),
                                    nome, mostra(quadro)));
      }
      if (auto* lista = t->gameObject().getComponentInParent<astro::RectMask>()) {
        const astro::Rect janelaDaLista = lista->gameObject().getComponent<astro::RectTransform>()->worldRect();
        if (texto.x < janelaDaLista.x - kFolga ||
            texto.x + texto.width > janelaDaLista.x + janelaDaLista.width + kFolga) {
          ruins.push_back(fmt::format("\"{}\" ({}) wider than the list", t->text(), t->gameObject().name));
        }
      }
      const int tamanho = t->drawnPixelSize({caixa.width, caixa.height});
      if (curta720 && static_cast<float>(tamanho) < kMenorTexto) {
        ruins.push_back(fmt::format("\"{}\" ({}) drawn at {} px", t->text(), t->gameObject().name, tamanho));
      }
    }
    return ruins;
  }
  void confere(const std::string& onde) { EXPECT_EQ(textosRuins(), std::vector<std::string>{}) << onde; }
};

TEST_F(textosNasMolduras, everyLabelLiesInsideItsFrameAtEveryShapeAndLanguage) {
  for (const char* idioma : kIdiomas) {
    ajustes().setInt("_firstOpen", 1);
    ajustes().setString("lang", idioma);
    Kovani::I18n::setLocale(idioma);
    for (glm::ivec2 tamanho : kJanelas) {
      SCOPED_TRACE(fmt::format("{} x {}, {}", tamanho.x, tamanho.y, idioma));
      game.engine().setRenderTarget(nullptr, tamanho);

      percorre([this](const std::string& onde) { confere(onde); });
    }
  }
}

}  // namespace
