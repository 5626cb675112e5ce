// The local games service's screens: the twelve achievements with their translated names and
// the dates of those unlocked, and the leaderboard's scores best first, closed by button or Escape.
#include "flow/ConfiguracaoPlayGames.h"
#include "flow/telaServicoJogos.h"
#include "level/cenaDeFase.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "widgets/listaRolavel.h"

namespace {

// Each test gets its own game, while the translator and the games service are shared by the whole
// process and have to be put back by hand.
class TelasServicoJogos : public ::testing::Test {
 protected:
  astro::test::TestGame game;
  // The order matters: shared state is cleared first, then the screens are registered, then a
  // scene is loaded for them to open over. With no active service set, `GamesService::active()`
  // leads to the local one, which is how the tests reach these screens.
  void SetUp() override {
    Kovani::I18n::reset();
    astro::GamesService::setActive(nullptr);
    registraTelasServicoJogos();
    game.loadScene("MainMenu", [](astro::Scene& s) { s.createObject("tela"); });
  }
  // The local service outlives this game, so its presenter is emptied to keep later tests from
  // opening screens through it.
  void TearDown() override { astro::LocalGamesService::setPresenter({}); }
  // Finds texts by their object's name and keeps the order in which the scene lists them; the
  // ranking checks depend on that order.
  std::vector<std::string> textos(const std::string& nome) {
    std::vector<std::string> out;
    for (astro::Text* t : game.scene().findObjectsOfType<astro::Text>()) {
      if (t->gameObject().name == nome) out.push_back(t->text());
    }
    return out;
  }
};

}  // namespace

TEST_F(TelasServicoJogos, achievementsListAllTwelveTranslatedWithTheDateOfThoseUnlocked) {
  Kovani::I18n::setLocale("pt-BR");
  auto& servico = astro::LocalGamesService::instance();
  // One achievement is completed and one is left at 40 percent, so exactly one of the twelve may
  // show as unlocked.
  servico.reportProgress(ConfiguracaoPlayGames::achievementPassTheFirstLevel, 100.0, {});
  servico.reportProgress(ConfiguracaoPlayGames::achievementHiddenPlace, 40.0, {});
  astro::GamesService::active().showAchievements();
  ASSERT_NE(telaServicoJogosAberta(game.scene()), nullptr);
  EXPECT_EQ(textos("tServicoJogos"), std::vector<std::string>{"CONQUISTAS"});
  std::vector<std::string> nomes = textos("nomeConquista");
  ASSERT_EQ(nomes.size(), 12u);
  EXPECT_EQ(nomes.front(), Kovani::I18n::instance().translate("CONQUISTA_PRIMEIRA_FASE_NOME", {}));
  // The translator returns the key itself when an entry is missing, so the equality above would
  // hold even without a translation; this line rules that out.
  EXPECT_NE(nomes.front(), "CONQUISTA_PRIMEIRA_FASE_NOME");
  int desbloqueadas = 0;
  for (const auto& o : game.scene().objects()) desbloqueadas += o->name == "conquistaDesbloqueada";
  EXPECT_EQ(desbloqueadas, 1) << "progress below 100 stays locked";
  std::vector<std::string> datas = textos("dataConquista");
  // The date is that of the test run, so only its length, 16 characters, can be checked.
  EXPECT_EQ(datas.front().size(), std::string("YYYY-MM-DD HH:MM").size());
  // Twelve rows less the one unlocked leave 11 empty dates.
  EXPECT_EQ(std::count(datas.begin(), datas.end(), ""), 11);
  game.key("Escape");
  game.stepFrames(1);
  EXPECT_EQ(telaServicoJogosAberta(game.scene()), nullptr);
}

TEST_F(TelasServicoJogos, theLeaderboardShowsScoresBestFirstAndTheCloseButtonEndsIt) {
  auto& servico = astro::LocalGamesService::instance();
  // The lower score is posted first, so the expected 120 before 60 cannot come from the order of
  // posting.
  servico.postScore(60, ConfiguracaoPlayGames::leaderboardStars, {});
  servico.postScore(120, ConfiguracaoPlayGames::leaderboardStars, {});
  servico.showLeaderboard(ConfiguracaoPlayGames::leaderboardStars);
  EXPECT_EQ(textos("tServicoJogos"), std::vector<std::string>{"LEADERBOARD"});
  EXPECT_EQ(textos("pontos"), (std::vector<std::string>{"120", "60"}));
  EXPECT_EQ(textos("posicao"), (std::vector<std::string>{"1.", "2."}));
  // Opening again replaces the screen.
  servico.showLeaderboard(ConfiguracaoPlayGames::leaderboardStars);
  // The frame lets the replaced screen go; with both still present there would be four scores
  // instead of two.
  game.stepFrames(1);
  EXPECT_EQ(textos("pontos").size(), 2u);
  bool fechou = false;
  for (astro::Button* b : game.scene().findObjectsOfType<astro::Button>()) {
    // `fechou` stays false if the button is not found or does not accept the press, and the
    // assertion below stops the test in both cases.
    if (b->gameObject().name == "fecharServicoJogos") fechou = b->press();
  }
  ASSERT_TRUE(fechou);
  game.stepFrames(1);
  EXPECT_EQ(telaServicoJogosAberta(game.scene()), nullptr);
}

TEST_F(TelasServicoJogos, theAchievementsScrollInsideTheirPanelByDragAndByTheArrows) {
  astro::GamesService::active().showAchievements();
  game.stepFrames(1);
  auto* janela = game.scene().findByName("listaConquistas");
  ASSERT_NE(janela, nullptr);
  auto* lista = janela->getComponent<listaRolavel>();
  const astro::Rect painel = game.scene().findByName("servicoJogos")->getComponent<astro::RectTransform>()->worldRect();
  const astro::Rect vista = janela->getComponent<astro::RectTransform>()->worldRect();
  EXPECT_GE(vista.y, painel.y);
  EXPECT_LE(vista.y + vista.height, painel.y + painel.height);
  // Without room to scroll, the later comparison with the maximum would be 0 against 0 and prove
  // nothing.
  ASSERT_GT(lista->rolagemMaxima(), 0.0f) << "twelve achievements are more than the window shows";

  game.key("Down");
  game.stepFrames(2);
  EXPECT_GT(lista->rolagem(), 0.0f);
  // Goes on pressing well after the first step so that the list meets its lower limit; the offset
  // must then equal the maximum exactly.
  for (int i = 0; i < 10; ++i) {
    game.key("Down");
    game.stepFrames(2);
  }
  EXPECT_FLOAT_EQ(lista->rolagem(), lista->rolagemMaxima()) << "no further than the last row";

  // A finger dragging down brings the first rows back.
  auto& ui = game.scene().system<astro::UiSystem>();
  // The rectangle is in world units and the pointer events are in pixels, hence the conversion.
  const glm::vec2 meio = ui.worldToPixel(vista.center());
  game.input().pointerDown(1, meio);
  // Pixel y grows downwards, so adding 900 moves the finger down. The exact 0 expected afterwards
  // is the upper limit of the scroll.
  game.input().pointerMove(1, meio + glm::vec2(0.0f, 900.0f));
  game.input().pointerUp(1, meio + glm::vec2(0.0f, 900.0f));
  game.stepFrames(1);
  EXPECT_FLOAT_EQ(lista->rolagem(), 0.0f);
}
