// The level's display and panels. Objects that a manager field holds are named after the field;
// buttons are named after the operation they call, so scripted clicks and the state file use them.
#include "scenes/hudDaFase.h"

#include <algorithm>
#include <string>

#include "common/tags.h"
#include "level/cenaManager.h"
#include "level/cronometroFase.h"
#include "level/pausaSemFoco.h"
#include "level/telaAnuncio.h"
#include "objects/starUi.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "widgets/elementosDeTela.h"
#include "widgets/gerenteDaSelecao.h"

namespace {

using astro::ui::Layout;

constexpr int kOrdemDoHud = 100;                   // over the world, under the controls
constexpr float kIcone = 96.0f;                    // life and star icons, canvas units
constexpr float kInicioDoPlacarEstreito = 470.0f;  // the star counter's least left edge: right of four lives
constexpr float kBotaoRedondo = 150.0f;            // height of the panels' round buttons, canvas units
constexpr glm::vec2 kBotaoLargo{460.0f, 130.0f};
constexpr glm::vec2 kPainel{900.0f, 760.0f};
constexpr glm::vec4 kEscurecido{0.0f, 0.0f, 0.05f, 0.62f};  // the level behind an open panel

glm::vec2 botaoRedondo(float altura) {
  return {telas::larguraDoBotaoRedondo(altura), altura};
}

// An icon of the display: it keeps its proportions and takes no pointer.
astro::Image& icone(astro::GameObject& pai, const std::string& nome, const Layout& onde, const char* quadro) {
  astro::Image& i = telas::criaFigura(pai, nome, onde, quadro);
  i.preserveAspect = true;
  return i;
}

/// A panel named as the manager's field: the level dimmed behind it (taking every press meant
/// for the level), and on it the opaque framed panel with its title label, which holds the buttons.
struct Painel {
  astro::Panel* tela;
  astro::GameObject* quadro;
};
Painel painel(astro::GameObject& canvas, const std::string& nome, const std::string& titulo) {
  astro::Panel& tela = astro::ui::createPanel(canvas, nome, Layout::stretch());
  tela.color = kEscurecido;
  astro::Panel& p = telas::criaPainel(tela.gameObject(), "quadro" + nome, Layout::centered({0.0f, 0.0f}, kPainel));
  astro::Text& t =
      telas::criaTitulo(p.gameObject(), titulo, Layout::at({0.5f, 1.0f}, {0.0f, -60.0f}, {800.0f, 110.0f}), "", 64);
  t.color = telas::kCorTitulo;
  t.bestFit = true;
  marcaCamada(tela.gameObject());
  return {&tela, &p.gameObject()};
}

/// The row of round buttons at the foot of every panel: replay, level selector, main menu.
void botoesDeSaida(astro::GameObject& painel, cenaManager& m) {
  const float y = 70.0f;
  telas::criaBotaoRedondo(painel, "reload", Layout::at({0.5f, 0.0f}, {-190.0f, y}, botaoRedondo(kBotaoRedondo)),
                          "replay")
      .addHandler([&m] { m.reload(); });
  telas::criaBotaoRedondo(painel, "voltar", Layout::at({0.5f, 0.0f}, {0.0f, y}, botaoRedondo(kBotaoRedondo)), "niveis")
      .addHandler([&m] { m.voltar(); });
  telas::criaBotaoRedondo(painel, "menu", Layout::at({0.5f, 0.0f}, {190.0f, y}, botaoRedondo(kBotaoRedondo)), "home")
      .addHandler([&m] { m.menu(); });
}

astro::Text* rotulo(astro::GameObject& dentro, const std::string& nome) {
  for (astro::Text* t : dentro.getComponentsInChildren<astro::Text>(true)) {
    if (t->gameObject().name == nome) return t;
  }
  return nullptr;
}

}  // namespace

