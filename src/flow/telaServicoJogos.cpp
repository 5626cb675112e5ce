// The achievements and leaderboard screens of the local games service.
#include "flow/telaServicoJogos.h"

#include <algorithm>

#include "flow/ConfiguracaoPlayGames.h"
#include "i18n/I18n.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/services/GamesService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "widgets/elementosDeTela.h"
#include "widgets/gerenteDaSelecao.h"
#include "widgets/listaRolavel.h"

namespace {

using astro::ui::Layout;

constexpr const char* kNome = "telaServicoJogos";
constexpr int kOrdem = 950;  // over every screen, under the transition
constexpr int kLinhasDoRanking = 10;
constexpr glm::vec2 kPainel{1760.0f, 980.0f};
// Two cells of 820 with a gap of 40 between them make 1680, the panel's 1760 less the 80 the list
// gives up at its sides. A change to one width needs the others changed too.
constexpr glm::vec2 kCelula{820.0f, 128.0f};
const glm::vec4 kCorApagada{0.62f, 0.66f, 0.78f, 1.0f};

// Common label maker of both screens. Best fit is on because names and descriptions vary in length
// with the language, while their boxes are fixed.
astro::Text& texto(astro::GameObject& pai, const char* nome, const Layout& onde, std::string t, int tamanho,
                   astro::FontFace face, astro::TextAnchor alinhamento = astro::TextAnchor::MiddleLeft) {
  astro::Text& label = astro::ui::createText(pai, nome, onde, std::move(t), tamanho, face);
  label.alignment = alinhamento;
  label.bestFit = true;
  return label;
}

void icone(astro::GameObject& pai, const char* quadro, const Layout& onde) {
  telas::criaFigura(pai, "icone", onde, quadro).preserveAspect = true;
}

// Walks the game's own table, not the service's records, so each achievement gets a cell even when
// the service has nothing stored for it. The records are matched to the table by id.
void listaConquistas(astro::GameObject& painel, Kovani::I18n& i18n) {
  const std::vector<astro::AchievementRecord> registros = astro::LocalGamesService::instance().achievements();
  const auto& conquistas = ConfiguracaoPlayGames::conquistas();
  // Two achievements a row in a list that scrolls, however many there are.
  listaRolavel& lista = criaListaRolavel(
      painel, "listaConquistas", Layout{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, -50.0f}, {-80.0f, -220.0f}});
  lista.espaco = 14.0f;
  // One arrow step moves the list by one row with its gap: 128 + 14 = 142.
  lista.passoDasSetas = kCelula.y + lista.espaco;
  // Kept outside the loop because two cells share a row: an even k makes the row and the odd k
  // after it fills the right half. As k starts at 0, the pointer is set before its first use.
  astro::GameObject* fila = nullptr;
  for (size_t k = 0; k < conquistas.size(); ++k) {
    const auto& c = conquistas[k];
    auto r = std::find_if(registros.begin(), registros.end(),
                          [&](const astro::AchievementRecord& a) { return a.id == *c.id; });
    // An achievement without a record counts as locked. The end test must come first, since r
    // cannot be read when nothing was found.
    const bool desbloqueada = r != registros.end() && r->unlocked;
    if (k % 2 == 0) fila = &lista.adicionaLinha("filaConquistas", kCelula.y);
    // Centres of the two columns, measured from the middle of the row: -410 - 20 = -430 and 410 +
    // 20 = 430. The cells then span -840 to -20 and 20 to 840.
    const float x = k % 2 == 0 ? -kCelula.x / 2 - 20.0f : kCelula.x / 2 + 20.0f;
    astro::Image& linha = astro::ui::createImage(*fila, desbloqueada ? "conquistaDesbloqueada" : "conquistaBloqueada",
                                                 Layout::centered({x, 0.0f}, kCelula));
    linha.color = desbloqueada ? glm::vec4(0.16f, 0.3f, 0.5f, 0.9f) : glm::vec4(0.1f, 0.12f, 0.2f, 0.9f);
    // The cell is only a picture and takes no pointer input itself.
    linha.raycastTarget = false;
    icone(linha.gameObject(), desbloqueada ? "ui/icone/conquistas" : "ui/icone/cadeado",
          Layout::at({0.0f, 0.5f}, {14.0f, 0.0f}, {96.0f, 96.0f}));
    astro::Text& nome =
        texto(linha.gameObject(), "nomeConquista", Layout::at({0.0f, 1.0f}, {126.0f, -8.0f}, {660.0f, 50.0f}),
              i18n.translate(c.chaveNome, {}), 34, astro::FontFace::TitleBold);
    astro::Text& descricao =
        texto(linha.gameObject(), "descricaoConquista", Layout::at({0.0f, 0.0f}, {126.0f, 30.0f}, {660.0f, 44.0f}),
              i18n.translate(c.chaveDescricao, {}), 24, astro::FontFace::Sans);
    // r is read only when desbloqueada is true, which already implies that a record was found. A
    // locked cell gets an empty date.
    texto(linha.gameObject(), "dataConquista", Layout::at({1.0f, 0.0f}, {-14.0f, 4.0f}, {300.0f, 28.0f}),
          desbloqueada ? r->unlockedAt : "", 20, astro::FontFace::Sans, astro::TextAnchor::MiddleRight);
    if (!desbloqueada) {
      nome.color = kCorApagada;
      descricao.color = kCorApagada;
    }
  }
}

