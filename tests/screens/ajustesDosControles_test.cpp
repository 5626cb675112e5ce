// The settings panel's rows for the on-screen controls, the keyboard's keys and the gamepad's
// buttons, and the panel's list scrolling to follow the keyboard down to its last row.
#include <fstream>

#include "common/controlesDoJogo.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"
#include "telasDeTeste.h"
#include "widgets/controlesNaTela.h"
#include "widgets/listaRolavel.h"

namespace {

using telas::teste::TelaTest;

// Works the settings panel from the main menu and checks each choice in the row's label, in the
// stored settings and, for keys and buttons, in what the input then reports for Jump. The fixture
// has two kinds of press: tecla and botao step the game so the panel can react, while pula and
// pulaComBotao run one input frame by hand and never step the scene. reinicia drops the mapping
// held in memory, so whatever still works after it came from the settings file.
class ajustesDosControlesTest : public TelaTest {
 protected:
  void abreAjustes() {
    abre("MainMenu");
    ASSERT_TRUE(clica("toggleConfig"));
    // Gives the panel's opening a second of game time before a test presses a row.
    game.stepSeconds(1.0);
  }
  /// Presses and lets go a key of the keyboard, then runs two frames.
  void tecla(const char* nome) {
    ASSERT_TRUE(game.input().tapDeviceKey(nome)) << nome;
    game.stepFrames(2);
  }
  // getButtonDown is read between refresh and endFrame, while the press is still new. No game
  // frame runs, so the panel cannot take the key as an answer.
  bool pula(const char* nome) {
    game.input().beginFrame();
    game.input().tapDeviceKey(nome);
    game.input().refresh();
    const bool pulou = game.input().getButtonDown("Jump");
    game.input().endFrame();
    return pulou;
  }
  /// Presses and lets go a gamepad button, then runs two frames.
  void botao(SDL_GameControllerButton b) {
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
      // The press and the release carry the same controller id, and pulaComBotao uses it too, so
      // all the events come from one pad.
      e.cbutton.which = 3;
      e.cbutton.button = static_cast<Uint8>(b);
      game.input().handleEvent(e);
    }
    game.stepFrames(2);
  }
  bool pulaComBotao(SDL_GameControllerButton b) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = 3;
    e.cbutton.button = static_cast<Uint8>(b);
    game.input().beginFrame();
    game.input().handleEvent(e);
    game.input().refresh();
    const bool pulou = game.input().getButtonDown("Jump");
    // The release is sent only after Jump has been read, so the button is not left held for the
    // next check.
    e.type = SDL_CONTROLLERBUTTONUP;
    game.input().handleEvent(e);
    game.input().endFrame();
    return pulou;
  }
  bool painelAberto() { return objeto("configuracoes")->getComponent<astro::Animator>()->getBool("up"); }
  /// What a new run does at start-up: the settings read afresh and given to the input.
  void reinicia() {
    // The defaults go in first: without this, a key chosen before the restart would still be bound
    // and the test could not tell whether it had been stored. The reload has to come before
    // registraTelas, which works from the settings as they then stand.
    game.input().setKeyBindings(astro::KeyBindings::defaults(controles::tabela()));
    ajustes().reload();
    registraTelas(game.engine());
  }
};

