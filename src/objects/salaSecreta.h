// A secret room: the covering tile layer over a hidden room, with a trigger area over the room.
// The astronaut walking in fades the cover out in 0.2 s and hides it, dims the scene's global
// light to 0.8 and reports the hidden-place achievement; walking out shows the cover, fades it
// back in and puts the light back to 1. A level lit below 1 keeps its darkness: there the open
// room dims the light to 0.8 times the level's own and the closed room gives the level's back.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Handle.h"

namespace astro {
class Light2D;
class Tilemap;
class TilemapRenderer;
}  // namespace astro
class cenaManager;

class salaSecreta : public astro::Behaviour {
 public:
  static constexpr const char* kTag = "salaSecreta";
  static constexpr float kVelocidadeFade = 5.0f;  ///< alpha per second: a whole fade takes 0.2 s
  static constexpr float kLuzRevelada = 0.8f;     ///< the global light while the room is open
  static constexpr float kLuzCoberta = 1.0f;      ///< ... and after the cover is back
  // In a level lit below 1, both are times the level's light.

  /// The scene's global light; when left empty, the first global light of the scene at start.
  astro::Handle<astro::Light2D> globalLight;
  astro::Handle<cenaManager> cenaManagerC;

  void start() override;
  void onTriggerEnter(astro::Collider2D& other) override;
  void onTriggerExit(astro::Collider2D& other) override;

  /// The fade, out while the astronaut is inside and in otherwise. A new fade stops the one
  /// still running, so the last move decides the cover and the light.
  astro::Sequence fadeSala();
  /// Reports the achievement, on every entry.
  astro::Sequence descloqueiaConquista();

  bool revelada() const { return ocultaBarrera; }
  /// The light the room gives back when closed: 1, or the level's own when it is below 1.
  float luzCoberta() const { return luzBase; }
  /// The light while the room is open.
  float luzRevelada() const { return kLuzRevelada * luzBase; }

 private:
  void pinta(float alpha);
  void comecaFade();

  bool ocultaBarrera = false;
  astro::TilemapRenderer* tilemapRenderer = nullptr;
  astro::Tilemap* tilemap = nullptr;
  SequenceId fadeAtual = 0;
  float luzBase = kLuzCoberta;  // the scene's light when the room started, if below 1
};
