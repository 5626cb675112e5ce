// The accessibility settings as the game applies them: the stored flags reach the animations and
// the interface text, and with fewer flashes the hurt animations of the astronaut and the
// monsters hold one soft frame instead of flashing, on the same timing.
#include "common/acessibilidade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "support/GameFixture.h"

namespace {

class acessibilidadeTest : public astro::test::GameTest {
 protected:
  void TearDown() override {
    for (const char* chave : {chaves::kMenosFlashes, chaves::kMenosTremor, chaves::kTextoGrande}) {
      astro::Settings::instance().setInt(chave, 0);
    }
    acessibilidade::aplica();
    GameTest::TearDown();
  }

  /// The sprite frames shown, frame by frame, for a second from the hurt state's start.
  std::vector<int> ferido(const std::string& controlador) {
    astro::GameObject& o = game.scene().createObject(controlador);
    auto& sprite = o.addComponent<astro::SpriteRenderer>();
    auto& animador = o.addComponent<astro::Animator>();
    EXPECT_TRUE(animador.setController("animations/" + controlador));
    game.stepFrames(1);
    animador.play("ferido");
    std::vector<int> quadros;
    for (int f = 0; f < 60; ++f) {
      quadros.push_back(animador.currentState().isName("ferido") ? sprite.sprite().frame : -1);
      game.stepFrames(1);
    }
    o.destroy();
    return quadros;
  }
};

// Changes of the frame shown, all of them or only those inside the hurt state.
int mudancas(const std::vector<int>& quadros, bool soNoEstado = false) {
  int n = 0;
  for (size_t i = 1; i < quadros.size(); ++i) {
    if (soNoEstado && (quadros[i] < 0 || quadros[i - 1] < 0)) continue;
    n += quadros[i] != quadros[i - 1];
  }
  return n;
}

TEST_F(acessibilidadeTest, theStoredFlagsReachTheAnimationsAndTheInterfaceText) {
  auto& ajustes = astro::Settings::instance();
  const struct {
    int menosFlashes, textoGrande;
    bool gentis;
    float escala;
  } casos[] = {{0, 0, false, 1.0f}, {1, 1, true, acessibilidade::kEscalaTextoGrande}, {2, 5, false, 1.0f}};
  for (const auto& c : casos) {
    ajustes.setInt(chaves::kMenosFlashes, c.menosFlashes);
    ajustes.setInt(chaves::kTextoGrande, c.textoGrande);
    acessibilidade::aplica();
    EXPECT_EQ(astro::Animator::reducedFlashes(), c.gentis) << c.menosFlashes;
    EXPECT_FLOAT_EQ(astro::Text::sizeScale(), c.escala) << c.textoGrande;
  }
}

TEST_F(acessibilidadeTest, withFewerFlashesEveryHurtAnimationHoldsOneFrameOnTheSameTiming) {
  game.loadScene("feridos", [](astro::Scene&) {});
  for (const char* controlador : {"astronauta", "inimigo1", "inimigoSegue", "monstro"}) {
    SCOPED_TRACE(controlador);
    astro::Settings::instance().setInt(chaves::kMenosFlashes, 0);
    acessibilidade::aplica();
    const std::vector<int> piscando = ferido(controlador);
    astro::Settings::instance().setInt(chaves::kMenosFlashes, 1);
    acessibilidade::aplica();
    const std::vector<int> suave = ferido(controlador);
    EXPECT_GE(mudancas(piscando, true), 1) << "the plain hurt flashes";
    EXPECT_EQ(mudancas(suave, true), 0);
    // In and out of the one soft frame: at most 3 changes in the second.
    EXPECT_LE(mudancas(suave), 3);
    const auto noEstado = [](const std::vector<int>& q) {
      return std::count_if(q.begin(), q.end(), [](int f) { return f >= 0; });
    };
    EXPECT_EQ(noEstado(suave), noEstado(piscando)) << "the hurt state lasts as long";
  }
}

}  // namespace
