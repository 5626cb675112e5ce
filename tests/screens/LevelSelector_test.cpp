// The level selector: icons from the records, the fresh-game shortcut into level 1, the page
// arithmetic, swiping by drag and by keyboard, a window that changes size, leaving, and an
// unreadable progress file.
#include "screens/LevelSelector.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/engine/App.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "progress/ArquivoProgresso.h"
#include "progress/SaveLoad.h"
#include "screens/LevelSelector.h"
#include "screens/PageSwiper.h"
#include "telasDeTeste.h"

namespace {

using telas::teste::TelaTest;

// Runs the level selector inside a whole game and checks what the player would meet: icons, pages,
// notices, log lines and the files left in the data folder. A test usually writes the progress
// file first, then opens "Fases", because the selector reads the records as it opens; with fewer
// than two records it goes straight on to level 1. Time moves only through stepFrames and
// stepSeconds, so a wait must come between an action and a check of its settled result. The
// helpers look the selector up in the scene now loaded.
class LevelSelectorTest : public TelaTest {
 protected:
  // "Fase_2" is given no scene, and the test that clicks on level 2 depends on that to see the
  // move refused.
  LevelSelectorTest() {
    // The first level, so that opening it can be seen to happen.
    game.engine().registerScene("Fase_1", [](astro::Scene& s) { s.createObject("fase 1"); });
  }
  // Dereferences the search result without a check, so call it only while a scene with a selector
  // is loaded. The reference ends with its scene, so fetch it again after abre or montaSeletor.
  LevelSelector& seletor() { return *game.scene().findObjectOfType<LevelSelector>(); }
  // The swiper sits on the holder. montaSeletor adds none itself, so there it has to come from the
  // selector's own set-up.
  PageSwiper& swiper() { return *seletor().levelHolder->getComponent<PageSwiper>(); }
  // The selector's part of the game's reported state. Its "icons" list runs on across the pages,
  // and its entries carry a name, a page counted from 1 and the texts shown.
  nlohmann::json estado() { return astro::App::stateOf(game.engine())["selector"]; }
  float holderX() { return seletor().levelHolder->transform().position().x; }

  /// A drag across the window from x0 to x1 (pixels) at mid height, then the snap's time.
  void arrasta(float x0, float x1) {
    const float y = 400.0f;
    game.input().pointerDown(0, {x0, y});
    game.stepFrames(1);
    // Four even moves, one per frame, so the swiper sees a drag in progress and not a jump. From
    // 900 to 631.2 the pointer passes 832.8, 765.6 and 698.4.
    for (int i = 1; i <= 4; ++i) {
      game.input().pointerMove(0, {x0 + (x1 - x0) * static_cast<float>(i) / 4.0f, y});
      game.stepFrames(1);
    }
    // The release gets a frame of its own, then 0.6 s lets the snap finish, so that holderX
    // afterwards reads a resting place and not a point on the way.
    game.input().pointerUp(0, {x1, y});
    game.stepFrames(1);
    game.stepSeconds(0.6);
  }

