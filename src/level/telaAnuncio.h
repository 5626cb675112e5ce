// The local rewarded advert on screen: a full-screen panel with the seconds left and a close
// button. Closing it early gives no reward; the countdown itself runs in the advert service.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Handle.h"

namespace astro {
class GameObject;
class Scene;
class Text;
}  // namespace astro

class telaAnuncio : public astro::Behaviour {
 public:
  astro::Handle<astro::GameObject> anuncio;  ///< the panel, shown while an advert plays
  astro::Handle<astro::Text> tAnuncio;
  astro::Handle<astro::Text> segundos;

  void start() override;
  /// Follows the advert service every frame, paused or not.
  void update() override;
  /// The close button: ends the advert without its reward.
  void fecharAnuncio();
};

/// Builds the advert's canvas ("telaAnuncio") over the scene, hidden until an advert shows.
telaAnuncio& criaTelaAnuncio(astro::Scene& scene);
