// The secret room's entry and exit rules, its fades and its achievement.
#include "objects/salaSecreta.h"

#include "common/tags.h"
#include "flow/ConfiguracaoPlayGames.h"
#include "level/cenaManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Light2D.h"
#include "platform/render/Tilemap.h"
#include "platform/render/TilemapRenderer.h"

void salaSecreta::start() {
  tilemapRenderer = gameObject().getComponent<astro::TilemapRenderer>();
  tilemap = gameObject().getComponent<astro::Tilemap>();
  if (astro::GameObject* objeto = scene().findWithTag(cenaManager::kTag)) {
    cenaManagerC = objeto->getComponent<cenaManager>();
  }
  if (!globalLight) {
    for (astro::Light2D* luz : scene().findObjectsOfType<astro::Light2D>()) {
      if (luz->type == astro::Light2D::Type::Global) {
        globalLight = luz;
        break;
      }
    }
  }
  // A dark level stays dark: its own light is what the closed room gives back. A light of 1 or
  // more is the room's own rule (0.8 open, exactly 1 closed).
  if (astro::Light2D* luz = globalLight.get(); luz && luz->intensity < kLuzCoberta) luzBase = luz->intensity;
}

void salaSecreta::onTriggerEnter(astro::Collider2D& other) {
  // The flag also filters repeats: a second enter with no exit between starts neither a fade nor a
  // report.
  if (!other.gameObject().compareTag(tags::kPlayer) || ocultaBarrera) return;
  ocultaBarrera = true;
  comecaFade();
  startSequence(descloqueiaConquista());
}

void salaSecreta::onTriggerExit(astro::Collider2D& other) {
  if (!other.gameObject().compareTag(tags::kPlayer) || !ocultaBarrera) return;
  ocultaBarrera = false;
  comecaFade();
}

void salaSecreta::comecaFade() {
  // Two fades at once would both write the cover, and a fade out ending after a fade in began
  // would leave the cover hidden for good.
  if (fadeAtual) stopSequence(fadeAtual);
  fadeAtual = startSequence(fadeSala());
}

void salaSecreta::pinta(float alpha) {
  if (tilemap) tilemap->setColor(astro::Color{1.0f, 1.0f, 1.0f, alpha});
}

astro::Sequence salaSecreta::fadeSala() {
  // Each fade starts from the cover's alpha now: a quick way in and out turns it back where it
  // stood instead of jumping to the far end first.
  const float agora = tilemap ? tilemap->color().a : (ocultaBarrera ? 1.0f : 0.0f);
  if (ocultaBarrera) {
    for (float i = agora; i >= 0.0f; i -= kVelocidadeFade * deltaTime()) {
      astro::Light2D* luz = globalLight.get();
      if (luz && i >= kLuzRevelada && luz->intensity > luzCoberta()) luz->intensity = i * luzBase;
      pinta(i);
      co_await astro::nextFrame();
    }
    pinta(0.0f);
    if (astro::Light2D* luz = globalLight.get()) luz->intensity = luzRevelada();
    if (tilemapRenderer) tilemapRenderer->setEnabled(false);
  } else {
    const bool oculta = tilemapRenderer && !tilemapRenderer->enabled();
    if (tilemapRenderer) tilemapRenderer->setEnabled(true);
    for (float i = oculta ? 0.0f : agora; i <= 1.0f; i += kVelocidadeFade * deltaTime()) {
      astro::Light2D* luz = globalLight.get();
      if (luz && i >= kLuzRevelada && luz->intensity < luzCoberta()) luz->intensity = i * luzBase;
      pinta(i);
      co_await astro::nextFrame();
    }
    pinta(1.0f);
    if (astro::Light2D* luz = globalLight.get()) luz->intensity = luzCoberta();
  }
  co_await astro::nextFrame();
}

astro::Sequence salaSecreta::descloqueiaConquista() {
  if (cenaManager* manager = cenaManagerC.get()) {
    manager->desbloqueiaConquistaCena(ConfiguracaoPlayGames::achievementHiddenPlace);
  }
  co_await astro::nextFrame();
}