TEST_F(ajustesDosControlesTest, aKeyChosenForJumpIsStoredAndReplacesTheOldOnesAcrossARestart) {
  abreAjustes();
  EXPECT_EQ(texto("tTeclas_jump"), "Space / W / Up");
  ASSERT_TRUE(clica("mudaTecla_jump"));
  game.stepFrames(1);
  EXPECT_EQ(texto("tTeclas_jump"), "PRESS A KEY");
  tecla("Z");
  EXPECT_EQ(texto("tTeclas_jump"), "Z");
  // The new key replaces the action's whole list: three keys become the one-element array holding
  // Z.
  EXPECT_EQ(ajustes().getValue("teclas")["jump"], nlohmann::json::array({"Z"}));
  EXPECT_TRUE(pula("Z"));
  EXPECT_FALSE(pula("Space"));

  // A key another action has is refused with a message, and nothing changes.
  ASSERT_TRUE(clica("mudaTecla_pause"));
  game.stepFrames(1);
  tecla("X");
  EXPECT_EQ(texto("tAvisoTeclas"), "X is already the key of SHOOT");
  EXPECT_EQ(texto("tTeclas_pause"), "Escape");
  // Escape gives up waiting, and leaves the panel open.
  ASSERT_TRUE(clica("mudaTecla_fire"));
  game.stepFrames(1);
  // The waiting row takes this Escape, though it is also the pause key. Only the next one reaches
  // the panel.
  tecla("Escape");
  EXPECT_TRUE(painelAberto());
  EXPECT_EQ(texto("tTeclas_fire"), "X / J / K / Left Ctrl / Right Ctrl");
  tecla("Escape");
  EXPECT_FALSE(painelAberto()) << "with no key awaited, Escape closes the panel";

  reinicia();
  EXPECT_TRUE(pula("Z"));
  EXPECT_FALSE(pula("Space"));
  EXPECT_FALSE(pula("W"));

  abreAjustes();
  ASSERT_TRUE(clica("restauraTeclas"));
  // Restoring removes the stored entry instead of writing the defaults into it, and the checks
  // below show it takes effect without a restart.
  EXPECT_FALSE(ajustes().hasKey("teclas"));
  EXPECT_EQ(texto("tTeclas_jump"), "Space / W / Up");
  EXPECT_TRUE(pula("Space"));
  EXPECT_FALSE(pula("Z"));
}

