// The scene "MainMenu": the sky, the logo, the play button and the row of round buttons, the
// star total, and the settings, levels and credits panels, all wired to mainMenuControl.
#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>

#include "common/controlesDoJogo.h"
#include "flow/musicManager.h"
#include "flow/transitionManager.h"
#include "i18n/I18n.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/telas.h"
#include "screens/LevelSelector.h"
#include "screens/ajustesDeAcessibilidade.h"
#include "screens/ajustesDosControles.h"
#include "screens/mainMenuControl.h"
#include "widgets/btnPadrao.h"
#include "widgets/elementosDeTela.h"
#include "widgets/gerenteDaSelecao.h"
#include "widgets/legendaDaSelecao.h"
#include "widgets/listaRolavel.h"

namespace {

using astro::ui::Layout;
using telas::criaBotaoRedondo;
using telas::criaFigura;
using telas::criaTitulo;

constexpr glm::vec2 kBotaoRedondo{140.0f, 147.0f};  // the art's 160 x 168, a little smaller
constexpr glm::vec4 kEscurecido{0.0f, 0.0f, 0.05f, 0.62f};
constexpr float kMargemDoPainel = 220.0f;  // canvas units left beside a panel, its close button included

// A full-screen dimmed panel that takes every press behind it, holding a framed panel.
astro::Panel& criaTelaDePainel(astro::GameObject& pai, std::string nome, std::string nomeDoQuadro, glm::vec2 tamanho,
                               astro::GameObject*& quadro) {
  auto& tela = astro::ui::createPanel(pai, std::move(nome), Layout::stretch());
  tela.color = kEscurecido;
  // On a narrow (portrait) canvas the panel keeps clear of the edges, and grows taller instead.
  const auto* canvas = pai.getComponentInParent<astro::Canvas>();
  const float largura = canvas ? canvas->size().x : telas::kResolucaoDeReferencia.x;
  if (tamanho.x > largura - kMargemDoPainel) {
    tamanho.y *= tamanho.x / std::max(1.0f, largura - kMargemDoPainel);
    tamanho.x = largura - kMargemDoPainel;
  }
  quadro = &telas::criaPainel(tela.gameObject(), std::move(nomeDoQuadro), Layout::centered({0.0f, -20.0f}, tamanho))
                .gameObject();
  return tela;
}

// The ribbon across a framed panel's top edge with the panel's title on it.
astro::Text& criaFaixa(astro::GameObject& quadro, std::string nomeDoTitulo) {
  auto& faixa = criaFigura(quadro, "faixa", Layout::at({0.5f, 1.0f}, {0.0f, 60.0f}, {620.0f, 146.0f}), "ui/faixa");
  // The title starts empty. The caller must store it in a field of the menu or add it to
  // outrosTextos with a key, or it would have no text to show.
  return criaTitulo(faixa.gameObject(), std::move(nomeDoTitulo), Layout::stretch(30.0f), "", 46);
}

constexpr float kAlturaDaLinha = 112.0f;                                  // a row of the settings list, canvas units
constexpr float kAlturaDoAjuste = 840.0f, kAlturaDoAjusteEmPe = 1400.0f;  // the settings panel's height

// The accessibility rows, after vibration: each a switch that stores and applies its setting.
void criaLinhasDeAcessibilidade(listaRolavel& lista, mainMenuControl& menu, ajustesDeAcessibilidade& ajustes);

// A settings row with its icon, its label and its switch.
void criaLinhaDeAjuste(listaRolavel& lista, std::string_view icone, std::string nomeDoRotulo,
                       std::string nomeDoInterruptor, astro::Text*& rotulo, astro::Toggle*& interruptor) {
  astro::GameObject& linha = lista.adicionaLinha("linha_" + nomeDoInterruptor, kAlturaDaLinha);
  criaFigura(linha, "icone", Layout::centered({-330.0f, 0.0f}, {96.0f, 96.0f}), "ui/icone/" + std::string(icone));
  // From the icon to the switch; a long name takes two lines.
  rotulo = &criaTitulo(linha, std::move(nomeDoRotulo), Layout::centered({-40.0f, 0.0f}, {460.0f, 104.0f}), "", 44);
  rotulo->alignment = astro::TextAnchor::MiddleLeft;
  rotulo->bestFit = true;
  interruptor =
      &telas::criaInterruptor(linha, std::move(nomeDoInterruptor), Layout::centered({300.0f, 0.0f}, {194.0f, 101.0f}));
}

// A settings row with a value stepped down and up by two round buttons, named after their
// operations; the value label is named nomeDoValor.
astro::Text& criaLinhaDePassos(listaRolavel& lista, mainMenuControl& menu, std::string nomeDoRotulo, const char* chave,
                               std::string menos, std::string mais, std::string nomeDoValor,
                               std::function<void()> desce, std::function<void()> sobe) {
  astro::GameObject& linha = lista.adicionaLinha("linha_" + nomeDoValor, kAlturaDaLinha);
  auto& rotulo =
      criaTitulo(linha, std::move(nomeDoRotulo), Layout::centered({-150.0f, 0.0f}, {520.0f, 104.0f}), "", 36);
  rotulo.alignment = astro::TextAnchor::MiddleLeft;
  rotulo.bestFit = true;  // two lines where one does not fit
  menu.outrosTextos.emplace_back(&rotulo, chave);
  const glm::vec2 botao{telas::larguraDoBotaoRedondo(96.0f), 96.0f};
  criaBotaoRedondo(linha, std::move(menos), Layout::centered({186.0f, 0.0f}, botao), "menos")
      .addHandler(std::move(desce));
  auto& valor = criaTitulo(linha, std::move(nomeDoValor), Layout::centered({290.0f, 0.0f}, {112.0f, 80.0f}), "", 36);
  criaBotaoRedondo(linha, std::move(mais), Layout::centered({388.0f, 0.0f}, botao), "mais").addHandler(std::move(sobe));
  return valor;
}

// The controls' rows: a heading naming the two devices, then each action's label, a wide button
// showing its keys, which waits for the next key pressed, and one showing its gamepad buttons,
// which waits for the next pad button; then the button back to the default controls and the line
// that says why a key or a button was refused.
void criaLinhasDasTeclas(listaRolavel& lista, mainMenuControl& menu, ajustesDosControles& controles) {
  struct Acao {
    astro::Action acao;
    const char* chave;
  };
  const std::array<Acao, controles::kAcoes> acoes{{{controles::Esquerda, Kovani::chave("TECLA ESQUERDA")},
                                                   {controles::Direita, Kovani::chave("TECLA DIREITA")},
                                                   {controles::Pulo, Kovani::chave("TECLA PULO")},
                                                   {controles::Tiro, Kovani::chave("TECLA TIRO")},
                                                   {controles::Pausa, Kovani::chave("TECLA PAUSA")}}};
  constexpr float kXTecla = 0.0f, kLarguraTecla = 310.0f, kXBotao = 290.0f, kLarguraBotao = 250.0f;
  astro::GameObject& cabecalho = lista.adicionaLinha("linha_dispositivos", 60.0f);
  for (const auto& [nome, chave, x, largura] :
       {std::tuple{"tTeclado", Kovani::chave("TECLADO"), kXTecla, kLarguraTecla},
        std::tuple{"tControle", Kovani::chave("CONTROLE"), kXBotao, kLarguraBotao}}) {
    auto& titulo = criaTitulo(cabecalho, nome, Layout::centered({x, 0.0f}, {largura, 50.0f}), "", 28);
    titulo.bestFit = true;
    titulo.wrap = false;
    menu.outrosTextos.emplace_back(&titulo, chave);
  }
  for (const Acao& a : acoes) {
    const std::string nome = astro::KeyBindings(controles::tabela()).actionName(a.acao);
    astro::GameObject& linha = lista.adicionaLinha("linha_tecla_" + nome, kAlturaDaLinha);
    auto& rotulo = criaTitulo(linha, "tTecla_" + nome, Layout::centered({-300.0f, 0.0f}, {260.0f, 100.0f}), "", 36);
    rotulo.alignment = astro::TextAnchor::MiddleLeft;
    rotulo.bestFit = true;  // two lines where one does not fit

    menu.outrosTextos.emplace_back(&rotulo, a.chave);
    auto valorDe = [](astro::Button& botao) {
      auto* valor = botao.gameObject().getComponentInChildren<astro::Text>();
      if (valor) valor->bestFit = true;  // two lines where one does not fit
      return valor;
    };
    auto& tecla = telas::criaBotaoLargo(
        linha, "mudaTecla_" + nome, Layout::centered({kXTecla, 0.0f}, {kLarguraTecla, 96.0f}), "tTeclas_" + nome, "");
    controles.tTeclas[static_cast<int>(a.acao)] = valorDe(tecla);
    auto& botao = telas::criaBotaoLargo(
        linha, "mudaBotao_" + nome, Layout::centered({kXBotao, 0.0f}, {kLarguraBotao, 96.0f}), "tBotoes_" + nome, "");
    controles.tBotoes[static_cast<int>(a.acao)] = valorDe(botao);
    const astro::Action acao = a.acao;
    tecla.addHandler([&controles, acao] { controles.mudaTecla(acao); });
    botao.addHandler([&controles, acao] { controles.mudaBotao(acao); });
  }
  astro::GameObject& linha = lista.adicionaLinha("linha_restauraTeclas", kAlturaDaLinha);
  auto& restaura = telas::criaBotaoLargo(linha, "restauraTeclas", Layout::centered({0.0f, 0.0f}, {520.0f, 96.0f}),
                                         "tRestauraTeclas", "");
  if (auto* texto = restaura.gameObject().getComponentInChildren<astro::Text>()) {
    texto->bestFit = true;
    menu.outrosTextos.emplace_back(texto, Kovani::chave("RESTAURAR TECLAS"));
  }
  restaura.addHandler([&controles] { controles.restauraTeclas(); });
  astro::GameObject& aviso = lista.adicionaLinha("linha_avisoTeclas", 80.0f);
  controles.tAvisoTeclas =
      &astro::ui::createText(aviso, "tAvisoTeclas", Layout::stretch(), "", 30, astro::FontFace::Sans);
  controles.tAvisoTeclas->bestFit = true;
  controles.tAvisoTeclas->minFontSize = telas::kMenorFonte;
  menu.teclas = &controles;
}

void criaLinhasDeAcessibilidade(listaRolavel& lista, mainMenuControl& menu, ajustesDeAcessibilidade& ajustes) {
  struct Linha {
    const char* icone;
    const char* rotulo;
    const char* interruptor;
    const char* chave;
    // A reference to the pointer field inside ajustes. The table is const, yet criaLinhaDeAjuste
    // can still assign through it: the row of "toMenosFlashes" sets ajustes.toMenosFlashes.
    // Without the reference only the table's copy would be set.
    astro::Toggle*& destino;
  };
  const Linha linhas[] = {
      {"menosFlashes", "tMenosFlashes", "toMenosFlashes", Kovani::chave("MENOS FLASHES"), ajustes.toMenosFlashes},
      {"menosTremor", "tMenosTremor", "toMenosTremor", Kovani::chave("MENOS TREMOR"), ajustes.toMenosTremor},
      {"textoGrande", "tTextoGrande", "toTextoGrande", Kovani::chave("TEXTO GRANDE"), ajustes.toTextoGrande}};
  for (const Linha& l : linhas) {
    // Holds the label just long enough to list it with its key, since ajustes keeps only the
    // switch.
    astro::Text* rotulo = nullptr;
    criaLinhaDeAjuste(lista, l.icone, l.rotulo, l.interruptor, rotulo, l.destino);
    menu.outrosTextos.emplace_back(rotulo, l.chave);
  }
}

// The settings' rows, the stepped rows and the controls' names: each kind drawn at one size.
void agrupaRotulos(mainMenuControl& menu) {
  auto doMenu = [&menu](std::initializer_list<const char*> chaves) {
    std::vector<std::pair<astro::Text*, const char*>> grupo;
    for (const auto& [rotulo, chave] : menu.outrosTextos) {
      for (const char* c : chaves) {
        if (std::string_view(c) == chave) grupo.emplace_back(rotulo, chave);
      }
    }
    return grupo;
  };
  auto linhas = doMenu({Kovani::chave("MENOS FLASHES"), Kovani::chave("MENOS TREMOR"), Kovani::chave("TEXTO GRANDE"),
                        Kovani::chave("CONTROLES NA TELA")});
  linhas.insert(linhas.end(), {{menu.tSom, Kovani::chave("SOM")},
                               {menu.tMusica, Kovani::chave("MÚSICA")},
                               {menu.tVibracao, Kovani::chave("VIBRAÇÃO")}});
  menu.rotulosDeUmTamanho = {
      linhas, doMenu({Kovani::chave("TAMANHO DOS CONTROLES"), Kovani::chave("OPACIDADE DOS CONTROLES")}),
      doMenu({Kovani::chave("TECLA ESQUERDA"), Kovani::chave("TECLA DIREITA"), Kovani::chave("TECLA PULO"),
              Kovani::chave("TECLA TIRO"), Kovani::chave("TECLA PAUSA")})};
}

// Gives back a button without a handler; the caller adds the one for its language. codigo picks
// the flag's image and must be the same code the caller passes to toggleLanguage.
astro::Button& criaBotaoDeIdioma(astro::GameObject& linha, std::string nome, float x, const char* codigo) {
  astro::GameObject& o = astro::ui::createRect(linha, std::move(nome), Layout::centered({x, -44.0f}, {132.0f, 132.0f}));
  auto& bandeira = o.addComponent<astro::Image>();
  bandeira.setAtlasFrame(telas::kAtlasInterface, std::string("ui/idioma_") + codigo);
  // The ring is 162 units across against the flag's 132, so it shows 15 beyond it on each side. It
  // starts switched off, so no language looks chosen yet.
  auto& anel = criaFigura(o, "selecao", Layout::centered({0.0f, 0.0f}, {162.0f, 162.0f}), "ui/idioma_selecao");
  anel.gameObject().setActive(false);
  auto& botao = o.addComponent<astro::Button>();
  botao.setTargetGraphic(&bandeira);
  adicionaBtnPadrao(botao);
  return botao;
}

// The settings panel: a scrolling list of rows, so more settings only make the list longer. The
// language comes first: opening the panel selects the stored language's button, and the list then
// opens at its top.
void criaPainelDeAjustes(astro::GameObject& canvas, mainMenuControl& menu) {
  // The animator sits on an object that is always shown; it shows, slides and hides the rest.
  astro::GameObject& ajustes = astro::ui::createRect(canvas, "configuracoes", Layout::stretch());
  auto& animador = ajustes.addComponent<astro::Animator>();
  animador.setController("animations/painelConfig");
  menu.panelConfAnimator = &animador;
  astro::GameObject& tela = astro::ui::createRect(ajustes, "telaConfig", Layout::stretch());
  marcaCamada(tela);  // preencheConf selects the stored language's button
  auto& controles = tela.addComponent<ajustesDosControles>();
  auto& escurece = astro::ui::createImage(tela, "escurece", Layout::stretch());
  escurece.color = kEscurecido;
  // Upright, the list shows more rows at once.
  const glm::vec2 tamanhoDoCanvas = tela.getComponentInParent<astro::Canvas>()->size();
  const float altura = tamanhoDoCanvas.y > tamanhoDoCanvas.x ? kAlturaDoAjusteEmPe : kAlturaDoAjuste;
  astro::GameObject& quadro =
      telas::criaPainel(tela, "panelConfiguracoes", Layout::centered({0.0f, -20.0f}, {980.0f, altura})).gameObject();
  menu.tConfiguracoes = &criaFaixa(quadro, "tConfiguracoes");
  criaBotaoRedondo(quadro, "toggleConfig", Layout::at({1.0f, 1.0f}, {40.0f, 40.0f}, {120.0f, 126.0f}), "fechar")
      .addHandler([&menu] { menu.toggleConfig(); });

  listaRolavel& lista = criaListaRolavel(
      quadro, "listaDeAjustes", Layout{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, -35.0f}, {-100.0f, -170.0f}});
  lista.espaco = 10.0f;
  astro::GameObject& idioma = lista.adicionaLinha("linha_idioma", 230.0f);
  menu.tIdioma = &criaTitulo(idioma, "tIdioma", Layout::centered({0.0f, 70.0f}, {700.0f, 80.0f}), "", 40);
  menu.btnLangPT = &criaBotaoDeIdioma(idioma, "btnLangPT", -210.0f, "pt-BR");
  menu.btnLangEN = &criaBotaoDeIdioma(idioma, "btnLangEN", 0.0f, "en-US");
  menu.btnLangES = &criaBotaoDeIdioma(idioma, "btnLangES", 210.0f, "es-ES");
  menu.btnLangPT->addHandler([&menu] { menu.toggleLanguage("pt-BR"); });
  menu.btnLangEN->addHandler([&menu] { menu.toggleLanguage("en-US"); });
  menu.btnLangES->addHandler([&menu] { menu.toggleLanguage("es-ES"); });
  criaLinhaDeAjuste(lista, "som", "tSom", "toSom", menu.tSom, menu.toSom);
  criaLinhaDeAjuste(lista, "musica", "tMusica", "toMusica", menu.tMusica, menu.toMusica);
  criaLinhaDeAjuste(lista, "vibracao", "tVibracao", "toVib", menu.tVibracao, menu.toVib);
  criaLinhasDeAcessibilidade(lista, menu, tela.addComponent<ajustesDeAcessibilidade>());