  /// A selector of our own sizes: the holder, the icons and the gaps in pixels.
  void montaSeletor(glm::vec2 holder, glm::vec2 icone, glm::vec2 espaco) {
    game.loadScene("seletorDeTeste", [=](astro::Scene& scene) {
      // The component is added before its fields are filled, so it cannot use them while being
      // added; they must all be set by the end of this builder.
      auto& seletor = scene.createObject("LevelSelector").addComponent<LevelSelector>();
      astro::GameObject& canvas = astro::ui::createCanvas(scene, "thisCanvas");
      // One canvas unit is one pixel here, so the sizes given keep their meaning at any window
      // size.
      canvas.getComponent<astro::Canvas>()->scaleMode = astro::Canvas::ScaleMode::ConstantPixelSize;
      seletor.thisCanvas = &canvas;
      seletor.levelHolder = &astro::ui::createRect(canvas, "levelHolder", astro::ui::Layout::centered({0, 0}, holder));
      seletor.iconSpacing = espaco;
      auto molde = [icone](bool aberto) {
        // Both values are captured by copy because the prefab's builder runs after molde has
        // returned.
        return astro::Prefab{"icone", [icone, aberto](astro::GameObject& o) {
                               astro::ui::applyLayout(o.addComponent<astro::RectTransform>(),
                                                      astro::ui::Layout::centered({0, 0}, icone));
                               o.addComponent<astro::Image>();
                               // A locked icon ends here, as a bare picture with no button to
                               // click and no texts to fill.
                               if (!aberto) return;
                               o.addComponent<astro::Button>();
                               // The number is created before the percentage: the paging test
                               // takes the first Text it finds in an icon as the level's number.
                               astro::ui::createText(o, "numero", astro::ui::Layout::stretch(), "");
                               astro::ui::createText(o, "percentual", astro::ui::Layout::stretch(), "");
                             }};
      };
      seletor.btnDesbloqueado = molde(true);
      seletor.btnBloqueado = molde(false);
    });
    game.stepFrames(1);
  }
  /// The page (from 1) an icon is on.
  int paginaDe(const astro::Component& icone) {
    // Compares the icon's direct parent with the holder's children, so the second child gives 2.
    // The result is 0 for something that is not directly on a page.
    const auto& paginas = seletor().levelHolder->transform().children();
    for (size_t i = 0; i < paginas.size(); ++i) {
      if (icone.transform().parent() == paginas[i]) return static_cast<int>(i) + 1;
    }
    return 0;
  }
  std::vector<int> iconesPorPagina() {
    // Counts the direct children of each page in the holder's order, so it equals the icon count
    // only while a page holds nothing but icons.
    std::vector<int> contagem;
    for (astro::Transform* p : seletor().levelHolder->transform().children()) contagem.push_back(p->childCount());
    return contagem;
  }
};

TEST_F(LevelSelectorTest, withNoFileItSavesLevelOnesRecordShowsItUnlockedAndOpensItAtOnce) {
  abre("Fases");
  auto lista = leArquivoProgresso(arquivoDeFases().string());
  ASSERT_TRUE(lista);
  ASSERT_EQ(lista->size(), 1u);
  // The arguments are level, stars in the level, stars taken and unlocked (1 or 0). Level 1 starts
  // unlocked with 0 of 1 star, hence the "0%" below.
  EXPECT_EQ(*(*lista)[0], ProgressoFase(1, 1, 0, 1));
  const auto icones = estado()["icons"];
  ASSERT_EQ(icones.size(), 14u);
  EXPECT_EQ(icones[0], (nlohmann::json{{"name", "Level 1"}, {"page", 1}, {"texts", {"1", "0%"}}}));
  // rfind with position 0 can match only at the start, so this asks whether the name begins with
  // "Level Block ".
  for (size_t i = 1; i < icones.size(); ++i)
    EXPECT_EQ(icones[i]["name"].get<std::string>().rfind("Level Block ", 0), 0u);
  // The request is logged during abre, while the scene itself changes only after the wait that
  // follows.
  EXPECT_EQ(game.log().count("carregaCena Fase_1"), 1);
  game.stepSeconds(0.6);
  EXPECT_EQ(game.scene().name(), "Fase_1");
}

TEST_F(LevelSelectorTest, theLevelIsReadiedAsTheChangeToItBegins) {
  int preparada = 0;
  game.engine().registerScenePreparer("Fase_1", [&] { ++preparada; });
  abre("Fases");
  EXPECT_EQ(preparada, 1);
  EXPECT_EQ(game.scene().name(), "Fases") << "readied while the overlay closes, before the load";
  game.stepSeconds(0.6);
  EXPECT_EQ(game.scene().name(), "Fase_1");
  // Still one after the load: the scene change must not ready the level a second time.
  EXPECT_EQ(preparada, 1);
}

TEST_F(LevelSelectorTest, aSingleRecordOpensLevelOneAsOnAFreshGame) {
  // The shortcut depends on how many records there are, not on the file being absent. 2 of 5 stars
  // gives 40%.
  gravaFases({{1, 5, 2, 1}});
  abre("Fases");
  EXPECT_EQ(game.log().count("carregaCena Fase_1"), 1);
  EXPECT_EQ(estado()["icons"][0]["texts"], (nlohmann::json{"1", "40%"}));
}

TEST_F(LevelSelectorTest, severalRecordsShowTheirShareOfStarsAndTheSelectorStays) {
  // Out of order on purpose, since icons follow the level number. 3 of 4 gives 75%; 2 of 3 is
  // 66.67 and is cut to 66%; a level with no stars shows 0% instead of dividing by zero. Level 4
  // has all its stars but a last field of 0, so it stays locked.
  gravaFases({{2, 3, 2, 1}, {1, 4, 3, 1}, {3, 0, 0, 1}, {4, 9, 9, 0}, {6, 10, 10, 1}});
  abre("Fases");
  // Longer than the 0.6 s in which the shortcut reaches level 1 in the tests above, so a late
  // change of scene would be caught.
  game.stepSeconds(1.0);
  EXPECT_EQ(game.scene().name(), "Fases");
  EXPECT_EQ(game.log().count("carregaCena Fase_1"), 0);
  const auto icones = estado()["icons"];
  auto nomeEtextos = [&](size_t i) { return std::pair{icones[i]["name"].get<std::string>(), icones[i]["texts"]}; };
  EXPECT_EQ(nomeEtextos(0), std::pair(std::string("Level 1"), nlohmann::json{"1", "75%"}));
  EXPECT_EQ(nomeEtextos(1), std::pair(std::string("Level 2"), nlohmann::json{"2", "66%"}));
  EXPECT_EQ(nomeEtextos(2), std::pair(std::string("Level 3"), nlohmann::json{"3", "0%"}));
  EXPECT_EQ(nomeEtextos(3), std::pair(std::string("Level Block 4"), nlohmann::json::array()));  // not unlocked
  EXPECT_EQ(nomeEtextos(4), std::pair(std::string("Level Block 5"), nlohmann::json::array()));  // no record
  EXPECT_EQ(nomeEtextos(5), std::pair(std::string("Level 6"), nlohmann::json{"6", "100%"}));

  ASSERT_TRUE(clica("Level 2"));
  // The request is logged even though the move is refused afterwards, so this line alone does not
  // prove that a scene was loaded.
  EXPECT_EQ(game.log().count("carregaCena Fase_2"), 1);
  // This game has no level 2: the move is refused before the overlay covers the selector.
  game.stepSeconds(1.0);
  EXPECT_EQ(game.log().count("TROCA DE CENA RECUSADA: A CENA \"Fase_2\" NAO EXISTE"), 1);
  EXPECT_EQ(game.scene().name(), "Fases");
  // An ordinary search could miss an overlay that is switched off, which is the very state
  // expected here.
  astro::GameObject* overlay = game.scene().findByNameIncludingInactive("transition");
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->activeInHierarchy()) << "no overlay left over the selector";
  ASSERT_TRUE(clica("Level 1")) << "the selector still takes clicks";
  game.stepSeconds(1.0);
  EXPECT_EQ(game.scene().name(), "Fase_1");
}

