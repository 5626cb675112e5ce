// Building the level objects from the game's art and sounds.
#include "objects/templatesObjetos.h"

#include <glm/gtc/constants.hpp>

#include "common/acessibilidade.h"
#include "common/tags.h"
#include "objects/ativadorItem.h"
#include "objects/capacete.h"
#include "objects/inimigo1.h"
#include "objects/inimigoSegue.h"
#include "objects/moveBolaDeFogo.h"
#include "objects/movePlataformaHorizontal.h"
#include "objects/plantaComEstrelas.h"
#include "objects/portal.h"
#include "objects/pulaPlanta.h"
#include "objects/pulaPlantaControl.h"
#include "objects/sliderJointControll.h"
#include "objects/spawnAtackMonstro.h"
#include "objects/star.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Layers.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/render/Atlas.h"
#include "platform/render/Light2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "player/templatesPlayer.h"

namespace {
constexpr const char* kObjetos = "sprites/objetos";
constexpr const char* kPersonagens = "sprites/personagens";
// Draw orders are compared across the whole scene and a higher one is drawn in front. With the
// platform and plant orders further down, the stack runs portal 5, platforms 10, plants 12, items
// 15, monsters 18, so a new order has to be chosen against all of them.
constexpr int kOrdemPortal = 5;
constexpr int kOrdemItem = 15;
constexpr int kOrdemInimigo = 18;

constexpr float kRaioEstrela = 0.35f;
constexpr float kRaioCapacete = 0.4f;
constexpr glm::vec2 kCaixaPortal{1.4f, 2.2f};
constexpr glm::vec2 kCorpoInimigo1{1.0f, 0.8f};
// The probe starts just ahead of the capsule, a little above the feet, and reaches 0.3 below them.
constexpr glm::vec2 kSondaInimigo1{0.6f, -0.3f};
// Measured from the probe's height of -0.3, this ends at -0.71. The capsule is 0.8 tall, so its
// underside is at -0.4 and the probe reaches 0.31 past it.
constexpr float kSondaComprimento = 0.41f;

// Gives the object its picture and draw order in one step. The frame named here is what shows
// until an animation replaces it.
astro::SpriteRenderer& sprite(astro::GameObject& o, const char* atlas, const char* frame, int ordem) {
  auto& r = o.addComponent<astro::SpriteRenderer>(astro::Sprite::find(atlas, frame));
  r.sortingOrder = ordem;
  return r;
}

// Monsters are kinematic: they move only where their behaviour puts them, and nothing the
// astronaut does shoves them about.
astro::Rigidbody2D& corpoDeMonstro(astro::GameObject& o) {
  auto& corpo = o.addComponent<astro::Rigidbody2D>(astro::BodyType2D::Kinematic);
  corpo.setGravityScale(0.0f);
  corpo.setFreezeRotation(true);
  return corpo;
}
}  // namespace

// The zone is a child with its own layer and trigger, so it follows its owner while the owner's
// collider and layer stay as they are. The builders call this before adding their main behaviour,
// so the zone already exists when that behaviour looks for its ativadorItem.
astro::GameObject& criaZona(astro::GameObject& dono, glm::vec2 tamanho) {
  astro::GameObject& zona = dono.scene().createObject("ativadorItem", &dono);
  zona.layer = astro::layers::fromName(kCamadaZona);
  zona.addComponent<astro::BoxCollider2D>(tamanho).setTrigger(true);
  zona.addComponent<ativadorItem>();
  return zona;
}

astro::Prefab templateEstrela(glm::vec2 zona) {
  // The builder runs at instantiation, after this function has returned, so the zone size is
  // captured by value. A reference to the parameter would dangle by then.
  return {"estrela", [zona](astro::GameObject& o) {
            o.tag = tags::kStar;
            o.layer = astro::layers::fromName(kCamadaItem);
            sprite(o, kObjetos, "estrela/idle/0", kOrdemItem);
            o.addComponent<astro::Animator>().setController("animations/estrela");
            o.addComponent<astro::CircleCollider2D>(kRaioEstrela).setTrigger(true);
            criaZona(o, zona);
            o.addComponent<star>();
          }};
}