  astro::Text* rotulo = nullptr;
  criaLinhaDeAjuste(lista, "maisJogos", "tControlesTela", "toControles", rotulo, controles.toControles);
  menu.outrosTextos.emplace_back(rotulo, Kovani::chave("CONTROLES NA TELA"));
  controles.toControles->addHandler([&controles](bool ligado) { controles.toggleControles(ligado); });
  controles.tValorTamanho = &criaLinhaDePassos(
      lista, menu, "tTamanhoControles", Kovani::chave("TAMANHO DOS CONTROLES"), "diminuiTamanhoControles",
      "aumentaTamanhoControles", "tValorTamanho", [&controles] { controles.diminuiTamanhoControles(); },
      [&controles] { controles.aumentaTamanhoControles(); });
  controles.tValorOpacidade = &criaLinhaDePassos(
      lista, menu, "tOpacidadeControles", Kovani::chave("OPACIDADE DOS CONTROLES"), "diminuiOpacidadeControles",
      "aumentaOpacidadeControles", "tValorOpacidade", [&controles] { controles.diminuiOpacidadeControles(); },
      [&controles] { controles.aumentaOpacidadeControles(); });
  criaLinhasDasTeclas(lista, menu, controles);
  agrupaRotulos(menu);
  tela.setActive(false);
}

