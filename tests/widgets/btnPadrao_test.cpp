// The button click: played on every press while "som" is 1 (clicks overlap), read again at each
// press, and logged when off or when there is nothing to play; the press effect every press shows.
#include "widgets/btnPadrao.h"

#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "screens/telasDeTeste.h"

namespace {

using telas::teste::TelaTest;

// Judges the click by two things: how many voices an audio source is playing and what reached the
// captured log. Most cases build a scene with one button, write the "som" setting and press
// directly, while the menu cases use the real main menu and press by name. The setting may change
// between presses on the same button, since each press reads it again.
class btnPadraoTest : public TelaTest {
 protected:
  // Each call loads a new scene and replaces both pointers, so nothing kept from the previous
  // button may be used. Without sound, the clip is removed after the click has been attached.
  void montaBotao(bool comSom) {
    game.loadScene("botoes", [this, comSom](astro::Scene& scene) {
      astro::GameObject& canvas = astro::ui::createCanvas(scene, "canvas");
      botao = &astro::ui::createButton(canvas, "botao", astro::ui::Layout::centered({0, 0}, {200, 80}), "OK");
      botao->addHandler([this] { ordem.push_back("cena"); });
      clique = &adicionaBtnPadrao(*botao);
      if (!comSom) clique->somBotao = nullptr;
    });
    game.stepFrames(1);
  }
  // Reads the source on the button's own object. The test that hides its panel looks up
  // kFonteDosCliques instead, where the click plays once the button is inactive.
  int vozes() { return botao->gameObject().getComponent<astro::AudioSource>()->voiceCount(); }

