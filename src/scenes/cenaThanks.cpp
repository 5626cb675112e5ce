// The scene "Thanks": the thanks backdrop, the two texts, the astronaut dancing on the stage, the
// column of link and games-service buttons and the way home, wired to agradecimentos.
#include <array>

#include "flow/musicManager.h"
#include "flow/transitionManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/telas.h"
#include "screens/agradecimentos.h"
#include "screens/imagemAnimada.h"
#include "widgets/cobreOPai.h"
#include "widgets/elementosDeTela.h"
#include "widgets/gerenteDaSelecao.h"

namespace {

using astro::ui::Layout;

// The stage in the backdrop, 850 of its 1080 pixels down; the dance frames' feet are 96 of their
// 256 pixels below the frame's centre.
constexpr float kPalco = 1.0f - 850.0f / 1080.0f;
constexpr float kPes = 0.5f - 96.0f / 256.0f;
constexpr glm::vec2 kFundo{1920.0f, 1080.0f};  // the backdrop's art

}  // namespace

void montaThanks(astro::Scene& scene) {
  garanteMusicManager(scene);
  auto& tela = scene.createObject("agradecimentos").addComponent<agradecimentos>();

  astro::GameObject& fundo = telas::criaCanvas(scene, "fundoCanvas", -10);
  // The backdrop covers the window at any shape without being stretched; the astronaut stands
  // on its stage, so it is placed on the backdrop itself.
  auto& cenario = astro::ui::createImage(fundo, "fundo", Layout::centered({0.0f, 0.0f}, kFundo));
  cenario.setAtlasFrame("sprites/fundo_agradecimentos", "fundo/agradecimentos");
  cenario.raycastTarget = false;
  cenario.gameObject().addComponent<cobreOPai>().proporcao = kFundo;

  astro::GameObject& canvas = telas::criaCanvas(scene, "thanksCanvas");
  tela.tAgradecimentos =
      &telas::criaTitulo(canvas, "tAgradecimentos",
                         Layout{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f}, {-400.0f, 260.0f}}, "", 46);
  tela.tAgradecimentos->bestFit = true;
  tela.tTotalEstrelas = &astro::ui::createText(
      canvas, "tTotalEstrelas", Layout{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -320.0f}, {-200.0f, 90.0f}}, "",
      36, astro::FontFace::Title);
  tela.tTotalEstrelas->bestFit = true;
  tela.tTotalEstrelas->minFontSize = telas::kMenorFonte;

  auto& astronauta =
      astro::ui::createImage(cenario.gameObject(), "astrounauta",
                             {{0.5f, kPalco}, {0.5f, kPalco}, {0.5f, kPes}, {0.0f, 0.0f}, {380.0f, 380.0f}});
  astronauta.raycastTarget = false;
  astronauta.preserveAspect = true;
  astronauta.gameObject().addComponent<imagemAnimada>();
  auto& animador = astronauta.gameObject().addComponent<astro::Animator>();
  animador.setController("animations/astronautaDanca");
  tela.astrounauta = &animador;

  auto& voltar =
      telas::criaBotaoRedondo(canvas, "voltar", Layout::at({0.0f, 1.0f}, {40.0f, -40.0f}, {130.0f, 136.0f}), "home");
  voltar.addHandler([&tela] { tela.voltar(); });
  criaGerenteDaSelecao(scene, [&voltar] { return &voltar; });
  struct Opcao {
    const char* nome;
    const char* icone;
    void (agradecimentos::*operacao)();
  };
  const std::array<Opcao, 5> opcoes{{{"conquistas", "conquistas", &agradecimentos::conquistas},
                                     {"ranking", "ranking", &agradecimentos::ranking},
                                     {"avaliar", "avaliar", &agradecimentos::avaliar},
                                     {"instagram", "social", &agradecimentos::instagram},
                                     {"maisJogos", "maisJogos", &agradecimentos::maisJogos}}};
  for (size_t i = 0; i < opcoes.size(); ++i) {
    auto operacao = opcoes[i].operacao;
    const float y = 60.0f + static_cast<float>(opcoes.size() - 1 - i) * 150.0f;
    telas::criaBotaoRedondo(canvas, opcoes[i].nome, Layout::at({1.0f, 0.0f}, {-50.0f, y}, {130.0f, 136.0f}),
                            opcoes[i].icone)
        .addHandler([&tela, operacao] { (tela.*operacao)(); });
  }
  tela.transition = &criaTransicao(scene);
}