void criaPainelDeNiveis(astro::GameObject& canvas, mainMenuControl& menu) {
  astro::GameObject* quadro = nullptr;
  auto& tela = criaTelaDePainel(canvas, "panelNiveis", "quadroNiveis", {1180.0f, 660.0f}, quadro);
  menu.panelNiveis = &tela.gameObject();
  marcaCamada(tela.gameObject());
  menu.outrosTextos.emplace_back(&criaFaixa(*quadro, "tNiveis"), Kovani::chave("FASES"));
  criaBotaoRedondo(*quadro, "toggleNiveis", Layout::at({1.0f, 1.0f}, {40.0f, 40.0f}, {120.0f, 126.0f}), "fechar")
      .addHandler([&menu] { menu.toggleNiveis(); });
  astro::GameObject& grade = astro::ui::createRect(*quadro, "grade", Layout::stretch(80.0f));
  auto& layout = grade.addComponent<astro::GridLayoutGroup>();
  layout.cellSize = {116.0f, 120.0f};
  layout.spacing = {26.0f, 40.0f};
  layout.childAlignment = astro::TextAnchor::MiddleCenter;
  for (int n = 1; n <= LevelSelector::numberOfLevels; ++n) {
    auto& nivel = criaFigura(grade, "nivel " + std::to_string(n), Layout::centered({0.0f, 0.0f}, layout.cellSize),
                             "ui/nivel_bloqueado", true);
    auto& numero = criaTitulo(nivel.gameObject(), "numero", Layout{{0.0f, 0.3f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}},
                              std::to_string(n), 44);
    numero.gameObject().setActive(false);
    // Every slot is a button: an unlocked level opens, a locked one says so.
    auto& botao = nivel.gameObject().addComponent<astro::Button>();
    botao.setTargetGraphic(&nivel);
    adicionaBtnPadrao(botao);
    botao.addHandler([&menu, n] { menu.abreNivel(n); });
    menu.niveis.push_back(&nivel.gameObject());
  }
  auto& aviso = astro::ui::createText(*quadro, "tNivelBloqueado",
                                      Layout{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, {-160.0f, 60.0f}},
                                      "", 34, astro::FontFace::SansBold);
  aviso.bestFit = true;
  aviso.gameObject().setActive(false);
  menu.tNivelBloqueado = &aviso;
  tela.gameObject().setActive(false);
}

