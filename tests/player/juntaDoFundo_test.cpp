// The backdrop layers tile without a joint: two copies side by side, drawn as the level draws
// them, show at their joint the same pixels as just either side of it, at any window size, zoom
// and sub-pixel place of the camera.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/RenderTestKit.h"

namespace {

using astro::test::RenderTest;

// How far one screen column stands out from the two beside it, the worst channel.
int sobressai(glm::ivec4 esquerda, glm::ivec4 meio, glm::ivec4 direita) {
  int pior = 0;
  for (int c = 0; c < 3; ++c) {
    const int media = (esquerda[c] + direita[c]) / 2;
    const int vizinhos = std::abs(esquerda[c] - direita[c]);
    pior = std::max(pior, std::abs(meio[c] - media) - vizinhos);
  }
  return pior;
}

class JuntaDoFundo : public RenderTest {};

}  // namespace

TEST_F(JuntaDoFundo, copiesSideBySideMeetWithoutASeamAtAnySizeZoomAndPlace) {
  // a see-through layer (a seam overlapping shows brighter) and an opaque band (a gap shows dark)
  for (const char* nome : {"nebulosa_lua", "horizonte_lua", "horizonte_lua_pouso", "meio_asteroide_doca"}) {
    const astro::Sprite sprite =
        astro::Sprite::find(std::string("sprites/fundo_") + nome, std::string("fundo/") + nome);
    ASSERT_TRUE(sprite.drawable()) << nome;
    const glm::vec2 tamanhoDaFigura = sprite.size();
    astro::SpriteRenderer* copias[2];
    for (int i = 0; i < 2; ++i) {
      copias[i] = &game.scene().createObject("copia").addComponent<astro::SpriteRenderer>(sprite);
    }
    for (glm::ivec2 janela : {glm::ivec2{200, 100}, glm::ivec2{333, 187}, glm::ivec2{427, 240}}) {
      useTarget(janela.x, janela.y);
      for (float tamanho : {2.0f, 2.37f, 3.1f}) {
        camera->orthographicSize = tamanho;
        for (float desvio : {0.0f, 0.013f, 0.031f, 0.047f}) {
          SCOPED_TRACE(::testing::Message()
                       << nome << " " << janela.x << "x" << janela.y << " size " << tamanho << " shifted " << desvio);
          // the joint at x = desvio, the camera on the layer's lower half
          camera->transform().setPosition({desvio, -tamanhoDaFigura.y * 0.6f, -10.0f});
          copias[0]->transform().setPosition({desvio - tamanhoDaFigura.x, 0.0f, 0.0f});
          copias[1]->transform().setPosition({desvio, 0.0f, 0.0f});
          draw();
          const int junta = static_cast<int>(std::lround(camera->worldToScreen({desvio, 0.0f, 0.0f}).x));
          int piores = 0;
          for (int y = 0; y < janela.y; ++y) {
            for (int x = junta - 1; x <= junta; ++x) {
              if (sobressai(at(x - 1, y), at(x, y), at(x + 1, y)) > 10) ++piores;
            }
          }
          EXPECT_EQ(piores, 0);
        }
      }
    }
    for (auto* c : copias) c->setEnabled(false);
  }
}