  astro::Button* botao = nullptr;
  btnPadrao* clique = nullptr;
  std::vector<std::string> ordem;
};

TEST_F(btnPadraoTest, eachPressClicksOnceAfterTheButtonsOwnHandlersAndQuickClicksOverlap) {
  ajustes().setInt("som", 1);
  montaBotao(true);
  ASSERT_TRUE(botao->press());
  EXPECT_EQ(vozes(), 1);
  EXPECT_EQ(ordem, std::vector<std::string>{"cena"});
  // No frame runs between the presses, so the first click is still playing and the count goes from
  // 1 to 2.
  ASSERT_TRUE(botao->press());
  EXPECT_EQ(vozes(), 2);
  EXPECT_TRUE(game.log().texts(astro::LogLevel::Error).empty());
}

TEST_F(btnPadraoTest, withSoundOffAPressIsSilentAndLoggedAndTurningItBackOnNeedsNoReload) {
  // The value 2 shows that a setting other than 0 can also mute, and that the log line carries the
  // value read.
  for (auto [valor, linha] : {std::pair{0, "SOM MUTE 0"}, std::pair{2, "SOM MUTE 2"}}) {
    ajustes().setInt("som", valor);
    montaBotao(true);
    game.log().clear();
    botao->press();
    EXPECT_EQ(vozes(), 0);
    EXPECT_EQ(game.log().texts(astro::LogLevel::Error), std::vector<std::string>{linha});
  }
  ajustes().setInt("som", 1);
  // Presses the button left by the last loop pass, which was built while the setting was 2.
  botao->press();
  EXPECT_EQ(vozes(), 1);
}

TEST_F(btnPadraoTest, aButtonWithoutItsSoundLogsSomNullAtEachPress) {
  ajustes().setInt("som", 1);
  montaBotao(false);
  botao->press();
  botao->press();
  EXPECT_EQ(game.log().count("SOM NULL"), 2);
}

TEST_F(btnPadraoTest, aButtonThatHidesItsOwnPanelWhenPressedStillClicks) {
  ajustes().setInt("som", 1);
  game.loadScene("painel", [this](astro::Scene& scene) {
    astro::GameObject& canvas = astro::ui::createCanvas(scene, "canvas");
    astro::GameObject& painel = astro::ui::createRect(canvas, "painel", astro::ui::Layout::stretch());
    botao = &astro::ui::createButton(painel, "fecha", astro::ui::Layout::centered({0, 0}, {200, 80}), "X");
    // The captured reference is to the object in the scene, so it outlives the builder. This
    // handler hides the button before its click is played.
    botao->addHandler([&painel] { painel.setActive(false); });
    adicionaBtnPadrao(*botao);
  });
  game.stepFrames(1);
  ASSERT_TRUE(botao->press());
  EXPECT_FALSE(botao->gameObject().activeInHierarchy());
  astro::GameObject* fonte = game.scene().findByName(kFonteDosCliques);
  ASSERT_NE(fonte, nullptr);
  EXPECT_EQ(fonte->getComponent<astro::AudioSource>()->voiceCount(), 1);
  EXPECT_TRUE(game.log().texts(astro::LogLevel::Error).empty());

  // The menu's close buttons, the same way.
  abre("MainMenu");
  ASSERT_TRUE(clica("openCreditos"));
  game.stepFrames(1);
  ASSERT_TRUE(clica("closeCreditos"));
  // Looked up again because loading the menu replaced the scene that held the earlier source.
  fonte = game.scene().findByName(kFonteDosCliques);
  ASSERT_NE(fonte, nullptr);
  EXPECT_EQ(fonte->getComponent<astro::AudioSource>()->voiceCount(), 1);
}

TEST_F(btnPadraoTest, aClickInTheMainMenuWithSoundTurnedOffInItsSettingsLogsSomMute0) {
  abre("MainMenu");
  clica("toggleConfig");
  game.stepSeconds(0.5);
  clica("toSom");
  clica("toggleConfig");
  // Drops what the earlier presses logged, so the count covers toggleNiveis alone.
  game.log().clear();
  ASSERT_TRUE(clica("toggleNiveis"));
  EXPECT_EQ(game.log().count("SOM MUTE 0"), 1);
}

// Every press is seen as well as heard, whatever made it (here a script, as the keyboard's Return
// or the gamepad's A): the button dips and comes back to rest within its time, in real time, so
// a paused level's buttons do too; one hidden mid-dip comes back at rest.
TEST_F(btnPadraoTest, everyPressDipsTheButtonAndItComesBackInRealTimeEvenPaused) {
  ajustes().setInt("som", 1);
  montaBotao(true);
  game.setTimeScale(0.0f);
  ASSERT_TRUE(botao->press());
  game.stepFrames(3);
  const float fundo = botao->transform().localScale().x;
  EXPECT_LT(fundo, 0.97f);
  EXPECT_GE(fundo, btnPadrao::kEscalaApertado - 1e-3f);
  game.stepSeconds(btnPadrao::kDuracaoDoAperto + 0.05);
  EXPECT_FLOAT_EQ(botao->transform().localScale().x, 1.0f);
  game.setTimeScale(1.0f);

  ASSERT_TRUE(botao->press());
  game.stepFrames(2);
  botao->gameObject().setActive(false);
  botao->gameObject().setActive(true);
  EXPECT_FLOAT_EQ(botao->transform().localScale().x, 1.0f);
}

// A switch clicks and dips when the player flips it, and stays silent when code sets it (a panel
// filling its switches from the stored settings).
TEST_F(btnPadraoTest, aSwitchClicksWhenThePlayerFlipsItNotWhenCodeSetsIt) {
  ajustes().setInt("som", 1);
  astro::Toggle* interruptor = nullptr;
  game.loadScene("interruptores", [&interruptor](astro::Scene& scene) {
    astro::GameObject& canvas = astro::ui::createCanvas(scene, "canvas");
    interruptor =
        &astro::ui::createToggle(canvas, "interruptor", astro::ui::Layout::centered({0, 0}, {200, 80}), "", false);
    adicionaBtnPadrao(*interruptor);
  });
  game.stepFrames(1);
  auto vozesDoInterruptor = [&] { return interruptor->gameObject().getComponent<astro::AudioSource>()->voiceCount(); };
  interruptor->setIsOn(true);
  EXPECT_EQ(vozesDoInterruptor(), 0);
  ASSERT_TRUE(interruptor->flip());
  EXPECT_EQ(vozesDoInterruptor(), 1);
  game.stepFrames(2);
  EXPECT_LT(interruptor->transform().localScale().x, 1.0f);
}

}  // namespace