TEST_F(LevelSelectorTest, pagesHoldAsManyIconsAsFitAndTheLastOneTheRest) {
  // Two records keep the selector from leaving for level 1 while its pages are being counted.
  gravaFases({{1, 1, 0, 1}, {2, 1, 0, 1}});
  struct Caso {
    glm::vec2 holder, icone, espaco;
    std::vector<int> paginas;
  };
  for (const Caso& c : {
           // Gaps count only between icons. Across, 4 icons and 3 gaps take 550 of 600, and a
           // fifth would need 700; down, 3 icons and 2 gaps take exactly 400. That is 12 a page,
           // leaving 2 of the 14. In the next case 3 x 100 + 2 x 25 = 350 and 2 x 100 + 50 = 250
           // fill the holder exactly, so an exact fit must count as fitting. A holder smaller than
           // an icon still gets one per page.
           Caso{{600, 400}, {100, 100}, {50, 50}, {12, 2}},               // 4 x 3
           Caso{{350, 250}, {100, 100}, {25, 50}, {6, 6, 2}},             // exactly 3 x 2
           Caso{{1200, 500}, {100, 100}, {20, 20}, {14}},                 // 10 x 4: one page
           Caso{{60, 60}, {100, 100}, {10, 10}, std::vector<int>(14, 1)}  // smaller than one icon
       }) {
    SCOPED_TRACE(testing::Message() << c.holder.x << "x" << c.holder.y);
    montaSeletor(c.holder, c.icone, c.espaco);
    EXPECT_EQ(iconesPorPagina(), c.paginas);
    EXPECT_EQ(swiper().totalPages, static_cast<int>(c.paginas.size()));
    // Names count again from 1 on each page; the numbers shown go on.
    if (c.paginas.size() > 1) {
      // The first icon of the second page: level 13 in the first case, 7 in the second and 2 in
      // the last.
      const astro::GameObject& primeiro = seletor().levelHolder->transform().child(1)->child(0)->gameObject();
      const bool aberto = c.paginas[0] == 1;  // level 2 has a record, levels 7 and 13 none
      EXPECT_EQ(primeiro.name, aberto ? "Level 1" : "Level Block 1");
      if (aberto) {
        // The icon named "Level 1" shows "2" here, so the name must not be used to tell which
        // level it opens.
        EXPECT_EQ(primeiro.getComponentInChildren<astro::Text>()->text(), "2");
      }
    }
  }
}

