// Sends meteors across the sky at a steady rate, from three templates in turn.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Scene.h"

class spawnMeteoros : public astro::Behaviour {
 public:
  static constexpr float kEspalhamento = 5.5f;  ///< units above or below the spawner

  astro::Prefab meteoro1, meteoro2, meteoro3;
  float timeInterval = 4.0f;  ///< seconds between two meteors

  void describeFields(astro::FieldVisitor& fields) override;
  void start() override;
  void Tick();

 private:
  int countSpawns = 1;
};
