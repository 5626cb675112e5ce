// The astronaut's gun: one bullet for each press of the on-screen fire button.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Scene.h"

class astronautaControle;
class audioManagerPlayer;

class arma : public astro::Behaviour {
 public:
  astro::Prefab bala;  ///< the bullet template

  void start() override;
  void update() override;

 private:
  astro::Handle<astronautaControle> astronautaControle_;
  astro::Handle<audioManagerPlayer> amPlayer;
};