TEST_F(LevelSelectorTest, aDragOfAFifthOfTheScreenTurnsThePageAndAShorterOneSnapsBack) {
  gravaFases({{1, 1, 0, 1}, {2, 1, 0, 1}});
  abre("Fases");
  ASSERT_EQ(swiper().totalPages, 2);
  const float largura = 1280.0f;
  // The resting place of page 1. Page 2 rests one window width further left, at inicio - 1280.
  const float inicio = holderX();

  // A fifth of 1280 is 256 pixels. This drag covers 243.2 and must snap back; the next covers
  // 268.8 and must turn the page.
  arrasta(900.0f, 900.0f - 0.19f * largura);
  EXPECT_EQ(swiper().pagina(), 1);
  EXPECT_FLOAT_EQ(holderX(), inicio);

  arrasta(900.0f, 900.0f - 0.21f * largura);
  EXPECT_EQ(swiper().pagina(), 2);
  EXPECT_FLOAT_EQ(holderX(), inicio - largura);

  // The pointer ends at 300 - 640 = -340, outside the window, and the release there must still
  // bring the holder back to page 2.
  arrasta(300.0f, 300.0f - 0.5f * largura);  // past the last page
  EXPECT_EQ(swiper().pagina(), 2);
  EXPECT_FLOAT_EQ(holderX(), inicio - largura);

  arrasta(300.0f, 300.0f + 0.3f * largura);
  EXPECT_EQ(swiper().pagina(), 1);
  arrasta(300.0f, 300.0f + 0.5f * largura);  // before the first page
  EXPECT_EQ(swiper().pagina(), 1);
  EXPECT_FLOAT_EQ(holderX(), inicio);
  EXPECT_EQ(game.scene().name(), "Fases") << "a drag that starts on an icon opens nothing";
}

TEST_F(LevelSelectorTest, theArrowKeysTurnThePagePastTheLastIconAndFollowTheSelection) {
  gravaFases({{1, 1, 0, 1}, {2, 1, 0, 1}});
  abre("Fases");
  // Stops at the first page turn. The limit of four presses makes a selection that never leaves
  // page 1 fail the check below instead of looping forever.
  for (int i = 0; i < 4 && swiper().pagina() == 1; ++i) {
    game.input().pressNavigation(astro::NavCommand::Right);
    game.stepFrames(1);
  }
  EXPECT_EQ(swiper().pagina(), 2);
  game.input().pressNavigation(astro::NavCommand::Left);  // the selection moves back to level 1
  game.stepFrames(1);
  EXPECT_EQ(swiper().pagina(), 1);
}