void criaPainelDeCreditos(astro::GameObject& canvas, mainMenuControl& menu) {
  astro::GameObject* quadro = nullptr;
  auto& tela = criaTelaDePainel(canvas, "panelCreditos", "quadroCreditos", {1180.0f, 760.0f}, quadro);
  menu.panelCreditos = &tela.gameObject();
  marcaCamada(tela.gameObject());
  menu.tCreditos = &criaFaixa(*quadro, "tCreditos");
  criaBotaoRedondo(*quadro, "closeCreditos", Layout::at({1.0f, 1.0f}, {40.0f, 40.0f}, {120.0f, 126.0f}), "fechar")
      .addHandler([&menu] { menu.closeCreditos(); });
  // The text area is 1180 - 160 = 1020 by 760 - 220 = 540 units, set 30 below the centre to clear
  // the ribbon. bestFit shrinks the text when a translation is too long for it.
  auto& texto = astro::ui::createText(
      *quadro, "tTextoCreditos", Layout{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, -30.0f}, {-160.0f, -220.0f}},
      "", 32, astro::FontFace::Sans);
  texto.bestFit = true;
  menu.outrosTextos.emplace_back(&texto, Kovani::chave("CREDITOS_TEXTO"));
  tela.gameObject().setActive(false);
}

}  // namespace

