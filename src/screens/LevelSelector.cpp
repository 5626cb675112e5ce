// The level selector's behaviour: reading the records, building pages and icons, opening levels.
#include "screens/LevelSelector.h"

#include <fmt/format.h>

#include <cmath>

#include "flow/musicManager.h"
#include "flow/transitionManager.h"
#include "i18n/I18n.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "progress/SaveLoad.h"
#include "screens/PageSwiper.h"
#include "screens/detail/progressoDasTelas.h"
#include "screens/detail/transicaoDasTelas.h"

namespace {

// Far more icons than the game has, so a page of tiny icons counts without overflowing.
constexpr float kMaisQueTodas = 10000.0f;

// How many of a cell fit in a length with gaps between them: n cells and n - 1 gaps. At least
// one, so a holder smaller than one icon still shows one per page.
int cabem(float comprimento, float celula, float espaco) {
  const float passo = celula + espaco;
  if (!(passo > 0.0f)) return 1;
  const float quantos = std::floor((comprimento + espaco) / passo);
  if (!(quantos >= 1.0f)) return 1;
  return quantos > kMaisQueTodas ? static_cast<int>(kMaisQueTodas) : static_cast<int>(quantos);
}

// The store's message without the file's path in front: "cannot open: Permission denied".
std::string motivoSemCaminho(const std::string& mensagem, const std::string& caminho) {
  const std::string prefixo = caminho + ": ";
  return mensagem.starts_with(prefixo) ? mensagem.substr(prefixo.size()) : mensagem;
}

}  // namespace

LevelSelector::LevelSelector() : i18n(&Kovani::I18n::instance()) {}

void LevelSelector::start() {
  telas::recolheTransicao(transition);
  traduzInterface();
  const bool avisando = leFases();

  if (auto* rt = levelHolder ? levelHolder->getComponent<astro::RectTransform>() : nullptr)
    panelDimensions = rt->rect();
  {
    // The template's rectangle, read from a copy that is gone by the end of the frame.
    astro::GameObject& molde =
        scene().instantiate(btnDesbloqueado, {0.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0), thisCanvas);
    molde.setActive(false);
    if (auto* rt = molde.getComponent<astro::RectTransform>()) iconDimensions = rt->rect();
    molde.destroy();
  }
  const int colunas = cabem(panelDimensions.width - 2.0f * margemDaPagina, iconDimensions.width, iconSpacing.x);
  const int linhas = cabem(panelDimensions.height, iconDimensions.height, iconSpacing.y);
  amountPerPage = colunas * linhas;
  LoadPanels(static_cast<int>(std::ceil(static_cast<float>(numberOfLevels) / static_cast<float>(amountPerPage))));

  if (avisando) {
    aguardaAviso = true;  // level 1 opens once the player has read the notice
  } else if (fasesSalvas->size() <= 1) {
    abreFase(1);
  }
  if (musicManager* musica = musicManager::mManager()) musica->playMusic(0);
}

void LevelSelector::update() {
  if (engine().input().getKeyDown("Escape")) voltar();
}

bool LevelSelector::leFases() {
  std::shared_ptr<ListaProgresso> lista;
  bool ilegivel = false;
  try {
    lista = SaveLoad::Load();
  } catch (const ErroProgresso& e) {
    ilegivel = true;
    astro::log::error(std::string("ERRO LOAD PROGRESSO ") + e.what());
    if (e.deAcesso()) {
      // Out of reach, not broken: the file is left as it is, and the store saves nothing over it.
      const std::string caminho = SaveLoad::Caminho();
      avisaProgressoIlegivel(
          i18n->translate("AVISO_PROGRESSO_INACESSIVEL{0}{1}", {caminho, motivoSemCaminho(e.what(), caminho)}));
    } else {
      try {
        const std::string guardado = SaveLoad::MoveArquivoIlegivel();
        avisaProgressoIlegivel(i18n->translate("AVISO_PROGRESSO_GUARDADO{0}", {guardado}));
      } catch (const ErroProgresso& m) {
        astro::log::error(std::string("ERRO MOVE PROGRESSO ") + m.what());
        avisaProgressoIlegivel(i18n->translate("AVISO_PROGRESSO_NAO_MOVIDO{0}", {SaveLoad::Caminho()}));
      }
    }
    // Records read earlier in this run are the player's progress: they stay, and are written
    // back so that the file holds them again.
    if (!SaveLoad::savedGamesFases->empty()) {
      lista = SaveLoad::savedGamesFases;
      try {
        SaveLoad::SaveFase((*lista)[0]);
      } catch (const ErroProgresso& s) {
        astro::log::error(std::string("ERRO SAVE PROGRESSO ") + s.what());
      }
    }
  }
  if (!lista || lista->empty()) {
    bool gravou = true;
    try {
      // Unless another copy of the game has saved level 1 since the file was read.
      SaveLoad::LiberaFase(1);
    } catch (const ErroProgresso& e) {
      gravou = false;
      astro::log::error(std::string("ERRO SAVE PROGRESSO ") + e.what());
    }
    if (gravou) {
      try {
        lista = SaveLoad::Load();
      } catch (const ErroProgresso& e) {
        astro::log::error(std::string("ERRO LOAD PROGRESSO ") + e.what());
      }
    }
    // Not readable back: the store's own list already holds level 1's record.
    if (!lista || lista->empty()) lista = SaveLoad::savedGamesFases;
  }
  fasesSalvas = lista;
  return ilegivel;
}