TEST_F(LevelSelectorTest, theHolderStaysOneScreenWideAndThePagesInPlaceWhenTheWindowChanges) {
  gravaFases({{1, 1, 0, 1}, {2, 1, 0, 1}});
  // The size is set before opening and changed afterwards, so the pages are built for 1000 pixels
  // and must follow the live change to 1600.
  game.engine().setRenderTarget(nullptr, {1000, 700});
  abre("Fases");
  game.engine().setRenderTarget(nullptr, {1600, 900});
  game.stepFrames(2);
  auto* holder = seletor().levelHolder->getComponent<astro::RectTransform>();
  EXPECT_FLOAT_EQ(holder->worldRect().width, 1600.0f);
  // The last page shows an error best, because a wrong page width adds up over all the pages
  // before it.
  swiper().vaiParaPagina(swiper().totalPages);
  game.stepSeconds(0.6);
  auto* ultima = seletor()
                     .levelHolder->transform()
                     .child(swiper().totalPages - 1)
                     ->gameObject()
                     .getComponent<astro::RectTransform>();
  EXPECT_NEAR(ultima->worldRect().x, 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(ultima->worldRect().width, 1600.0f);
}

TEST_F(LevelSelectorTest, escapeAndTheBackButtonReturnToTheMainMenu) {
  gravaFases({{1, 1, 0, 1}, {2, 1, 0, 1}});
  abre("Fases");
  game.key("Escape");
  game.stepFrames(1);
  EXPECT_EQ(game.log().count("carregaCena MainMenu"), 1);
  game.stepSeconds(0.6);
  EXPECT_EQ(game.scene().name(), "MainMenu");

  // The selector was left by the first route, so it is opened again for the second.
  abre("Fases");
  ASSERT_TRUE(clica("voltar"));
  game.stepSeconds(0.6);
  EXPECT_EQ(game.scene().name(), "MainMenu");
}

TEST_F(LevelSelectorTest, anUnreadableFileIsKeptUnderANewNameThePlayerIsToldAndLevelOneOpensAfter) {
  gravaArquivoTruncado();
  // Read before opening the selector: afterwards this path holds a new file with level 1's record,
  // and the old bytes are under the other name.
  const std::string antigo = conteudo(arquivoDeFases());
  abre("Fases");
  const auto guardado = game.dataDir() / "fases.gd.ilegivel-1";
  EXPECT_EQ(conteudo(guardado), antigo);
  EXPECT_EQ(game.log().count("PROGRESSO ILEGÍVEL MOVIDO " + arquivoDeFases().string() + " -> " + guardado.string()), 1);
  EXPECT_TRUE(visivel("panelProgressoIlegivel"));
  EXPECT_NE(texto("tProgressoIlegivel").find(guardado.string()), std::string::npos) << texto("tProgressoIlegivel");
  auto lista = leArquivoProgresso(arquivoDeFases().string());
  ASSERT_TRUE(lista);
  ASSERT_EQ(lista->size(), 1u);
  EXPECT_EQ(*(*lista)[0], ProgressoFase(1, 1, 0, 1));
  EXPECT_EQ(estado()["icons"][0]["texts"], (nlohmann::json{"1", "0%"}));

  game.stepSeconds(1.0);
  EXPECT_EQ(game.scene().name(), "Fases") << "the notice waits for the player";
  // Closing the notice lets the held-back shortcut go on: the new file has a single record, so
  // level 1 opens.
  ASSERT_TRUE(clica("fechaAvisoProgresso"));
  EXPECT_FALSE(visivel("panelProgressoIlegivel"));
  game.stepSeconds(0.6);
  EXPECT_EQ(game.scene().name(), "Fase_1");
}

}  // namespace

