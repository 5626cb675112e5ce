// Meteors in turn, at a random height around the spawner.
#include "player/spawnMeteoros.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void spawnMeteoros::describeFields(astro::FieldVisitor& fields) {
  fields.field("timeInterval", timeInterval);
}

void spawnMeteoros::start() {
  invokeRepeating("Tick", 0.0f, timeInterval, [this] { Tick(); });
}

void spawnMeteoros::Tick() {
  const astro::Prefab* escolhido = &meteoro1;
  if (countSpawns == 3) {
    escolhido = &meteoro3;
    countSpawns = 1;
  } else if (countSpawns == 2) {
    escolhido = &meteoro2;
    countSpawns = 3;
  } else {
    countSpawns = countSpawns + 1;
  }
  float altura = engine().randomRange(-kEspalhamento, kEspalhamento);
  glm::vec3 aqui = transform().position();
  // Meteors fly in the spawner's parent's space (the camera's), so the sky moves with the view.
  astro::GameObject* pai = transform().parent() ? &transform().parent()->gameObject() : nullptr;
  scene().instantiate(*escolhido, {aqui.x, aqui.y + altura, aqui.z}, glm::quat(1, 0, 0, 0), pai);
}
