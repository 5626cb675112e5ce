// The level scene: map, astronaut, camera, the shared display with its manager, the on-screen
// controls and the transition overlay.
#include "scenes/montaFase.h"

#include <fmt/format.h>

#include <cstdint>
#include <memory>

#include "common/afinacao.h"
#include "common/tags.h"
#include "flow/musicManager.h"
#include "flow/transitionManager.h"
#include "level/cenaManager.h"
#include "objects/classesDosObjetos.h"
#include "platform/content/TiledMap.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Atlas.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/Light2D.h"
#include "player/fundoDaFase.h"
#include "player/templatesPlayer.h"
#include "scenes/esquemaDoMapa.h"
#include "scenes/hudDaFase.h"
#include "screens/LevelSelector.h"
#include "screens/tutorialPrimeiraFase.h"
#include "widgets/controlesNaTela.h"

// The static flag lets every function that reads a map through the schema call this first: only
// the first call registers, and later ones return at once.
void registraClassesDaFase() {
  static bool feito = false;
  if (feito) return;
  feito = true;
  registraEsquemaDoMapa();
  registraClassesDosObjetos();
}

namespace {

// The map read ahead of its load, with the file's time and size then: a file saved since (a
// level designer's live reload) is read again.
struct MapaLido {
  std::filesystem::path arquivo;
  std::filesystem::file_time_type quando{};
  std::uintmax_t tamanho = 0;
  std::shared_ptr<const astro::tiled::Map> mapa;
};

MapaLido& mapaPreparado() {
  static MapaLido lido;
  return lido;
}

bool carimbo(const std::filesystem::path& arquivo, std::filesystem::file_time_type& quando, std::uintmax_t& tamanho) {
  std::error_code ec;
  quando = std::filesystem::last_write_time(arquivo, ec);
  if (ec) return false;
  tamanho = std::filesystem::file_size(arquivo, ec);
  return !ec;
}

// The level's map: the one read ahead when its file is unchanged (taken, so the next load reads
// again), else read now.
std::shared_ptr<const astro::tiled::Map> leMapa(const std::filesystem::path& arquivo, std::string& erro) {
  MapaLido& lido = mapaPreparado();
  std::shared_ptr<const astro::tiled::Map> mapa = std::move(lido.mapa);
  std::filesystem::file_time_type quando;
  std::uintmax_t tamanho = 0;
  if (mapa && lido.arquivo == arquivo && carimbo(arquivo, quando, tamanho) && quando == lido.quando &&
      tamanho == lido.tamanho) {
    return mapa;
  }
  auto novo = astro::tiled::loadMap(arquivo, erro);
  return novo ? std::make_shared<const astro::tiled::Map>(std::move(*novo)) : nullptr;
}

}  // namespace

bool nivelValido(const astro::LevelInfo& lido, const std::filesystem::path& mapa, std::string& erro) {
  const InfoDaFase info = infoDaFase(lido);
  if (astro::tiled::findProperty(lido.properties, esquema::kNivel) &&
      (info.nivel < 1 || info.nivel > LevelSelector::numberOfLevels)) {
    erro = fmt::format("{}: map property \"nivel\" is {}; levels are numbered 1 to {} (leave it out for a test map)",
                       mapa.string(), info.nivel, LevelSelector::numberOfLevels);
    return false;
  }
  return true;
}

bool nivelValido(const std::filesystem::path& mapa, std::string& erro) {
  registraClassesDaFase();
  auto map = astro::tiled::loadMap(mapa, erro);
  if (!map) return false;
  astro::LevelInfo lido;
  return astro::LevelLoader::readInfo(*map, lido, erro) && nivelValido(lido, mapa, erro);
}

void preparaFase(const std::filesystem::path& mapa) {
  registraClassesDaFase();
  std::string erro;
  MapaLido& guardado = mapaPreparado();
  guardado = {};
  MapaLido lendo{mapa, {}, 0, nullptr};
  if (!carimbo(mapa, lendo.quando, lendo.tamanho)) return;
  auto map = astro::tiled::loadMap(mapa, erro);
  if (!map) return;
  lendo.mapa = std::make_shared<const astro::tiled::Map>(std::move(*map));
  guardado = lendo;
  astro::LevelInfo lido;
  if (!astro::LevelLoader::readInfo(*guardado.mapa, lido, erro)) return;
  std::vector<std::string> atlases = atlasesDoFundo(infoDaFase(lido).mundo);
  atlases.insert(atlases.end(), {"sprites/personagens", "sprites/objetos"});
  // Held until the next level is readied, so the load finds them read.
  static std::vector<std::shared_ptr<const astro::Atlas>> prontos;
  prontos.clear();
  for (const std::string& nome : atlases) prontos.push_back(astro::Atlas::load(nome));
}

bool montaFase(astro::Scene& scene, const std::filesystem::path& mapa, std::string& erro) {
  registraClassesDaFase();
  const std::shared_ptr<const astro::tiled::Map> map = leMapa(mapa, erro);
  if (!map) return false;
  astro::LevelInfo mapaLido;
  // Refused before anything is made: a record is only ever written for levels 1 to 14.
  if (!astro::LevelLoader::readInfo(*map, mapaLido, erro) || !nivelValido(mapaLido, mapa, erro)) return false;
  garanteMusicManager(scene);
  configuraCamadas(scene);
  if (!astro::LevelLoader::build(scene, *map, mapaLido, erro)) return false;
  const InfoDaFase info = infoDaFase(mapaLido);
  astro::GameObject* astronauta = scene.findWithTag(tags::kPlayer);
  astro::GameObject& camera = criaCameraDaFase(scene, astronauta, info.cameraSize);
  camera.getComponent<astro::CameraRig>()->limits = astro::Bounds{{0.0f, 0.0f}, mapaLido.size};
  // The zoom keeps its meaning at 16 : 9; a taller window gets a taller view, never a narrower one.
  camera.getComponent<astro::Camera>()->minAspect =
      afinacao::kLarguraMinimaDaVista / (2.0f * afinacao::kTamanhoDaCamera);
  criaFundoDaFase(scene, camera, info.mundo);
  // The level's global light, which a secret room dims while it is open.
  auto& luz = scene.createObject("globalLight").addComponent<astro::Light2D>();
  luz.type = astro::Light2D::Type::Global;
  luz.intensity = info.luzGlobal;
  camera.getComponent<astro::Camera>()->background = astro::Color{0.03f, 0.04f, 0.10f, 1.0f};
  cenaManager& manager = criaHudDaFase(scene);
  manager.nivel = info.nivel;
  criaControlesNaTela(scene);
  manager.transition = criaTransicao(scene).handle();
  if (info.nivel == 1) adicionaTutorial(scene);
  return true;
}

std::string nomeDaCena(const std::filesystem::path& mapa) {
  // Read now and kept for the load that follows, which then reads no file.
  preparaFase(mapa);
  if (const auto& map = mapaPreparado().mapa) {
    const auto* nivel = astro::tiled::findProperty(map->properties, esquema::kNivel);
    if (nivel && nivel->value.is_number_integer() && nivel->value.get<int>() > 0) {
      return fmt::format("Fase_{}", nivel->value.get<int>());
    }
  }
  return mapa.stem().string();
}