TEST_F(ajustesDosControlesTest, aPadButtonChosenForJumpIsStoredAndReplacesTheOldOnesAcrossARestart) {
  abreAjustes();
  EXPECT_EQ(texto("tBotoes_jump"), "A / Y");
  ASSERT_TRUE(clica("mudaBotao_jump"));
  game.stepFrames(1);
  EXPECT_EQ(texto("tBotoes_jump"), "PRESS A BUTTON");
  // Only the gamepad row waits. The keyboard row of the same action keeps its text.
  EXPECT_EQ(texto("tTeclas_jump"), "Space / W / Up");
  botao(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(texto("tAvisoTeclas"), "B is already the button of SHOOT");
  EXPECT_EQ(texto("tBotoes_jump"), "A / Y");
  // The refusal ended the wait, as the label went back to its buttons, so the row has to be
  // pressed again.
  ASSERT_TRUE(clica("mudaBotao_jump"));
  game.stepFrames(1);
  botao(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  EXPECT_EQ(texto("tBotoes_jump"), "LB");
  // The stored name differs from the label: "leftshoulder" in the settings, LB on the screen.
  EXPECT_EQ(ajustes().getValue("botoes")["jump"], nlohmann::json::array({"leftshoulder"}));
  EXPECT_TRUE(pulaComBotao(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
  EXPECT_FALSE(pulaComBotao(SDL_CONTROLLER_BUTTON_A));
  // Back gives up waiting and leaves the panel open.
  ASSERT_TRUE(clica("mudaBotao_fire"));
  game.stepFrames(1);
  botao(SDL_CONTROLLER_BUTTON_BACK);
  EXPECT_TRUE(painelAberto());
  EXPECT_EQ(texto("tBotoes_fire"), "X / B / RT");

  reinicia();
  EXPECT_TRUE(pulaComBotao(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
  EXPECT_FALSE(pulaComBotao(SDL_CONTROLLER_BUTTON_Y));
  EXPECT_TRUE(pula("Space")) << "the keys did not change";

  abreAjustes();
  ASSERT_TRUE(clica("restauraTeclas"));
  EXPECT_FALSE(ajustes().hasKey("botoes"));
  EXPECT_EQ(texto("tBotoes_jump"), "A / Y");
  EXPECT_TRUE(pulaComBotao(SDL_CONTROLLER_BUTTON_A));
}

TEST_F(ajustesDosControlesTest, aBrokenStoredMappingFallsBackToTheDefaultKeysWithOneLogLine) {
  {
    // The inner block closes the stream, so the text is in the file before reinicia reads it. The
    // mapping is broken because "Left" serves both left and jump.
    std::ofstream arquivo(ajustes().path());
    arquivo << R"({"som": 1, "teclas": {"left": ["Left"], "right": ["Right"], "jump": ["Space", "Left"],)"
            << R"( "fire": ["X"], "pause": ["Escape"]}})";
  }
  game.log().clear();
  reinicia();
  // The whole mapping is compared, so nothing of the broken one may survive: its fire has X alone,
  // while the default has five keys.
  EXPECT_EQ(game.input().keyBindings(), astro::KeyBindings::defaults(controles::tabela()));
  const auto erros = game.log().texts(astro::LogLevel::Error);
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_NE(erros[0].find("\"teclas\""), std::string::npos) << erros[0];
  EXPECT_TRUE(pula("Space"));

  // The same for the pad's buttons.
  {
    // No button is repeated here. The entry at odds is fire on "back", the button that gives up
    // waiting in the panel.
    std::ofstream arquivo(ajustes().path());
    arquivo << R"({"som": 1, "botoes": {"left": ["dpleft"], "right": ["dpright"], "jump": ["a"],)"
            << R"( "fire": ["back"], "pause": ["start"]}})";
  }
  game.log().clear();
  reinicia();
  EXPECT_EQ(game.input().keyBindings(), astro::KeyBindings::defaults(controles::tabela()));
  const auto errosDosBotoes = game.log().texts(astro::LogLevel::Error);
  ASSERT_EQ(errosDosBotoes.size(), 1u);
  EXPECT_NE(errosDosBotoes[0].find("\"botoes\""), std::string::npos) << errosDosBotoes[0];
}

TEST_F(ajustesDosControlesTest, theRowsStoreTheChoiceAtOnceWithinTheirRanges) {
  abreAjustes();
  EXPECT_EQ(texto("tValorTamanho"), "100%");
  EXPECT_EQ(texto("tValorOpacidade"), "70%");
  EXPECT_FALSE(ajustes().hasKey("controlesTela")) << "opening the panel stores no choice";
  // Ten presses must take the size from 100% to its limit of 160% and, below, the opacity from 70%
  // down to 20%. Every press is asserted, so the buttons have to stay pressable throughout.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(clica("aumentaTamanhoControles"));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(clica("diminuiOpacidadeControles"));
  EXPECT_EQ(ajustes().getInt("controlesTamanho"), telas::kTamanhoMaximo);
  EXPECT_EQ(ajustes().getInt("controlesOpacidade"), telas::kOpacidadeMinima);
  EXPECT_EQ(texto("tValorTamanho"), "160%");
  EXPECT_EQ(texto("tValorOpacidade"), "20%");
  ASSERT_TRUE(clica("toControles"));
  EXPECT_EQ(ajustes().getInt("controlesTela"), 1);
  EXPECT_TRUE(telas::controlesLigados());
  ASSERT_TRUE(clica("toControles"));
  // Turning the controls off stores 0 and does not remove the key.
  EXPECT_EQ(ajustes().getInt("controlesTela"), 0);
}

TEST_F(ajustesDosControlesTest, theKeyboardWalksDownTheListWhichScrollsToKeepTheSelectionInView) {
  abreAjustes();
  auto& ui = game.scene().system<astro::UiSystem>();
  ASSERT_NE(ui.selected(), nullptr);
  EXPECT_EQ(ui.selected()->gameObject().name, "btnLangEN") << "the stored language, as the panel opens";
  auto* lista = objeto("listaDeAjustes")->getComponent<listaRolavel>();
  EXPECT_EQ(lista->rolagem(), 0.0f);
  // Seventeen steps lead from the English button to the last row. A row added or removed on the
  // way changes this number.
  for (int i = 0; i < 17; ++i) {
    game.key("Down");
    game.stepFrames(2);
  }
  ASSERT_NE(ui.selected(), nullptr);
  EXPECT_EQ(ui.selected()->gameObject().name, "restauraTeclas") << "the list's last row";
  EXPECT_GT(lista->rolagem(), 0.0f);
  const astro::Rect janela = objeto("listaDeAjustes")->getComponent<astro::RectTransform>()->worldRect();
  const astro::Rect botao = ui.selected()->gameObject().getComponent<astro::RectTransform>()->worldRect();
  // Both edges are checked, so the button must lie wholly inside the list's window, not just
  // overlap it.
  EXPECT_GE(botao.y, janela.y);
  EXPECT_LE(botao.y + botao.height, janela.y + janela.height);
  // The arrows stay inside the panel: nothing of the menu behind it is reached.
  for (int i = 0; i < 4; ++i) {
    game.key("Down");
    game.stepFrames(2);
    EXPECT_TRUE(visivel(ui.selected()->gameObject().name));
    EXPECT_NE(ui.selected()->gameObject().name, "btnJogar");
  }
}

}  // namespace
