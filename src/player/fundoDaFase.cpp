// Building the backdrop from the art's backdrop atlases.
#include "player/fundoDaFase.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

#include "common/lugares.h"
#include "platform/animation/Animator.h"
#include "platform/content/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Atlas.h"
#include "platform/render/CameraRig.h"
#include "platform/render/SpriteRenderer.h"
#include "player/moveFundo.h"
#include "player/moveMeteoro.h"
#include "player/parallax.h"
#include "player/spawnMeteoros.h"

namespace {

constexpr int kOrdemEstrelas = -100, kOrdemNebulosa = -90, kOrdemPlanetas = -80, kOrdemMeteoros = -75,
              kOrdemHorizonte = -70, kOrdemMeio = -60;
constexpr float kDivisorEstrelas = 40.0f;   // the far stars drift a fortieth of the astronaut's run
constexpr float kIntervaloMeteoros = 5.0f;  // seconds

// The place a map names, or the Moon for an empty or unknown one (the loader refuses unknown
// names; a scene built in code may name none).
const Lugar& lugarConhecido(const std::string& mundo) {
  const Lugar* l = lugarDoMundo(mundo);
  return l ? *l : lugarPadrao();
}

astro::SpriteRenderer& figura(astro::GameObject& o, const std::string& atlas, const std::string& frame, int ordem) {
  auto& r = o.addComponent<astro::SpriteRenderer>(astro::Sprite::find(atlas, frame));
  r.sortingOrder = ordem;
  r.setSortingLayerName("Background");
  return r;
}

// A layer with copies of its picture on both sides, so it covers the view wherever the camera
// stands within the half width the parallax keeps it in. Its top-left corner is at (x, topo).
void camada(astro::Scene& s, astro::GameObject& camera, const std::string& atlasName, float topo, float velocidade,
            int ordem, float escala = 1.0f) {
  const std::string nome = atlasName.substr(std::string("fundo_").size());
  std::string atlas = "sprites/" + atlasName;
  std::string frame = "fundo/" + nome;
  astro::GameObject& o = s.createObject(atlasName);
  o.transform().setPosition({camera.transform().position().x, topo, 0.0f});
  o.transform().setLocalScale({escala, escala, 1.0f});
  float largura = figura(o, atlas, frame, ordem).bounds().size().x / escala;
  for (int i : {-2, -1, 1, 2}) {
    astro::GameObject& copia = s.createObject("copia", &o);
    copia.transform().setLocalPosition({static_cast<float>(i) * largura, 0.0f, 0.0f});
    figura(copia, atlas, frame, ordem);
  }
  auto& p = o.addComponent<parallax>();
  p.cameraPlayer = &camera;
  p.speedParallax = velocidade;
}

}  // namespace

astro::Prefab templateMeteoro(int n) {
  std::string nome = fmt::format("meteoro{}", n);
  return {
      nome, [nome](astro::GameObject& o) {
        o.addComponent<astro::SpriteRenderer>(astro::Sprite::find("sprites/objetos", nome + "/fly/0")).sortingOrder =
            kOrdemMeteoros;
        o.getComponent<astro::SpriteRenderer>()->setSortingLayerName("Background");
        o.addComponent<astro::Animator>().setController("animations/" + nome);
        o.addComponent<moveMeteoro>();
      }};
}

std::vector<std::string> atlasesDoFundo(std::string mundo) {
  const Lugar& l = lugarConhecido(mundo);
  std::vector<std::string> atlases{"sprites/fundo_estrelas", "sprites/" + l.nebulosa(), "sprites/" + l.planetas(),
                                   "sprites/" + l.horizonte()};
  if (l.meio) atlases.push_back("sprites/" + l.meioDoFundo());
  return atlases;
}

void criaFundoDaFase(astro::Scene& scene, astro::GameObject& cameraRig, std::string mundo) {
  const Lugar& lugar = lugarConhecido(mundo);

  // The far stars hang on the camera and scroll their picture instead of moving.
  astro::GameObject& estrelas = scene.createObject("fundoEstrelas", &cameraRig);
  estrelas.transform().setLocalPosition({-16.0f, 8.0f, 10.0f});  // the 32 x 16 picture centred on the view
  figura(estrelas, "sprites/fundo_estrelas", "fundo/estrelas", kOrdemEstrelas);
  estrelas.addComponent<moveFundo>().velocidade = kDivisorEstrelas;

  // Layers stand on the ground the astronaut starts on (its feet 0.75 below its centre).
  float chao = cameraRig.transform().position().y - 3.5f;
  if (auto* rig = cameraRig.getComponent<astro::CameraRig>(); rig && rig->follow) {
    chao = rig->follow->transform().position().y - 0.75f;
  }
  camada(scene, cameraRig, lugar.nebulosa(), chao + 14.0f, 0.9f, kOrdemNebulosa);
  // Planets drawn larger, so one world's planets do not repeat within a screen.
  camada(scene, cameraRig, lugar.planetas(), chao + 11.0f, 0.75f, kOrdemPlanetas, 1.6f);
  camada(scene, cameraRig, lugar.horizonte(), chao + 3.5f, 0.5f, kOrdemHorizonte);
  // The middle layer: the place's near scenery (cranes, a lava river, the tree's crown), 6 units
  // tall, standing on the ground and scrolling at a quarter of the camera's speed.
  if (lugar.meio) camada(scene, cameraRig, lugar.meioDoFundo(), chao + 5.5f, 0.25f, kOrdemMeio);

  astro::GameObject& ceu = scene.createObject("spawnMeteoros", &cameraRig);
  ceu.transform().setLocalPosition({-13.0f, 4.0f, 10.0f});
  auto& spawner = ceu.addComponent<spawnMeteoros>();
  spawner.meteoro1 = templateMeteoro(1);
  spawner.meteoro2 = templateMeteoro(2);
  spawner.meteoro3 = templateMeteoro(3);
  spawner.timeInterval = kIntervaloMeteoros;
}