astro::Prefab templateCapacete(glm::vec2 zona) {
  return {"capacete", [zona](astro::GameObject& o) {
            o.layer = astro::layers::fromName(kCamadaItem);
            // The glow is a child because it needs a renderer of its own beside the helmet's. Its
            // order is 15 - 1 = 14, which puts it behind the helmet but still in front of plants
            // and platforms.
            astro::GameObject& brilho = o.scene().createObject("luzInterna", &o);
            sprite(brilho, kObjetos, "capacete/glow", kOrdemItem - 1);
            auto& luz = brilho.addComponent<astro::Light2D>();
            luz.color = astro::Color{0.55f, 0.85f, 1.0f, 1.0f};
            luz.radius = 1.6f;
            luz.innerRadius = 0.3f;
            luz.intensity = 0.6f;
            sprite(o, kObjetos, "capacete/idle/0", kOrdemItem);
            o.addComponent<astro::Animator>().setController("animations/capacete");
            o.addComponent<astro::CircleCollider2D>(kRaioCapacete).setTrigger(true);
            criaZona(o, zona);
            o.addComponent<capacete>();
          }};
}

astro::Prefab templatePortal() {
  return {"portal", [](astro::GameObject& o) {
            o.tag = tags::kPortal;
            sprite(o, kObjetos, "portal/waiting/0", kOrdemPortal);
            o.addComponent<astro::Animator>().setController("animations/portal");
            o.addComponent<astro::BoxCollider2D>(kCaixaPortal).setTrigger(true);
            // The portal's start copies this clip into the sound source it creates, so the clip
            // must be set while the object is being built. Setting it after start would leave the
            // source without a sound.
            o.addComponent<portal>().somMorte = astro::AudioClip::load("sounds/portal.wav");
          }};
}

astro::Prefab templateInimigo1(glm::vec2 zona, bool isRight) {
  return {"inimigo1", [zona, isRight](astro::GameObject& o) {
            o.tag = tags::kInimigo;
            sprite(o, kPersonagens, "inimigo1/walk/0", kOrdemInimigo);
            o.addComponent<astro::Animator>().setController("animations/inimigo1");
            auto& corpo = corpoDeMonstro(o);
            o.addComponent<astro::CapsuleCollider2D>(kCorpoInimigo1, astro::CapsuleDirection2D::Horizontal);

            // As a child, the probe moves and turns with the monster: it sits 0.6 to the +x side
            // when unturned and 0.6 to the -x side after a half turn about y.
            astro::GameObject& sonda = o.scene().createObject("groundCheck", &o);
            sonda.transform().setLocalPosition({kSondaInimigo1, 0.0f});
            criaZona(o, zona);

            auto& inimigo = o.addComponent<inimigo1>();
            // This only tells the behaviour which way it faces. The matching turn of the object is
            // made in criaInimigo1, so code that instantiates the template directly must pass that
            // rotation too.
            inimigo.isRight = isRight;
            inimigo.groundCheck = &sonda;
            inimigo.distancia = kSondaComprimento;
            inimigo.inimigoRig = &corpo;
            inimigo.somMorte = astro::AudioClip::load("sounds/inimigo1_morte.wav");
            inimigo.somVivo = astro::AudioClip::load("sounds/inimigo1_vivo.wav");
          }};
}

astro::GameObject& criaInimigo1(astro::Scene& scene, glm::vec2 pes, glm::vec2 zona, bool isRight) {
  // A half turn about the y axis mirrors the picture and the child probe together. The other value
  // is the identity rotation, as glm's quaternion constructor takes w first.
  glm::quat virado = isRight ? glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)) : glm::quat(1, 0, 0, 0);
  // The caller gives the point under the feet, while the object's origin lies kAlturaInimigo1
  // higher, so the height is added here.
  return scene.instantiate(templateInimigo1(zona, isRight), {pes + glm::vec2(0.0f, kAlturaInimigo1), 0.0f}, virado);
}

// Plants and moving platforms --------------------------------------------------------------------