namespace {

TEST_F(LevelSelectorTest, aFileSpoiledDuringTheRunGivesBackTheRecordsReadEarlier) {
  gravaFases({{1, 4, 3, 1}, {2, 3, 2, 1}});
  // Must come before the file is spoiled, as the records recovered below can only come from what
  // this call read.
  SaveLoad::Load();  // the main menu or a level read them earlier in this run
  std::ofstream(arquivoDeFases(), std::ios::binary | std::ios::trunc) << "not a progress file";
  abre("Fases");
  EXPECT_EQ(conteudo(game.dataDir() / "fases.gd.ilegivel-1"), "not a progress file");
  EXPECT_EQ(estado()["icons"][1]["texts"], (nlohmann::json{"2", "66%"}));
  // The recovered records are also written back, so the new file holds both and not just level
  // 1's.
  auto lista = leArquivoProgresso(arquivoDeFases().string());
  ASSERT_TRUE(lista);
  EXPECT_EQ(lista->size(), 2u);
  clica("fechaAvisoProgresso");
  game.stepSeconds(0.7);
  EXPECT_EQ(game.scene().name(), "Fases") << "with two records the selector stays";
}

}  // namespace

namespace {

// Takes the rights of an ordinary user while it lives when the tests run as root, for whom no
// file is ever unreadable by permission.
class ComoUsuarioComum {
 public:
  // Only the effective user changes; the real one stays root, which is what allows the way back.
  // For an ordinary user the first test fails and seteuid is not called.
  ComoUsuarioComum() : trocou_(::geteuid() == 0 && ::seteuid(65534) == 0) {}
  ~ComoUsuarioComum() {
    // Stops the whole run if root cannot be taken back, since the later tests would otherwise go
    // on with the wrong rights.
    if (trocou_ && ::seteuid(0) != 0) std::abort();
  }
  // A copy would give root back when it died, while the first object was still meant to hold the
  // lower rights.
  ComoUsuarioComum(const ComoUsuarioComum&) = delete;
  ComoUsuarioComum& operator=(const ComoUsuarioComum&) = delete;