void LevelSelector::avisaProgressoIlegivel(const std::string& texto) {
  if (tProgressoIlegivel) tProgressoIlegivel->setText(texto);
  if (panelProgressoIlegivel) panelProgressoIlegivel->setActive(true);
}

void LevelSelector::fechaAvisoProgresso() {
  if (panelProgressoIlegivel) panelProgressoIlegivel->setActive(false);
  if (!aguardaAviso) return;
  aguardaAviso = false;
  if (fasesSalvas && fasesSalvas->size() <= 1) abreFase(1);
}

void LevelSelector::abreFase(int nivel) {
  startSequence(carregaCena(fmt::format("Fase_{}", nivel)));
}

void LevelSelector::voltar() {
  startSequence(carregaCena("MainMenu"));
}

astro::Sequence LevelSelector::carregaCena(std::string cena) {
  astro::log::info("carregaCena " + cena);
  if (!cenaExiste(engine(), cena)) co_return;
  telas::preparaTransicao(transition);
  co_await trocaDeCena(*this, transition, std::move(cena));
}

void LevelSelector::traduzInterface() {
  if (titulo) titulo->setText(i18n->translate(titulo->text(), {}));
}

void LevelSelector::LoadPanels(int numberOfPanels) {
  if (!levelHolder) return;
  auto& swiper = levelHolder->addComponent<PageSwiper>();
  swiper.totalPages = numberOfPanels;
  const float largura = panelDimensions.width;
  for (int i = 1; i <= numberOfPanels; ++i) {
    astro::GameObject& pagina = scene().createObject(fmt::format("Page-{}", i), levelHolder);
    auto& rt = pagina.addComponent<astro::RectTransform>();
    astro::ui::applyLayout(rt, {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    // A clear picture, so a drag that starts between icons still takes the page along.
    pagina.addComponent<astro::Image>().color = glm::vec4(0.0f);
    pagina.transform().setLocalPosition({largura * static_cast<float>(i - 1), 0.0f, 0.0f});
    SetUpGrid(pagina);
    LoadIcons(i < numberOfPanels ? amountPerPage : numberOfLevels - currentLevelCount, pagina);
  }
}

void LevelSelector::SetUpGrid(astro::GameObject& panel) {
  auto& grade = panel.addComponent<astro::GridLayoutGroup>();
  grade.cellSize = {iconDimensions.width, iconDimensions.height};
  grade.spacing = iconSpacing;
  grade.childAlignment = astro::TextAnchor::MiddleCenter;
  grade.padding = {margemDaPagina, margemDaPagina, 0.0f, 0.0f};
}

void LevelSelector::LoadIcons(int numberOfIcons, astro::GameObject& parentObject) {
  for (int i = 1; i <= numberOfIcons; ++i) {
    ProgressoFase padrao(0, 1, 0, 1);
    ++currentLevelCount;
    const int nivel = currentLevelCount;
    std::shared_ptr<const ProgressoFase> registro;
    try {
      registro = fasesSalvas ? fasesSalvas->procura(nivel) : nullptr;
    } catch (const std::exception& e) {
      astro::log::error(fmt::format(" FASE {} não encontrada: {}", i, e.what()));
      registro = std::make_shared<ProgressoFase>(padrao);
    }
    if (!registro || registro->desbloqueada != 1) {
      astro::GameObject& bloqueado =
          scene().instantiate(btnBloqueado, {0.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0), &parentObject);
      bloqueado.name = fmt::format("Level Block {}", i);
      continue;
    }
    astro::GameObject& icone =
        scene().instantiate(btnDesbloqueado, {0.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0), &parentObject);
    icone.name = fmt::format("Level {}", i);
    auto textos = icone.getComponentsInChildren<astro::Text>();
    if (textos.size() >= 1) textos[0]->setText(std::to_string(nivel));
    if (textos.size() >= 2) {
      textos[1]->setText(std::to_string(telas::percentualEstrelas(registro->estrelasPegas, registro->estrelas)) + "%");
    }
    if (auto* botao = icone.getComponent<astro::Button>()) botao->addHandler([this, nivel] { abreFase(nivel); });
  }
}