namespace {
constexpr int kOrdemPlanta = 12;
constexpr int kOrdemPlataforma = 10;
constexpr glm::vec2 kCorpoPlantaComEstrelas{0.9f, 2.3f};
constexpr glm::vec2 kCorpoPulaPlanta{1.3f, 0.66f};
// The box is twice kTopoPlataforma high, so its upper face lies exactly kTopoPlataforma above the
// platform's centre. The lift and the collapsing ledge derive their heights in the same way.
constexpr glm::vec2 kCorpoNave{4.0f, 2.0f * kTopoPlataforma};
constexpr glm::vec2 kCorpoElevador{3.0f, 2.0f * kTopoPlataforma};
constexpr glm::vec2 kCorpoDesaba{3.0f, 2.0f * kTopoPlataformaDesaba};
// Used only by ConfiguracaoSlider::desaba to work out a weight. It has to match the gravity the
// physics applies, or a platform's look would disagree with how it moves.
constexpr float kGravidade = 9.81f;  // the world's, units per second squared

// The star plant's burst: a puff of stars that fly out, fall a little and fade.
void criaEstouro(astro::GameObject& planta) {
  astro::GameObject& o = planta.scene().createObject("particleSystem", &planta);
  auto& p = o.addComponent<astro::ParticleSystem>();
  p.sprite = astro::Sprite::find(kObjetos, "particula/estrela");
  p.sortingOrder = kOrdemPlanta + 1;
  p.loop = false;
  // With looping off as well, the effect stays idle until it is started and then runs once.
  p.playOnAwake = false;
  p.duration = 1.0f;
  // Nothing is emitted over time, so the burst at time 0 is the only source of stars.
  p.rateOverTime = 0.0f;
  p.bursts = {{0.0f, 24}};
  p.maxParticles = 48;
  // The longest-lived star is gone after 1.1 s, within the 2 s the plant waits before it is
  // removed. Raising this past 2 s would cut the burst short, since the effect is the plant's
  // child.
  p.startLifetime = {0.6f, 1.1f};
  p.startSpeed = {2.5f, 5.5f};
  p.startSize = {0.3f, 0.5f};
  p.endSize = 0.5f;
  p.endColor = astro::Color{1.0f, 0.9f, 0.5f, 0.0f};
  p.gravityModifier = 0.6f;
  p.shapeRadius = 0.5f;
  // The setting is read while the plant is being built, so a later change reaches only plants made
  // after it.
  if (acessibilidade::menosFlashes()) {
    // Reduced flashes: half the stars, slower and see-through, so the burst glows rather than pops.
    p.bursts = {{0.0f, 12}};
    p.startSpeed = {1.5f, 3.5f};
    p.startColor = astro::Color{1.0f, 1.0f, 1.0f, 0.6f};
  }
}
}  // namespace

bool ConfiguracaoSlider::desaba() const {
  // Compares the platform's weight with the motor's force after the first touch, 39. At gravity
  // scale 1 a mass of 3 weighs 29.43 and stays a lift, while a mass of 4 weighs 39.24 and counts
  // as a ledge. The rider's weight and the joint's angle play no part.
  return massa * escalaGravidade * kGravidade > sliderJointControll::kForcaTocada;
}

astro::Prefab templatePlantaComEstrelas(glm::vec2 zona) {
  return {"plantaComEstrelas", [zona](astro::GameObject& o) {
            o.tag = tags::kPlantaComEstrelas;
            sprite(o, kObjetos, "plantaComEstrelas/idle/0", kOrdemPlanta);
            o.addComponent<astro::Animator>().setController("animations/plantaComEstrelas");
            // Solid rather than a trigger, so the astronaut can stand on it and a bullet arrives
            // through onCollisionEnter, where the plant's hit rule is.
            o.addComponent<astro::CapsuleCollider2D>(kCorpoPlantaComEstrelas);
            criaEstouro(o);
            criaZona(o, zona);
            o.addComponent<plantaComEstrelas>().somMorte = astro::AudioClip::load("sounds/planta_estouro.wav");
          }};
}

