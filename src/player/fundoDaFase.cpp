// Building the backdrop from the art's backdrop atlases.
#include "player/fundoDaFase.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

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

constexpr std::array<const char*, 6> kMundos{"lua", "asteroide", "selva", "gelo", "lava", "estacao"};
constexpr int kOrdemEstrelas = -100, kOrdemNebulosa = -90, kOrdemPlanetas = -80, kOrdemMeteoros = -75,
              kOrdemHorizonte = -70;
constexpr float kDivisorEstrelas = 40.0f;   // the far stars drift a fortieth of the astronaut's run
constexpr float kIntervaloMeteoros = 5.0f;  // seconds

// The world given, or the moon's for an empty or unknown one.
std::string mundoConhecido(std::string mundo) {
  return std::find(kMundos.begin(), kMundos.end(), mundo) == kMundos.end() ? "lua" : mundo;
}

astro::SpriteRenderer& figura(astro::GameObject& o, const std::string& atlas, const std::string& frame, int ordem) {
  auto& r = o.addComponent<astro::SpriteRenderer>(astro::Sprite::find(atlas, frame));
  r.sortingOrder = ordem;
  r.setSortingLayerName("Background");
  return r;
}

// A layer with copies of its picture on both sides, so it covers the view wherever the camera
// stands within the half width the parallax keeps it in. Its top-left corner is at (x, topo).
void camada(astro::Scene& s, astro::GameObject& camera, const std::string& nome, float topo, float velocidade,
            int ordem, float escala = 1.0f) {
  std::string atlas = "sprites/fundo_" + nome;
  std::string frame = "fundo/" + nome;
  astro::GameObject& o = s.createObject("fundo_" + nome);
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
  mundo = mundoConhecido(std::move(mundo));
  return {"sprites/fundo_estrelas", "sprites/fundo_nebulosa_" + mundo, "sprites/fundo_planetas_" + mundo,
          "sprites/fundo_horizonte_" + mundo};
}

void criaFundoDaFase(astro::Scene& scene, astro::GameObject& cameraRig, std::string mundo) {
  mundo = mundoConhecido(std::move(mundo));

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
  camada(scene, cameraRig, "nebulosa_" + mundo, chao + 14.0f, 0.9f, kOrdemNebulosa);
  // Planets drawn larger, so one world's planets do not repeat within a screen.
  camada(scene, cameraRig, "planetas_" + mundo, chao + 11.0f, 0.75f, kOrdemPlanetas, 1.6f);
  camada(scene, cameraRig, "horizonte_" + mundo, chao + 3.5f, 0.5f, kOrdemHorizonte);

  astro::GameObject& ceu = scene.createObject("spawnMeteoros", &cameraRig);
  ceu.transform().setLocalPosition({-13.0f, 4.0f, 10.0f});
  auto& spawner = ceu.addComponent<spawnMeteoros>();
  spawner.meteoro1 = templateMeteoro(1);
  spawner.meteoro2 = templateMeteoro(2);
  spawner.meteoro3 = templateMeteoro(3);
  spawner.timeInterval = kIntervaloMeteoros;
}
