// Building the astronaut, its bullet and the level camera from the game's art and sounds.
#include "player/templatesPlayer.h"

#include "common/acessibilidade.h"
#include "common/tags.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Layers.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Atlas.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/SpriteRenderer.h"
#include "player/arma.h"
#include "player/astronautaControle.h"
#include "player/audioManagerPlayer.h"
#include "player/colisorCamera.h"
#include "player/controlaCamera.h"
#include "player/moveBala.h"

namespace {
// Assembles the astronaut, its bullet and the level's camera rig in code, and sets which physics
// layers may touch. Each template is a Prefab whose function fills in the GameObject it is given,
// and the astronaut's hands its gun the bullet template. The camera rig carries a child trigger
// area on a layer of its own; that area is limited to the activation zones once configuraCamadas
// has run on the same scene.
constexpr const char* kAtlas = "sprites/personagens";
constexpr float kGravidade = 3.0f;
constexpr float kMassa = 1.0f;
constexpr glm::vec2 kCorpo{0.8f, 1.5f};
// Ahead of the capsule, so a new bullet never starts inside the astronaut; a little below the
// body's centre, on the line where the monsters stand.
constexpr glm::vec2 kBocaDaArma{0.62f, -0.05f};
// Where the flame sits relative to the astronaut: on the opposite side of the body from the gun,
// and lower.
constexpr glm::vec2 kBocal{-0.27f, -0.19f};
// The flame takes 19 and the bullet 21, so the three stack as flame, astronaut, bullet.
constexpr int kOrdemAstronauta = 20;

astro::SpriteRenderer& sprite(astro::GameObject& o, const char* frame, int order) {
  auto& r = o.addComponent<astro::SpriteRenderer>(astro::Sprite::find(kAtlas, frame));
  r.sortingOrder = order;
  return r;
}
}  // namespace

astro::Prefab templateBala() {
  return {"bala", [](astro::GameObject& o) {
            o.tag = tags::kBala;
            o.layer = astro::layers::fromName(kCamadaBala);
            sprite(o, "bala/fly/0", kOrdemAstronauta + 1);
            o.addComponent<astro::Animator>().setController("animations/bala");
            auto& corpo = o.addComponent<astro::Rigidbody2D>(astro::BodyType2D::Dynamic);
            corpo.setGravityScale(0.0f);
            corpo.setFreezeRotation(true);
            corpo.setBullet(true);
            auto& caixa = o.addComponent<astro::BoxCollider2D>(glm::vec2(0.3f, 0.12f));
            caixa.setDensity(0.1f);
            // It never shoves the astronaut: fired point-blank at a monster, a bullet squeezed
            // out of it would push the astronaut into it.
            caixa.setPassThroughTags({tags::kPlayer, tags::kBala});
            o.addComponent<moveBala>();
          }};
}

astro::Prefab templateAstronauta() {
  return {"astronauta", [](astro::GameObject& o) {
            o.tag = tags::kPlayer;
            astro::Scene& s = o.scene();
            sprite(o, "astronauta/idle/0", kOrdemAstronauta);
            auto& corpo = o.addComponent<astro::Rigidbody2D>(astro::BodyType2D::Dynamic);
            corpo.setGravityScale(kGravidade);
            // With automatic mass off, the body weighs kMassa whatever the size of its capsule.
            corpo.setUseAutoMass(false);
            corpo.setMass(kMassa);
            corpo.setFreezeRotation(true);
            corpo.setLinearDamping(0.0f);
            auto& capsula = o.addComponent<astro::CapsuleCollider2D>(kCorpo);
            // Without friction the astronaut does not stick to a wall it is pushed against in the
            // air.
            capsula.setFriction(0.0f);
            o.addComponent<astro::Animator>().setController("animations/astronauta");

            astro::GameObject& chama = s.createObject("propulsor", &o);
            chama.transform().setLocalPosition({kBocal, 0.0f});
            sprite(chama, "propulsor/flame/0", kOrdemAstronauta - 1);
            chama.addComponent<astro::Animator>().setController("animations/propulsor");
            // The flame starts hidden; astronautaControle gets a pointer to it below.
            chama.setActive(false);

            astro::GameObject& gun = s.createObject("arma", &o);
            gun.transform().setLocalPosition({kBocaDaArma, 0.0f});
            gun.addComponent<arma>().bala = templateBala();

            auto& sons = o.addComponent<audioManagerPlayer>();
            // The order fixes each clip's index: dano 0, tiro 1, pulo 2, passos 3. Reordering the
            // list changes which sound an index gives.
            for (const char* som : {"sounds/dano.wav", "sounds/tiro.wav", "sounds/pulo.wav", "sounds/passos.wav"}) {
              sons.clips.push_back(astro::AudioClip::load(som));
            }
            o.addComponent<astronautaControle>().propulsor = &chama;
          }};
}

astro::GameObject& criaCameraDaFase(astro::Scene& scene, astro::GameObject* alvo, float tamanho) {
  astro::GameObject& rig = scene.createObject("cameraRig");
  rig.transform().setPosition({alvo ? alvo->transform().position2D() : glm::vec2(0.0f), -10.0f});
  auto& camera = rig.addComponent<astro::Camera>();
  camera.orthographicSize = tamanho;
  auto& seguidor = rig.addComponent<astro::CameraRig>();
  seguidor.follow = alvo;
  // Chosen by playing level 1 (docs/rendering.md): the view runs ahead of the astronaut, shows
  // less rock under its feet, and keeps up with falls.
  seguidor.damping = {0.15f, 0.25f};
  seguidor.deadZone = {1.0f, 1.5f};
  seguidor.offset = {0.0f, -1.0f};
  seguidor.lookAhead = 3.5f;
  seguidor.lookAheadSpeed = 4.0f;
  seguidor.runSpeed = 1.0f;
  seguidor.fallSpeed = 13.0f;
  seguidor.fallDamping = 0.06f;
  seguidor.fallLead = 0.15f;
  // A drop into a lower tunnel shows the floor it lands on: 4.5 u or more under the feet.
  seguidor.fallView = 2.5f;
  // Reduced shake: the view drawn eases into each change of speed (hits, landings, turns); the
  // followed place, where the wake-up area sits, moves as always.
  if (acessibilidade::menosTremor()) seguidor.maxAcceleration = acessibilidade::kAceleracaoDaVista;
  rig.addComponent<controlaCamera>();

  astro::GameObject& area = scene.createObject("MainCamera", &rig);
  area.tag = tags::kMainCamera;
  area.layer = astro::layers::fromName(kCamadaCamera);
  area.addComponent<astro::BoxCollider2D>(glm::vec2(1.0f)).setTrigger(true);
  area.addComponent<colisorCamera>();
  return rig;
}

void configuraCamadas(astro::Scene& scene) {
  auto& mundo = scene.system<astro::PhysicsWorld>();
  int camera = astro::layers::fromName(kCamadaCamera);
  int zona = astro::layers::fromName(kCamadaZona);
  // The last argument says whether to ignore the pair. Camera against zone gives false in both
  // calls, so that pair stays active; either layer against any other, itself included, gives true.
  for (int outra = 0; outra < 32; ++outra) {
    mundo.ignoreLayerCollision(camera, outra, outra != zona);
    mundo.ignoreLayerCollision(zona, outra, outra != camera);
  }
  int item = astro::layers::fromName(kCamadaItem);
  mundo.ignoreLayerCollision(item, astro::layers::fromName(kCamadaBala));
  mundo.ignoreLayerCollision(item, astro::layers::fromName(kCamadaBolaDeFogo));
}
