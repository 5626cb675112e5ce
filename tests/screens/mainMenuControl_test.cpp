// The main menu: first-open defaults and language, the settings panel, sign-in, the star total,
// the links and service screens, the panels, leaving by play and quitting by Escape.
#include "screens/mainMenuControl.h"

#include <nlohmann/json.hpp>
#include <tuple>

#include "flow/musicManager.h"
#include "flow/telaServicoJogos.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "screens/ConfiguracaoLinks.h"
#include "telasDeTeste.h"

namespace {

using telas::teste::TelaTest;

// Opens the main menu and checks what it stores, plays, shows and loads. A test usually prepares
// the settings, the progress file or the sign-in outcome first, because the menu reads them as it
// opens, then presses objects by name and steps the game clock so that animations and transitions
// can move on. The menu and the music source are looked up afresh at each call, since a scene can
// be replaced in the middle of a test; menu() needs the main menu to be the current scene.
class mainMenuTest : public TelaTest {
 protected:
  mainMenuControl& menu() { return *game.scene().findObjectOfType<mainMenuControl>(); }
  astro::AudioSource& musica() { return *musicManager::mManager()->audioSources; }
  // The clip is compared too, so another track playing does not count as the menu's music.
  bool tocandoMenu() { return musica().isPlaying() && musica().clip == musicManager::mManager()->clips[0]; }
};

TEST_F(mainMenuTest, firstOpenStoresEveryDefaultAndTheDeviceLanguageAndASecondOpenRewritesNothing) {
  struct Caso {
    const char* aparelho;
    const char* lang;
    const char* jogar;
  };
  for (const Caso& c :
       {Caso{"pt-BR", "pt-BR", "JOGAR"}, Caso{"pt-PT", "pt-BR", "JOGAR"}, Caso{"es-MX", "es-ES", "JUGAR"},
        Caso{"fr-FR", "en-US", "PLAY"}, Caso{"en-GB", "en-US", "PLAY"}}) {
    SCOPED_TRACE(c.aparelho);
    // Makes every pass a first open. From the second case on, the settings still hold sound off
    // and Spanish from the pass before, so the defaults must be written over existing values.
    ajustes().deleteKey("_firstOpen");
    astro::LocalGamesService::setSignInOutcome("CANCELED");  // leaves "play_games" as first open set it
    astro::setDeviceLanguageOverride(c.aparelho);
    abre("MainMenu");
    const nlohmann::json esperado = {{"_firstOpen", 1}, {"lang", c.lang},  {"som", 1},      {"musica", 1},
                                     {"vibracao", 1},   {"play_games", 0}, {"estrelas", 0}, {"fase", 1}};
    // The whole set is compared, so a missing key or an extra one fails as well. The cases show
    // that the region does not matter (pt-PT gives pt-BR, es-MX gives es-ES) and that French falls
    // back to en-US.
    EXPECT_EQ(ajustes().all(), esperado);
    EXPECT_EQ(Kovani::I18n::locale(), c.lang);
    EXPECT_EQ(texto("tJogar"), c.jogar);

    // The player turns sound off and picks Spanish; the device then changes its language.
    ajustes().setInt("som", 0);
    menu().toggleLanguage("es-ES");
    // Taken after the player's two changes. The second open must leave the file the same byte for
    // byte, whatever the device language is by then.
    const std::string antes = conteudo(ajustes().path());
    astro::setDeviceLanguageOverride("pt-BR");
    abre("MainMenu");
    EXPECT_EQ(conteudo(ajustes().path()), antes);
    EXPECT_EQ(Kovani::I18n::locale(), "es-ES");
    EXPECT_EQ(texto("tJogar"), "JUGAR");
  }
}

TEST_F(mainMenuTest, aFirstOpenCutOffBeforeItsLastStepIsDoneAgainInFull) {
  // Everything but "_firstOpen" made it to the file before the game stopped.
  ajustes().setString("lang", "en-US");
  // Sound off and English both differ from what a first open on this Spanish device gives, so the
  // checks fail if either leftover is kept. Without "_firstOpen" they do not count as the player's
  // choices.
  ajustes().setInt("som", 0);
  astro::setDeviceLanguageOverride("es-ES");
  abre("MainMenu");
  EXPECT_EQ(ajustes().getInt("_firstOpen"), 1);
  EXPECT_EQ(ajustes().getInt("som"), 1);
  EXPECT_EQ(ajustes().getString("lang"), "es-ES");
}

TEST_F(mainMenuTest, theSettingsPanelShowsTheStoredValuesAndTheMusicSwitchActsWhenItCloses) {
  abre("MainMenu");
  ASSERT_TRUE(tocandoMenu());
  // Changed after the menu has opened and before the panel does, so the panel must read the
  // settings when it is opened, not when the scene loads.
  ajustes().setInt("vibracao", 0);
  ajustes().setString("lang", "pt-BR");

  ASSERT_TRUE(clica("toggleConfig"));
  game.stepSeconds(0.5);
  astro::Animator& painel = *menu().panelConfAnimator;
  EXPECT_TRUE(painel.getBool("up"));
  EXPECT_FALSE(painel.getBool("down"));
  EXPECT_TRUE(visivel("panelConfiguracoes"));
  EXPECT_TRUE(menu().toSom->isOn());
  EXPECT_FALSE(menu().toVib->isOn());
  EXPECT_TRUE(menu().btnLangPT->isSelected());
  EXPECT_TRUE(objeto("btnLangPT")->transform().find("selecao")->gameObject().activeSelf());

  ASSERT_TRUE(clica("toMusica"));
  EXPECT_EQ(ajustes().getInt("musica"), 0);
  game.stepFrames(1);
  EXPECT_TRUE(tocandoMenu()) << "the switch alone does not stop the music";

  ASSERT_TRUE(clica("toggleConfig"));
  // Checked before any frame runs: the music stops with the press that closes the panel, while the
  // panel itself needs the half second below to disappear.
  EXPECT_FALSE(musica().isPlaying());
  EXPECT_FALSE(painel.getBool("up"));
  EXPECT_TRUE(painel.getBool("down"));
  game.stepSeconds(0.5);
  EXPECT_FALSE(visivel("panelConfiguracoes"));

  ASSERT_TRUE(clica("toggleConfig"));
  game.stepSeconds(0.5);
  ASSERT_TRUE(clica("toMusica"));
  ASSERT_TRUE(clica("toggleConfig"));
  // The same rule the other way round: closing with the switch on starts the menu's track again at
  // once.
  EXPECT_TRUE(tocandoMenu());
  EXPECT_EQ(ajustes().getInt("musica"), 1);
}

TEST_F(mainMenuTest, theLanguageButtonsStoreTheLanguageAndTranslateTheLabels) {
  abre("MainMenu");
  clica("toggleConfig");
  game.stepSeconds(0.5);
  // Each later button follows a different language, so its label cannot be left over from the pass
  // before.
  for (auto [botao, lang, som] : {std::tuple{"btnLangES", "es-ES", "SONIDO"}, std::tuple{"btnLangPT", "pt-BR", "SOM"},
                                  std::tuple{"btnLangEN", "en-US", "SOUND"}}) {
    ASSERT_TRUE(clica(botao));
    EXPECT_EQ(ajustes().getString("lang"), lang);
    EXPECT_EQ(texto("tSom"), som);
    EXPECT_TRUE(objeto(botao)->transform().find("selecao")->gameObject().activeSelf());
  }
}

TEST_F(mainMenuTest, aSignInEndingInAnythingButFailureOrCancellationSetsPlayGames) {
  // A network error still counts as signed in; only CANCELED and FAILED leave 0. The lower-case
  // "canceled" must be understood and logged in capitals.
  for (auto [resultado, nome, esperado] :
       {std::tuple{"SUCCESS", "SUCCESS", 1}, std::tuple{"NETWORK_ERROR", "NETWORK_ERROR", 1},
        std::tuple{"canceled", "CANCELED", 0}, std::tuple{"FAILED", "FAILED", 0}}) {
    SCOPED_TRACE(resultado);
    // A new first open puts "play_games" back to 0. Without it, the 1 left by the network error
    // would still be there in the cancelled case.
    ajustes().deleteKey("_firstOpen");
    astro::LocalGamesService::setSignInOutcome(resultado);
    game.log().clear();
    abre("MainMenu");
    EXPECT_EQ(ajustes().getInt("play_games"), esperado);
    EXPECT_EQ(game.log().count("GOOGLEPLAY IniciaPlayGames"), 1);
    EXPECT_EQ(game.log().count("GOOGLEPLAY LoginPlayGames"), 1);
    EXPECT_EQ(game.log().count(std::string("GOOGLEPLAY LoginPlayGames result:") + nome), 1);
  }
}

TEST_F(mainMenuTest, theStarTotalAddsUpEveryRecordAndAnUnreadableFileCountsZeroAndStaysAsItIs) {
  // The third number of each record is its stars: 3 + 2 + 0 gives the total of 5. Level 3 has no
  // stars, yet its record is enough to show its number.
  gravaFases({{1, 4, 3, 1}, {2, 3, 2, 1}, {3, 1, 0, 1}});
  abre("MainMenu");
  EXPECT_EQ(texto("tTotalEstrelas"), "5");
  EXPECT_TRUE(objeto("nivel 3")->getComponentInChildren<astro::Text>(true)->gameObject().activeSelf());
  // The true argument takes inactive children into the search, which is what finds the hidden text
  // of a locked level.
  EXPECT_FALSE(objeto("nivel 4")->getComponentInChildren<astro::Text>(true)->gameObject().activeSelf());

  gravaArquivoTruncado();
  // Kept to prove that the menu, having failed to read the progress, does not write an empty one
  // over the file.
  const std::string bytes = conteudo(arquivoDeFases());
  game.log().clear();
  abre("MainMenu");
  EXPECT_EQ(texto("tTotalEstrelas"), "0");
  auto erros = game.log().texts(astro::LogLevel::Error);
  ASSERT_EQ(erros.size(), 1u);
  // Tests that the message starts with this text; what follows it is left open.
  EXPECT_EQ(erros[0].rfind("ERRO LOAD PROGRESSO ", 0), 0u) << erros[0];
  EXPECT_EQ(conteudo(arquivoDeFases()), bytes);
  EXPECT_TRUE(tocandoMenu()) << "the menu carries on after the fault";
}

TEST_F(mainMenuTest, theLinksAndServiceButtonsOpenTheirAddressesAndScreens) {
  std::vector<std::string> telas;
  astro::LocalGamesService::setPresenter(
      [&](const std::string& tela, const std::string& placar) { telas.push_back(tela + ":" + placar); });
  abre("MainMenu");
  // The list of opened addresses may already have entries, so the new ones are counted and indexed
  // from here. Three of the five buttons add to it; the other two go to the presenter.
  const size_t antes = astro::openedUrls().size();
  for (const char* botao : {"avaliar", "instagram", "maisJogos", "conquistas", "ranking"}) ASSERT_TRUE(clica(botao));
  const auto& abertos = astro::openedUrls();
  ASSERT_EQ(abertos.size(), antes + 3);
  EXPECT_EQ(abertos[antes], ConfiguracaoLinks::urlAvaliar);
  EXPECT_EQ(abertos[antes + 1], ConfiguracaoLinks::urlInstagram);
  EXPECT_EQ(abertos[antes + 2], ConfiguracaoLinks::urlMaisJogos);
  ASSERT_EQ(telas.size(), 2u);
  EXPECT_EQ(telas[0], "achievements:");
  EXPECT_EQ(telas[1].rfind("leaderboard:", 0), 0u);
  // Only the presence of a leaderboard id is required, not its text.
  EXPECT_GT(telas[1].size(), std::string("leaderboard:").size());
}

TEST_F(mainMenuTest, theLevelsAndCreditsPanelsOpenAndCloseFromTheirButtons) {
  abre("MainMenu");
  EXPECT_FALSE(visivel("panelNiveis"));
  // One button both opens and closes this panel, while the credits have a button for each. No
  // frame is stepped, so the change must be immediate.
  clica("toggleNiveis");
  EXPECT_TRUE(visivel("panelNiveis"));
  clica("toggleNiveis");
  EXPECT_FALSE(visivel("panelNiveis"));
  clica("openCreditos");
  EXPECT_TRUE(visivel("panelCreditos"));
  EXPECT_EQ(texto("tCreditos"), "CREDITS");
  clica("closeCreditos");
  EXPECT_FALSE(visivel("panelCreditos"));
}

TEST_F(mainMenuTest, playLeadsToTheLevelSelectorAfterTheTransitionWithTheMusicGoingOn) {
  abre("MainMenu");
  ASSERT_TRUE(clica("btnJogar"));
  // Brackets the moment of the change: still the menu after 0.55 s, the selector by 0.65 s.
  game.stepSeconds(0.55);
  EXPECT_EQ(game.scene().name(), "MainMenu");
  game.stepSeconds(0.1);
  EXPECT_EQ(game.scene().name(), "Fases");
  EXPECT_TRUE(tocandoMenu());
}

TEST_F(mainMenuTest, inAWindowTheRunsFirstMenuFrameIsTheSkyAndTheButtonsComeWithTheSecond) {
  // Set before the load, because the sky-only first frame belongs to a run with a window.
  game.engine().setHeadless(false);
  game.engine().loadSceneNow("MainMenu");
  game.stepFrames(1);
  EXPECT_FALSE(visivel("btnJogar"));
  EXPECT_FALSE(visivel("transition"));
  EXPECT_TRUE(visivel("estrelaDoCeu"));
  game.stepFrames(1);
  EXPECT_TRUE(visivel("btnJogar"));
  EXPECT_TRUE(visivel("transition"));
  game.stepSeconds(1.0);
  EXPECT_FALSE(visivel("transition")) << "the overlay goes once it has uncovered the menu";
  ASSERT_TRUE(clica("btnJogar"));
  EXPECT_TRUE(visivel("transition")) << "and comes back for the exit";
  game.stepSeconds(0.65);
  EXPECT_EQ(game.scene().name(), "Fases");
}

TEST_F(mainMenuTest, theLevelsPanelOpensAnUnlockedLevelAndSaysSoForALockedOne) {
  // A scene with a single object is enough, as the test only looks at the name of the scene that
  // was loaded.
  game.engine().registerScene("Fase_2", [](astro::Scene& s) { s.createObject("fase"); });
  gravaFases({{1, 4, 3, 1}, {2, 3, 0, 1}});
  ajustes().setString("lang", "en-US");
  abre("MainMenu");
  ASSERT_TRUE(clica("toggleNiveis"));
  game.stepFrames(1);
  EXPECT_FALSE(visivel("tNivelBloqueado"));
  // Level 3 is the first one without a record, right after level 2, which is open with 0 stars.
  // Each press must replace the number in the notice.
  for (int n : {5, 14, 3}) {
    ASSERT_TRUE(clica("nivel " + std::to_string(n))) << "every slot can be pressed";
    game.stepFrames(1);
    EXPECT_TRUE(visivel("tNivelBloqueado")) << n;
    EXPECT_EQ(texto("tNivelBloqueado"), "Level " + std::to_string(n) + " is still locked.");
  }
  // Counted from the last press, just over the notice's 2 s.
  game.stepSeconds(2.1);
  EXPECT_FALSE(visivel("tNivelBloqueado")) << "the notice goes after 2 s";
  EXPECT_EQ(game.scene().name(), "MainMenu");
  ASSERT_TRUE(clica("nivel 2"));
  game.stepSeconds(0.7);
  EXPECT_EQ(game.scene().name(), "Fase_2");

  SCOPED_TRACE("a fresh game: level 1 is open");
  game.engine().registerScene("Fase_1", [](astro::Scene& s) { s.createObject("fase"); });
  // With no records at all, level 1 must still be open.
  gravaFases({});
  abre("MainMenu");
  ASSERT_TRUE(clica("toggleNiveis"));
  EXPECT_TRUE(objeto("nivel 1")->getComponentInChildren<astro::Text>(true)->gameObject().activeSelf());
  ASSERT_TRUE(clica("nivel 1"));
  game.stepSeconds(0.7);
  EXPECT_EQ(game.scene().name(), "Fase_1");
}

TEST_F(mainMenuTest, escapeQuitsTheApplication) {
  abre("MainMenu");
  EXPECT_FALSE(game.engine().quitRequested());
  game.key("Escape");
  game.stepFrames(1);
  EXPECT_TRUE(game.engine().quitRequested());
}

TEST_F(mainMenuTest, escapeClosesTheOpenPanelFirstAndQuitsOnlyFromTheBareMenu) {
  struct Caso {
    const char* abre;
    const char* painel;
  };
  abre("MainMenu");
  for (const Caso& c : {Caso{"toggleConfig", "telaConfig"}, Caso{"toggleNiveis", "panelNiveis"},
                        Caso{"openCreditos", "panelCreditos"}}) {
    SCOPED_TRACE(c.abre);
    ASSERT_TRUE(clica(c.abre));
    // A second lets the panel finish opening, and the one after Escape lets it finish closing,
    // before visibility is read.
    game.stepSeconds(1.0);
    ASSERT_TRUE(visivel(c.painel));
    game.key("Escape");
    game.stepSeconds(1.0);
    EXPECT_FALSE(visivel(c.painel));
    EXPECT_FALSE(game.engine().quitRequested());
  }
  game.key("Escape");
  game.stepFrames(1);
  EXPECT_TRUE(game.engine().quitRequested());
}

}  // namespace

TEST_F(mainMenuTest, escapeClosesAnOpenGamesServiceScreenBeforeItQuits) {
  abre("MainMenu");
  // Opened directly on the scene, without going through the menu's buttons.
  abreTelaServicoJogos(game.scene(), "achievements", "");
  game.key("Escape");
  // A second frame shows that the Escape which closed the screen does not reach the menu
  // afterwards and quit.
  game.stepFrames(2);
  EXPECT_FALSE(game.engine().quitRequested());
  EXPECT_EQ(telaServicoJogosAberta(game.scene()), nullptr);
  game.key("Escape");
  game.stepFrames(1);
  EXPECT_TRUE(game.engine().quitRequested());
}