cenaManager& criaHudDaFase(astro::Scene& scene) {
  astro::GameObject& canvas = telas::criaCanvasDaFase(scene, "canvasManager", kOrdemDoHud);
  canvas.tag = cenaManager::kTag;
  canvas.getComponent<astro::Canvas>()->arrowsStartSelection = false;  // the arrows steer the astronaut
  canvas.addComponent<astro::AudioSource>();
  cenaManager& m = canvas.addComponent<cenaManager>();
  m.somPegaVida = astro::AudioClip::load("sounds/vida.wav");
  m.somMorte = astro::AudioClip::load("sounds/morte.wav");
  m.somPassou = astro::AudioClip::load("sounds/passou.wav");

  // Lives, upper left.
  astro::Handle<astro::GameObject>* vidas[] = {&m.vida1, &m.vida2, &m.vida3, &m.vida4};
  for (int i = 0; i < 4; ++i) {
    const std::string nome = "vida" + std::to_string(i + 1);
    astro::Image& v =
        icone(canvas, nome,
              Layout::at({0.0f, 1.0f}, {40.0f + 104.0f * static_cast<float>(i), -36.0f}, glm::vec2(kIcone)), "ui/vida");
    *vidas[i] = v.gameObject().handle();
  }
  m.vida4->setActive(false);
  astro::Text& extras = telas::criaTitulo(
      canvas, "textoVidasExtras", Layout::at({0.0f, 1.0f}, {40.0f + 104.0f * 4.0f, -36.0f}, {150.0f, kIcone}), "", 54);
  extras.alignment = astro::TextAnchor::MiddleLeft;
  extras.gameObject().setActive(false);
  m.textoVidasExtras = &extras;

  // Stars, upper centre: the backing, the icon that pops on a pickup, the counter.
  // On a narrow (portrait) canvas it moves right, clear of a fourth life.
  const float meio = canvas.getComponent<astro::Canvas>()->size().x / 2.0f;
  const float deslocado = std::max(0.0f, kInicioDoPlacarEstreito + 190.0f - meio);
  astro::Image& fundo =
      icone(canvas, "hudFundo", Layout::at({0.5f, 1.0f}, {deslocado, -30.0f}, {380.0f, 120.0f}), "ui/hudFundo");
  fundo.preserveAspect = false;
  astro::Image& estrela = icone(fundo.gameObject(), "starUi",
                                Layout::at({0.0f, 0.5f}, {22.0f, 0.0f}, glm::vec2(kIcone)), "ui/estrelaHud/idle/0");
  estrela.gameObject().tag = tags::kStarUi;
  estrela.gameObject().addComponent<astro::Animator>().setController("animations/estrelaHud");
  estrela.gameObject().addComponent<astro::AudioSource>().clip = astro::AudioClip::load("sounds/estrela.wav");
  estrela.gameObject().addComponent<starUi>();
  astro::Text& contador = telas::criaTitulo(fundo.gameObject(), "textoEstrelas",
                                            Layout::at({1.0f, 0.5f}, {-24.0f, 0.0f}, {230.0f, 90.0f}), "0 / 0", 54);
  m.textoEstrelas = &contador;

  // Pause, upper right.
  telas::criaBotaoRedondo(canvas, "TogglePause", Layout::at({1.0f, 1.0f}, {-36.0f, -30.0f}, botaoRedondo(130.0f)),
                          "pause")
      .addHandler([&m] { m.TogglePause(); });

  const Painel pausa = painel(canvas, "panelPause", "tPause");
  telas::criaBotaoLargo(*pausa.quadro, "TogglePause", Layout::centered({0.0f, 60.0f}, kBotaoLargo), "tRetomarBtnText",
                        "")
      .addHandler([&m] { m.TogglePause(); });
  botoesDeSaida(*pausa.quadro, m);

  const Painel derrota = painel(canvas, "panelGameOver", "tPanelGameOver");
  astro::Button& reviver = telas::criaBotaoLargo(*derrota.quadro, "btnReviver",
                                                 Layout::centered({0.0f, 60.0f}, kBotaoLargo), "tReviverBtnText", "");
  reviver.addHandler([&m] { m.showRewarded(); });
  botoesDeSaida(*derrota.quadro, m);

  const Painel vitoria = painel(canvas, "panelWin", "tPanelWin");
  icone(*vitoria.quadro, "estrelaPainel", Layout::centered({-150.0f, 130.0f}, glm::vec2(120.0f)),
        "ui/estrelaHud/idle/0");
  astro::Text& resultado = telas::criaTitulo(*vitoria.quadro, "estrelasPegasText",
                                             Layout::centered({60.0f, 130.0f}, {300.0f, 110.0f}), "0 / 0", 64);
  m.estrelasPegasText = &resultado;
  telas::criaBotaoLargo(*vitoria.quadro, "proximoNivel", Layout::centered({0.0f, -40.0f}, kBotaoLargo),
                        "tProximoBtnText", "")
      .addHandler([&m] { m.proximoNivel(); });
  botoesDeSaida(*vitoria.quadro, m);
  // Under the round buttons, said only when the result could not be saved.
  astro::Text& avisoSave =
      astro::ui::createText(*vitoria.quadro, "tAvisoSave", Layout::centered({0.0f, -328.0f}, {840.0f, 66.0f}), "", 24);
  avisoSave.bestFit = true;
  avisoSave.color = telas::kCorTitulo;
  avisoSave.gameObject().setActive(false);
  m.tAvisoSave = &avisoSave;

  m.panelPause = pausa.tela->gameObject().handle();
  m.panelGameOver = derrota.tela->gameObject().handle();
  m.panelWin = vitoria.tela->gameObject().handle();
  m.btnReviver = reviver.gameObject().handle();
  m.tPause = rotulo(*pausa.quadro, "tPause");
  m.tPanelGameOver = rotulo(*derrota.quadro, "tPanelGameOver");
  m.tPanelWin = rotulo(*vitoria.quadro, "tPanelWin");
  m.tRetomarBtnText = rotulo(*pausa.quadro, "tRetomarBtnText");
  m.tReviverBtnText = rotulo(*derrota.quadro, "tReviverBtnText");
  m.tProximoBtnText = rotulo(*vitoria.quadro, "tProximoBtnText");

  reviver.gameObject().setActive(false);
  pausa.tela->gameObject().setActive(false);
  derrota.tela->gameObject().setActive(false);
  vitoria.tela->gameObject().setActive(false);

  // The speedrun timer under the lives, and its line on the victory panel.
  cronometroFase& cronometro = canvas.addComponent<cronometroFase>();
  astro::Text& tempo =
      astro::ui::createText(canvas, "tCronometro", Layout::at({0.0f, 1.0f}, {40.0f, -146.0f}, {300.0f, 60.0f}),
                            "0:00.00", 44, astro::FontFace::TitleBold);
  cronometro.tCronometro = &tempo;
  astro::Text& tempoFase =
      astro::ui::createText(*vitoria.quadro, "tTempoFase", Layout::centered({0.0f, 50.0f}, {800.0f, 56.0f}), "", 36,
                            astro::FontFace::TitleBold);
  tempoFase.bestFit = true;
  cronometro.tTempoFase = &tempoFase;
  canvas.addComponent<pausaSemFoco>();

  telaAnuncio& anuncio = criaTelaAnuncio(scene);
  if (anuncio.anuncio) marcaCamada(*anuncio.anuncio);
  criaGerenteDaSelecao(scene);  // in play nothing is selected: the arrows steer the astronaut
  return m;
}