// Shows the scores in the order the service returns them; nothing is sorted here, so the position
// is just the index plus one.
void listaRanking(astro::GameObject& painel, const std::string& leaderboardId) {
  const std::vector<astro::ScoreRecord> pontos = astro::LocalGamesService::instance().scores(leaderboardId);
  // With no scores a single dash stands in the middle of the panel instead of the rows.
  if (pontos.empty()) {
    texto(painel, "posicao", Layout::centered({0.0f, 0.0f}, {600.0f, 80.0f}), "-", 48, astro::FontFace::TitleBold,
          astro::TextAnchor::MiddleCenter);
    return;
  }
  // Fewer scores than ten give fewer rows; those past the tenth are not drawn.
  const int linhas = std::min<int>(kLinhasDoRanking, static_cast<int>(pontos.size()));
  for (int k = 0; k < linhas; ++k) {
    // Rows are 64 high on a step of 72, which leaves 8 between them. The first is centred at 290
    // and the tenth at 290 - 648 = -358, so its lower edge at -390 stays inside the panel, whose
    // half height is 490. More rows would need a smaller step.
    const float y = 290.0f - static_cast<float>(k) * 72.0f;
    astro::GameObject& linha =
        astro::ui::createRect(painel, "linhaRanking", Layout::centered({0.0f, y}, {1300.0f, 64.0f}));
    texto(linha, "posicao", Layout::at({0.0f, 0.5f}, {0.0f, 0.0f}, {140.0f, 60.0f}), std::to_string(k + 1) + ".", 38,
          astro::FontFace::TitleBold);
    texto(linha, "pontos", Layout::at({0.0f, 0.5f}, {160.0f, 0.0f}, {500.0f, 60.0f}),
          std::to_string(pontos[static_cast<size_t>(k)].score), 38, astro::FontFace::TitleBold);
    texto(linha, "dataPontos", Layout::at({1.0f, 0.5f}, {0.0f, 0.0f}, {500.0f, 60.0f}),
          pontos[static_cast<size_t>(k)].postedAt, 28, astro::FontFace::Sans, astro::TextAnchor::MiddleRight);
  }
}

}  // namespace

void telaServicoJogos::update() {
  if (engine().input().getKeyDown("Escape")) fecharServicoJogos();
}

void telaServicoJogos::fecharServicoJogos() {
  // The behaviour sits on the canvas itself, so destroying its object takes the backdrop, the
  // panel and the button along.
  gameObject().destroy();
}

astro::GameObject* telaServicoJogosAberta(astro::Scene& scene) {
  for (const auto& o : scene.objects()) {
    // One closed in this frame still counts, so the Escape that closed it does nothing more.
    if (o->getComponent<telaServicoJogos>()) return o.get();
  }
  return nullptr;
}

// Builds the screen from back to front: canvas, dark backdrop, panel, then title, content and
// close button inside the panel. The behaviour goes on the canvas because telaServicoJogosAberta
// finds the screen by that component.
astro::GameObject& abreTelaServicoJogos(astro::Scene& scene, const std::string& tela,
                                        const std::string& leaderboardId) {
  if (astro::GameObject* aberta = telaServicoJogosAberta(scene)) aberta->destroy();
  Kovani::I18n& i18n = Kovani::I18n::instance();
  astro::GameObject& canvas = telas::criaCanvas(scene, kNome, kOrdem);
  telaServicoJogos& comportamento = canvas.addComponent<telaServicoJogos>();
  astro::Image& fundo = astro::ui::createImage(canvas, "fundoServicoJogos", Layout::stretch());
  fundo.color = glm::vec4(0.0f, 0.0f, 0.0f, 0.6f);  // takes the clicks meant for the screen below
  astro::Panel& painel = telas::criaPainel(canvas, "servicoJogos", Layout::centered({0.0f, 0.0f}, kPainel));
  // Only the exact name "achievements" selects that screen; any other name opens the ranking.
  // leaderboardId is used by the ranking alone.
  const bool conquistas = tela == "achievements";
  astro::Text& titulo =
      texto(painel.gameObject(), "tServicoJogos", Layout::at({0.5f, 1.0f}, {0.0f, -30.0f}, {1200.0f, 100.0f}),
            conquistas ? i18n.translate("CONQUISTAS", {}) : i18n.translate("RANKING", {}), 64,
            astro::FontFace::TitleBold, astro::TextAnchor::MiddleCenter);
  titulo.color = telas::kCorTitulo;
  if (conquistas) {
    listaConquistas(painel.gameObject(), i18n);
  } else {
    listaRanking(painel.gameObject(), leaderboardId);
  }
  astro::Button& fechar =
      telas::criaBotaoRedondo(painel.gameObject(), "fecharServicoJogos",
                              Layout::at({1.0f, 1.0f}, {-24.0f, -24.0f}, {120.0f, 126.0f}), "fechar");
  // The handler keeps a reference to the behaviour, which holds because the button lives under the
  // same canvas and goes away with it.
  fechar.addHandler([&comportamento] { comportamento.fecharServicoJogos(); });
  marcaCamada(canvas, &fechar);
  return canvas;
}

void registraTelasServicoJogos() {
  // The scene is looked up when a screen is requested, not when the presenter is registered, so
  // one registration serves every later scene. A request made while no engine exists is dropped.
  astro::LocalGamesService::setPresenter([](const std::string& tela, const std::string& leaderboardId) {
    if (astro::Engine::exists()) abreTelaServicoJogos(astro::Engine::current().scene(), tela, leaderboardId);
  });
}