 private:
  // True only if the constructor really changed the user, so the destructor undoes nothing it did
  // not do.
  bool trocou_;
};

std::vector<ProgressoFase> quatorzeFases() {
  std::vector<ProgressoFase> fases;
  // Fourteen records would keep the selector open, so level 1 opening later shows that the game
  // went on without them.
  for (int n = 1; n <= 14; ++n) fases.emplace_back(n, 5, 4, 1);
  return fases;
}

// Only a fault of the file's bytes moves it aside: a file the game cannot open or read is the
// player's progress out of reach, left exactly as it is, and the game plays on without saving.
TEST_F(LevelSelectorTest, onlyBadContentMovesTheFileAsideAFileOutOfReachIsLeftAndNothingIsSaved) {
  struct Caso {
    const char* nome;
    std::function<void(const std::filesystem::path&)> estraga;  // applied to a file of fourteen levels
    bool movido;
    const char* motivo;  // in the player's notice, for a file out of reach
  } casos[] = {
      {"permission denied", [](const auto& f) { std::filesystem::permissions(f, std::filesystem::perms::none); }, false,
       "cannot open: Permission denied"},
      {"a folder",
       [](const auto& f) {
         // The name must be free before a folder can take it.
         std::filesystem::remove(f);
         std::filesystem::create_directory(f);
       },
       false, "a folder, not a file"},
      {"a pipe",
       [](const auto& f) {
         std::filesystem::remove(f);
         // A plain open of a pipe for reading waits for a writer, and there is none, so the kind
         // of file has to be known before it is opened.
         ASSERT_EQ(::mkfifo(f.c_str(), 0666), 0);
       },
       false, "not a regular file"},
      {"a bad byte",
       [](const auto& f) {
         // One byte changes and the length stays the same: the file opens and reads well, and only
         // its content is wrong.
         std::string bytes = conteudo(f);
         bytes[0] = 'X';
         std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
       },
       true, ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Each case starts from an empty folder, so a file set aside or left by one case cannot be
    // counted in the next.
    std::filesystem::remove_all(game.dataDir());
    std::filesystem::create_directories(game.dataDir());
    // Writable by anyone, so that a wrongful move or save would succeed and be seen.
    std::filesystem::permissions(game.dataDir(), std::filesystem::perms::all);
    // The case before may have left saving refused, which would make the SaveFase calls below
    // throw.
    SaveLoad::Reinicia();
    for (const auto& f : quatorzeFases()) SaveLoad::SaveFase(f);
    // Starts over once more, so the fourteen records are not in memory when the selector opens;
    // otherwise they could be given back as in the test of a file spoiled during the run.
    SaveLoad::Reinicia();
    const auto arquivo = arquivoDeFases();
    const std::string quatorze = conteudo(arquivo);
    caso.estraga(arquivo);
    const auto antes = std::filesystem::status(arquivo).type();
    // Only a regular file is read here, as reading the pipe would wait forever.
    const std::string estragado = std::filesystem::is_regular_file(arquivo) ? conteudo(arquivo) : "";
    // Drops what the preparation logged, so the counts below belong to this opening alone.
    game.log().clear();
    {
      // The lower rights last only for this block; the checks after it need the full ones to look
      // at the files.
      ComoUsuarioComum comum;
      abre("Fases");
      game.stepSeconds(0.2);
    }
    EXPECT_TRUE(visivel("panelProgressoIlegivel"));
    const std::string aviso = texto("tProgressoIlegivel");
    const auto guardado = game.dataDir() / "fases.gd.ilegivel-1";
    if (caso.movido) {
      EXPECT_EQ(conteudo(guardado), estragado);
      EXPECT_NE(aviso.find(guardado.string()), std::string::npos) << aviso;
    } else {
      EXPECT_FALSE(std::filesystem::exists(guardado));
      EXPECT_EQ(std::filesystem::status(arquivo).type(), antes);
      EXPECT_NE(aviso.find(arquivo.string()), std::string::npos) << aviso;
      EXPECT_NE(aviso.find(caso.motivo), std::string::npos) << aviso;
      EXPECT_NE(aviso.find("without saving"), std::string::npos) << aviso;
      EXPECT_EQ(game.log().count("ERRO LOAD PROGRESSO " + arquivo.string() + ": " + caso.motivo), 1);
      // Level 1 can still be played: the notice first, then the level, with nothing saved.
      ASSERT_TRUE(clica("fechaAvisoProgresso"));
      game.stepSeconds(0.7);
      EXPECT_EQ(game.scene().name(), "Fase_1");
      // Tried after the full rights are back, so when the tests run as root the refusal comes from
      // what the load found and not from the file's permissions.
      EXPECT_THROW(SaveLoad::SaveFase(ProgressoFase(1, 5, 5, 1)), ErroProgresso);
      // Comes after the refused save, so that save met the file still out of reach. The right to
      // read is needed for the comparison below.
      std::filesystem::permissions(arquivo, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
      if (std::filesystem::is_regular_file(arquivo)) {
        // Of the cases left in place only the one without permission is a regular file, and it
        // must still hold its first bytes.
        EXPECT_EQ(conteudo(arquivo), quatorze);
      }
    }
    std::vector<std::string> nomes;
    for (const auto& e : std::filesystem::directory_iterator(game.dataDir())) nomes.push_back(e.path().filename());
    // Whether the save went through or was refused, no temporary file may stay in the folder.
    EXPECT_EQ(std::count_if(nomes.begin(), nomes.end(), [](const auto& n) { return n.find(".tmp-") != n.npos; }), 0);
  }
}

// A save killed between writing its temporary file and renaming it leaves the temporary behind;
// the next start removes it, and nothing of another name or of a live process.
TEST_F(LevelSelectorTest, leftOverTemporariesOfKilledSavesAreRemovedAtTheNextStart) {
  gravaFases({{1, 4, 3, 1}});
  const auto pasta = game.dataDir();
  pid_t morto = ::fork();
  // _exit ends the child without running the test program's own exit work. Waiting for it then
  // frees its number, so that the number belongs to no process; until then the system would still
  // list it.
  if (morto == 0) ::_exit(0);
  ::waitpid(morto, nullptr, 0);
  const std::string deMorto = "fases.gd.tmp-" + std::to_string(morto) + "-1";
  // The parent of the test program serves as a process that is still running.
  const std::string deVivo = "fases.gd.tmp-" + std::to_string(::getppid()) + "-3";
  // The last two names must stay: "x" is not a process number, and "outro.gd" is not the progress
  // file.
  for (const std::string& nome : {deMorto, deVivo, std::string("fases.gd.tmp-x-1"), std::string("outro.gd.tmp-1-1")}) {
    std::ofstream(pasta / nome) << "meio save";
  }
  abre("Fases");
  EXPECT_FALSE(std::filesystem::exists(pasta / deMorto));
  EXPECT_EQ(game.log().count("TEMPORÁRIO DE SAVE REMOVIDO " + (pasta / deMorto).string()), 1);
  for (const char* fica : {"fases.gd", "fases.gd.tmp-x-1", "outro.gd.tmp-1-1"}) {
    EXPECT_TRUE(std::filesystem::exists(pasta / fica)) << fica;
  }
  EXPECT_TRUE(std::filesystem::exists(pasta / deVivo)) << "a live process may be in the middle of its save";
}

// Every shape shows which page is up and turns pages for a mouse or a finger: the arrows move one
// page, the one with no page that way is greyed out, the label reads "page / pages"; the icons of
// a page keep clear of the window's sides.
TEST_F(LevelSelectorTest, theArrowsTurnThePagesTheLabelSaysWhichAndIconsKeepOffTheEdges) {
  gravaFases({{1, 1, 0, 1}, {2, 1, 0, 1}});
  for (glm::ivec2 janela : {glm::ivec2{1280, 720}, {800, 480}, {1024, 768}, {2560, 1080}, {720, 1280}}) {
    SCOPED_TRACE(testing::Message() << janela.x << "x" << janela.y);
    // Set before abre, because how many icons fit on a page, and so how many pages there are,
    // depends on the window.
    game.engine().setRenderTarget(nullptr, janela);
    abre("Fases");
    const int paginas = swiper().totalPages;
    if (paginas == 1) {
      // Every level on one page (an ultrawide window): nothing to turn, nothing to tell.
      EXPECT_FALSE(visivel("paginaAnterior"));
      EXPECT_FALSE(visivel("proximaPagina"));
      EXPECT_EQ(texto("tPagina"), "");
    } else {
      EXPECT_EQ(texto("tPagina"), "1 / " + std::to_string(paginas));
      // The pointer is kept over both page turns: the arrow stays the same object and only changes
      // whether it can be pressed.
      auto* anterior = objeto("paginaAnterior")->getComponent<astro::Button>();
      EXPECT_FALSE(anterior->interactable());
      ASSERT_TRUE(clica("proximaPagina"));
      game.stepSeconds(0.6);
      EXPECT_EQ(swiper().pagina(), 2);
      EXPECT_EQ(texto("tPagina"), "2 / " + std::to_string(paginas));
      EXPECT_TRUE(anterior->interactable());
      ASSERT_TRUE(clica("paginaAnterior"));
      game.stepSeconds(0.6);
      EXPECT_EQ(swiper().pagina(), 1);
    }

    // Half the gap between icons, less one pixel for rounding. With a gap of 40 the margin is 19,
    // so in an 800 pixel window icons must lie between 19 and 781.
    const float margem = seletor().iconSpacing.x / 2.0f - 1.0f;
    for (astro::Button* b : seletor().levelHolder->getComponentsInChildren<astro::Button>()) {
      // Page 1 is the one showing, as the steps above turned back to it; the icons of the other
      // pages lie outside the window and would fail.
      if (paginaDe(*b) != 1) continue;
      const astro::Rect r = b->gameObject().getComponent<astro::RectTransform>()->worldRect();
      EXPECT_GE(r.x, margem) << b->gameObject().name;
      EXPECT_LE(r.x + r.width, static_cast<float>(janela.x) - margem) << b->gameObject().name;
    }
  }
}

}  // namespace