astro::Prefab templatePulaPlanta() {
  return {"pulaPlanta", [](astro::GameObject& o) {
            // Registered before the controller is set, because the bounce state finds this
            // behaviour by name. Doing it in the builder means no caller has to remember it.
            pulaPlanta::registra();
            o.tag = tags::kPulaPlanta;
            sprite(o, kObjetos, "pulaPlanta/idle/0", kOrdemPlanta);
            o.addComponent<astro::Animator>().setController("animations/pulaPlanta");
            o.addComponent<astro::BoxCollider2D>(kCorpoPulaPlanta);
            auto& som = o.addComponent<astro::AudioSource>();
            som.clip = astro::AudioClip::load("sounds/mola.wav");
            // The spring sound belongs to the touch and is started by pulaPlantaControl, so it
            // must not play when the level begins.
            som.playOnStart = false;
            o.addComponent<pulaPlantaControl>();
          }};
}

astro::Prefab templatePlataformaHorizontal() {
  return {"movePlataformaHorizontal", [](astro::GameObject& o) {
            o.tag = tags::kPlataforma;
            sprite(o, kObjetos, "plataforma/nave/0", kOrdemPlataforma);
            o.addComponent<astro::Animator>().setController("animations/plataformaNave");
            // Kinematic, because movePlataformaHorizontal places the platform itself: neither
            // gravity nor the astronaut's weight may move it.
            o.addComponent<astro::Rigidbody2D>(astro::BodyType2D::Kinematic);
            o.addComponent<astro::BoxCollider2D>(kCorpoNave);
            o.addComponent<movePlataformaHorizontal>();
          }};
}

astro::Prefab templateSliderJoint(const ConfiguracaoSlider& c) {
  // The whole configuration is copied into the builder, so the caller's object need not outlive
  // this call.
  return {"sliderJointControll", [c](astro::GameObject& o) {
            o.tag = tags::kPlataforma;
            auto& corpo = o.addComponent<astro::Rigidbody2D>(astro::BodyType2D::Dynamic);
            corpo.setMass(c.massa);
            corpo.setGravityScale(c.escalaGravidade);
            // Keeps the platform level when the astronaut stands near one end.
            corpo.setFreezeRotation(true);
            auto& junta = o.addComponent<astro::SliderJoint2D>();
            junta.setAngle(c.angulo);
            junta.setUseLimits(true);
            junta.setLimits(c.limiteInferior, c.limiteSuperior);
            // Only the switch is set here. The motor's speed and force are the business of
            // sliderJointControll.
            junta.setUseMotor(c.motorLigado);
            auto& controle = o.addComponent<sliderJointControll>();
            // The look follows the same weight rule that decides the behaviour. A ledge gets a
            // still picture and a cracked one for after the touch; a lift gets an animation and
            // leaves aposToque empty, which keeps its look unchanged.
            if (c.desaba()) {
              sprite(o, kObjetos, "plataforma/desaba", kOrdemPlataforma);
              o.addComponent<astro::BoxCollider2D>(kCorpoDesaba);
              controle.aposToque = astro::Sprite::find(kObjetos, "plataforma/desabaRachada");
            } else {
              sprite(o, kObjetos, "plataforma/elevador/0", kOrdemPlataforma);
              o.addComponent<astro::Animator>().setController("animations/plataformaElevador");
              o.addComponent<astro::BoxCollider2D>(kCorpoElevador);
            }
          }};
}
namespace {
// The flyer's body: its 0.9 x 0.7 picture, with the claws it reaches out toward the astronaut
// (its +x always faces it). Stopped 1 u from the astronaut's middle, from any side, it touches.
constexpr glm::vec2 kCorpoInimigoSegue{1.3f, 0.7f};
// Shifts the 1.3 wide body forward so that it spans -0.45 to 0.85. The rear edge still meets the
// back of the 0.9 wide picture, and all the extra width lies on the side of the claws.
constexpr glm::vec2 kGarrasInimigoSegue{0.2f, 0.0f};
constexpr glm::vec2 kCorpoMonstro{1.2f, 1.5f};
constexpr float kRaioBolaDeFogo = 0.175f;
constexpr float kMassaBolaDeFogo = 0.05f;  // light, so the one step that touches the astronaut barely pushes
}  // namespace

