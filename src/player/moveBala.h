// A bullet: flies straight in the astronaut's facing at its start, for 14 units, and goes on
// touching anything but the astronaut or another bullet. Enemies read its damage. Its flight is
// checked between frames, so it never skips through rock or a monster, and a bullet that hits
// is spent at once: it touches nothing else on its way out.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "platform/engine/Behaviour.h"

class moveBala : public astro::Behaviour {
 public:
  static constexpr float kVelocidade = 30.0f;  ///< units/s
  static constexpr float kAlcance = 14.0f;     ///< units along x

  bool isRight = true;
  float dano = 10.0f;
  /// The world x of the astronaut that fired it, set by the gun: the bullet's flight counts
  /// from there, so a gun poking into rock or a monster hits it.
  std::optional<float> disparadaDe;

  void describeFields(astro::FieldVisitor& fields) override;
  void start() override;
  void update() override;
  void onTriggerEnter(astro::Collider2D& other) override;
  void onCollisionEnter(const astro::Collision2D& collision) override;

 private:
  /// The nearest thing the bullet's box would touch flying `distancia` ahead from where it is,
  /// seen as its own collider sees the world; the astronaut and other bullets do not count.
  float distanciaLivre(float origemX, float distancia) const;
  /// Stops the bullet touching what lies within `percurso` ahead of origemX (plus its box), if
  /// anything does. True when it stopped.
  bool encosta(float origemX, float percurso);
  glm::vec2 meiaCaixa() const;
  /// Gone at the end of the frame, and touching nothing more meanwhile.
  void gasta();

  float velocidadeBala = kVelocidade;
  float posicaoInicial = 0;
  float distanciaBala = kAlcance;
  /// Stopped against what lies ahead, waiting for the physics step that makes the contact.
  bool encostada = false;
  std::uint64_t passoAoEncostar = 0;
  int paradas = 0;
};
