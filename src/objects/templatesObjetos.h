// The templates of the level objects: each one's art, animation, sounds, colliders, tag and its
// activation zone, a trigger area on a child that only the camera's area touches.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Scene.h"

// Zone sizes (world units) that suit each object when the level says nothing else.
inline constexpr glm::vec2 kZonaEstrela{1.0f, 1.0f};
inline constexpr glm::vec2 kZonaCapacete{1.0f, 1.0f};
inline constexpr glm::vec2 kZonaInimigo1{6.0f, 2.0f};
/// The walking monster's centre stands this high above the floor it walks on.
inline constexpr float kAlturaInimigo1 = 0.41f;
/// The portal's centre stands this high above the floor.
inline constexpr float kAlturaPortal = 1.42f;

/// Gives an object its activation zone: a child "ativadorItem" with an `ativadorItem` and a
/// trigger box of this size centred on the object, on the zone layer.
astro::GameObject& criaZona(astro::GameObject& dono, glm::vec2 tamanho);

/// A star: tag "star", its bobbing and pickup animation, a trigger circle on the pick-ups' layer
/// (bullets fly through it) and its zone.
astro::Prefab templateEstrela(glm::vec2 zona = kZonaEstrela);
/// A helmet: its animation, a soft glow behind it with the inner light, a trigger on the
/// pick-ups' layer and its zone.
astro::Prefab templateCapacete(glm::vec2 zona = kZonaCapacete);
/// The exit portal: tag "portal", its waiting and joined animation, its sound and a trigger box.
astro::Prefab templatePortal();
/// The walking monster: tag "inimigo", a kinematic body with a capsule 1 x 0.8, its floor probe
/// "groundCheck" ahead of its feet, its two sounds, life 10 and its zone.
astro::Prefab templateInimigo1(glm::vec2 zona = kZonaInimigo1, bool isRight = false);
/// A walking monster with its feet at `pes`, turned as its turn state says (isRight true walks
/// toward -x, with the half turn about the vertical axis).
astro::GameObject& criaInimigo1(astro::Scene& scene, glm::vec2 pes, glm::vec2 zona = kZonaInimigo1,
                                bool isRight = false);

// Plants and moving platforms --------------------------------------------------------------------

inline constexpr glm::vec2 kZonaPlantaComEstrelas{1.5f, 2.8f};
/// The star plant's centre stands this high above the floor; the jump plant's likewise.
inline constexpr float kAlturaPlantaComEstrelas = 1.17f;
inline constexpr float kAlturaPulaPlanta = 0.34f;
/// A platform's walkable top lies this far above its centre (shuttle and lift; ledge).
inline constexpr float kTopoPlataforma = 0.25f;
inline constexpr float kTopoPlataformaDesaba = 0.3f;

/// How a sliding platform hangs on its joint; the defaults make a lift that sinks only while
/// the astronaut rides it.
struct ConfiguracaoSlider {
  float angulo = 90.0f;          ///< the joint's line, degrees from +x; the motor pushes this way
  float limiteInferior = -4.0f;  ///< units along the line from the start; the lowest point
  float limiteSuperior = 0.0f;   ///< ... and the highest (the start, so it starts at its limit)
  bool motorLigado = true;
  float massa = 1.5f;
  float escalaGravidade = 1.0f;
  /// Its weight is more than the weakened motor holds: it collapses after the first touch.
  bool desaba() const;
};

/// The star plant: tag "plantaComEstrelas", its swaying animation, a capsule 0.9 x 2.3, the
/// burst of stars `particleSystem`, its destruction sound and its zone.
astro::Prefab templatePlantaComEstrelas(glm::vec2 zona = kZonaPlantaComEstrelas);
/// The jump plant: tag "pulaPlanta", a solid pad 1.3 x 0.66, its spring sound and the bounce
/// animation whose state carries `pulaPlanta` (0.44 s).
astro::Prefab templatePulaPlanta();
/// The shuttle: tag "plataforma", a kinematic body with a box 4 x 0.5 and
/// `movePlataformaHorizontal`.
astro::Prefab templatePlataformaHorizontal();
/// A sliding platform: tag "plataforma", a dynamic body on a slider joint with
/// `sliderJointControll`; a lift (3 x 0.5) or, when it collapses, a rock ledge (3 x 0.6) that
/// cracks at the first touch.
astro::Prefab templateSliderJoint(const ConfiguracaoSlider& configuracao = {});
// The flying and the fire-spitting monsters and the fireball.
inline constexpr glm::vec2 kZonaInimigoSegue{0.9f, 0.7f};  ///< a flyer's zone is its body
inline constexpr glm::vec2 kZonaMonstro{2.2f, 2.5f};       ///< a spitter's body plus 1 unit
/// The spitter's centre (and its fire line) stands this high above the floor it sits on.
inline constexpr float kAlturaMonstro = 0.75f;
/// The flying monster: tag "inimigo", a kinematic body with a circle 0.8 across, its
/// two sounds, life 20 and its zone.
astro::Prefab templateInimigoSegue(glm::vec2 zona = kZonaInimigoSegue);
/// A flying monster centred at `centro`.
astro::GameObject& criaInimigoSegue(astro::Scene& scene, glm::vec2 centro, glm::vec2 zona = kZonaInimigoSegue);
/// A fireball: tag "balaInimigo", a weightless body with a solid circle that passes through
/// monsters and bullets, on the fireballs' layer, and `moveBolaDeFogo`.
astro::Prefab templateBolaDeFogo();
/// The fire-spitting monster: tag "inimigo", a kinematic body with a box 1.2 x 1.5, its shot
/// and death sounds, the fireball template, life 40, this shot period and its zone.
astro::Prefab templateMonstro(float timeInterval, glm::vec2 zona = kZonaMonstro);
/// A fire-spitting monster sitting on the floor at `pes`.
astro::GameObject& criaMonstro(astro::Scene& scene, glm::vec2 pes, float timeInterval, glm::vec2 zona = kZonaMonstro);