astro::Prefab templateInimigoSegue(glm::vec2 zona) {
  return {"inimigoSegue", [zona](astro::GameObject& o) {
            o.tag = tags::kInimigo;
            sprite(o, kPersonagens, "inimigoSegue/fly/0", kOrdemInimigo);
            o.addComponent<astro::Animator>().setController("animations/inimigoSegue");
            auto& corpo = corpoDeMonstro(o);
            auto& corpoSolido =
                o.addComponent<astro::CapsuleCollider2D>(kCorpoInimigoSegue, astro::CapsuleDirection2D::Horizontal);
            corpoSolido.setOffset(kGarrasInimigoSegue);
            // It hurts by touching and never shoves: one diving from above would press the
            // astronaut into the floor.
            corpoSolido.setPassThroughTags({tags::kPlayer});
            criaZona(o, zona);
            auto& inimigo = o.addComponent<inimigoSegue>();
            inimigo.inimigoRig = &corpo;
            inimigo.somMorte = astro::AudioClip::load("sounds/inimigoSegue_morte.wav");
            inimigo.somVivo = astro::AudioClip::load("sounds/inimigoSegue_vivo.wav");
          }};
}

astro::GameObject& criaInimigoSegue(astro::Scene& scene, glm::vec2 centro, glm::vec2 zona) {
  // A flyer is placed by its middle, so no foot height is added as it is for the walking and
  // standing monsters.
  return scene.instantiate(templateInimigoSegue(zona), {centro, 0.0f});
}

astro::Prefab templateBolaDeFogo() {
  return {"bolaDeFogo", [](astro::GameObject& o) {
            o.tag = tags::kBalaInimigo;
            o.layer = astro::layers::fromName(kCamadaBolaDeFogo);
            // Behind the spitter, so it comes out of its mouth rather than over its face.
            sprite(o, kPersonagens, "bolaDeFogo/fly/0", kOrdemInimigo - 1);
            o.addComponent<astro::Animator>().setController("animations/bolaDeFogo");
            auto& corpo = o.addComponent<astro::Rigidbody2D>(astro::BodyType2D::Dynamic);
            // The flight code only moves the fireball sideways; with gravity on, it would sink
            // along the way.
            corpo.setGravityScale(0.0f);
            // moveBolaDeFogo flies along the object's own axis, so any spin from a contact would
            // bend its path.
            corpo.setFreezeRotation(true);
            corpo.setMass(kMassaBolaDeFogo);
            auto& bola = o.addComponent<astro::CircleCollider2D>(kRaioBolaDeFogo);
            // The fireball is born at the spitter's centre, inside its collider, and would
            // otherwise collide at once. Keep these tags in step with moveBolaDeFogo::atravessa,
            // which decides what a reported touch does.
            bola.setPassThroughTags({tags::kInimigo, tags::kBala});
            o.addComponent<moveBolaDeFogo>();
          }};
}

astro::Prefab templateMonstro(float timeInterval, glm::vec2 zona) {
  return {"spawnAtackMonstro", [timeInterval, zona](astro::GameObject& o) {
            o.tag = tags::kInimigo;
            sprite(o, kPersonagens, "monstro/idle/0", kOrdemInimigo);
            o.addComponent<astro::Animator>().setController("animations/monstro");
            auto& corpo = corpoDeMonstro(o);
            // spawnAtackMonstro::colisorProprio looks for a BoxCollider2D on the monster itself,
            // so another shape here needs a change there as well.
            o.addComponent<astro::BoxCollider2D>(kCorpoMonstro);
            criaZona(o, zona);
            auto& monstro = o.addComponent<spawnAtackMonstro>();
            monstro.inimigoRig = &corpo;
            // Not checked here: below kMenorIntervalo the monster's start logs an error and it
            // never shoots.
            monstro.timeInterval = timeInterval;
            // Each monster holds its own copy of the template; a fireball is built from it only
            // when a shot is fired.
            monstro.bolaDeFogo = templateBolaDeFogo();
            monstro.somMorte = astro::AudioClip::load("sounds/monstro_morte.wav");
            monstro.somTiro = astro::AudioClip::load("sounds/monstro_tiro.wav");
          }};
}

astro::GameObject& criaMonstro(astro::Scene& scene, glm::vec2 pes, float timeInterval, glm::vec2 zona) {
  // Takes the point under the feet and raises it to the monster's centre. No rotation is passed,
  // as this monster shoots toward -x only.
  return scene.instantiate(templateMonstro(timeInterval, zona), {pes + glm::vec2(0.0f, kAlturaMonstro), 0.0f});
}