void montaMainMenu(astro::Scene& scene) {
  garanteMusicManager(scene);
  auto& menu = scene.createObject("mainMenuControl").addComponent<mainMenuControl>();

  astro::GameObject& fundo = telas::criaCanvas(scene, "fundoCanvas", -10);
  telas::criaCeu(fundo);

  astro::GameObject& canvas = telas::criaCanvas(scene, "menuCanvas");
  const glm::vec2 tamanhoDoCanvas = canvas.getComponent<astro::Canvas>()->size();
  // Upright, the logo stands under the star total instead of beside it.
  const float topoDoLogo = tamanhoDoCanvas.y > tamanhoDoCanvas.x ? -200.0f : -60.0f;
  criaFigura(canvas, "logo", Layout::at({0.5f, 1.0f}, {0.0f, topoDoLogo}, {1060.0f, 348.0f}), "ui/logo");

  auto& placar =
      criaFigura(canvas, "placarEstrelas", Layout::at({0.0f, 1.0f}, {40.0f, -40.0f}, {330.0f, 104.0f}), "ui/hudFundo");
  criaFigura(placar.gameObject(), "iconeEstrela", Layout::at({0.0f, 0.5f}, {14.0f, 0.0f}, {84.0f, 84.0f}),
             "ui/estrelaHud/idle/0");
  menu.tTotalEstrelas =
      &criaTitulo(placar.gameObject(), "tTotalEstrelas",
                  Layout{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {50.0f, 0.0f}, {-120.0f, -10.0f}}, "0", 48);

  auto& jogar =
      telas::criaBotaoLargo(canvas, "btnJogar", Layout::centered({0.0f, -40.0f}, {500.0f, 160.0f}), "tJogar", "");
  menu.tJogar = jogar.gameObject().getComponentInChildren<astro::Text>();
  jogar.addHandler([&menu] { menu.btnJogar(); });

  struct Opcao {
    const char* nome;
    const char* icone;
    void (mainMenuControl::*operacao)();
    const char* legenda;
  };
  const std::array<Opcao, 8> opcoes{
      {{"toggleConfig", "config", &mainMenuControl::toggleConfig, Kovani::chave("CONFIGURAÇÕES")},
       {"toggleNiveis", "niveis", &mainMenuControl::toggleNiveis, Kovani::chave("FASES")},
       {"conquistas", "conquistas", &mainMenuControl::conquistas, Kovani::chave("CONQUISTAS")},
       {"ranking", "ranking", &mainMenuControl::ranking, Kovani::chave("RANKING")},
       {"avaliar", "avaliar", &mainMenuControl::avaliar, Kovani::chave("AVALIAR")},
       {"instagram", "social", &mainMenuControl::instagram, Kovani::chave("INSTAGRAM")},
       {"maisJogos", "maisJogos", &mainMenuControl::maisJogos, Kovani::chave("MAIS JOGOS")},
       {"openCreditos", "creditos", &mainMenuControl::openCreditos, Kovani::chave("CREDITOS")}}};
  // One row of eight on a wide canvas, two of four on a narrow (portrait) one; the caption under
  // them names the one selected or under the mouse.
  const float larguraDoCanvas = tamanhoDoCanvas.x;
  const float passo = kBotaoRedondo.x + 28.0f;
  const size_t porLinha = larguraDoCanvas >= static_cast<float>(opcoes.size()) * passo + 80.0f ? opcoes.size() : 4;
  auto& legenda = scene.createObject("legendaDoMenu").addComponent<legendaDaSelecao>();
  for (size_t i = 0; i < opcoes.size(); ++i) {
    const size_t coluna = i % porLinha, linha = i / porLinha;
    const float x = (static_cast<float>(coluna) - static_cast<float>(porLinha - 1) / 2.0f) * passo;
    const float y = -290.0f - static_cast<float>(linha) * (kBotaoRedondo.y + 24.0f);
    auto operacao = opcoes[i].operacao;
    auto& botao = criaBotaoRedondo(canvas, opcoes[i].nome, Layout::centered({x, y}, kBotaoRedondo), opcoes[i].icone);
    botao.addHandler([&menu, operacao] { (menu.*operacao)(); });
    legenda.botoes.emplace_back(&botao, opcoes[i].legenda);
  }
  const float yDaLegenda =
      -290.0f - static_cast<float>((opcoes.size() - 1) / porLinha) * (kBotaoRedondo.y + 24.0f) - 120.0f;
  legenda.texto = &criaTitulo(canvas, "tLegenda", Layout::centered({0.0f, yDaLegenda}, {900.0f, 64.0f}), "", 40);
  legenda.texto->bestFit = true;
  legenda.texto->wrap = false;
  legenda.texto->color = telas::kCorTitulo;

  criaPainelDeNiveis(canvas, menu);
  criaPainelDeCreditos(canvas, menu);
  criaPainelDeAjustes(canvas, menu);
  criaGerenteDaSelecao(scene, [&jogar] { return &jogar; });
  menu.transition = &criaTransicao(scene);
  if (scene.engine().time().frameCount == 0 && !scene.engine().headless()) {
    // The first screen of a run in a window: its first frame is up before the interface atlas
    // is decoded. (Headless runs draw nothing, and scripts may press its buttons at once.)
    menu.adiados = {&canvas, menu.transition};
    for (astro::GameObject* o : menu.adiados) o->setActive(false);
  }
}
