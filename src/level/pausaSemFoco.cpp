// Pausing the level on a focus loss.
#include "level/pausaSemFoco.h"

#include "level/cenaManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Settings.h"

bool pausaSemFoco::ligada() {
  astro::Settings& s = astro::Settings::instance();
  return !s.hasKey(kChave) || s.getInt(kChave) == 1;
}

void pausaSemFoco::update() {
  const bool foco = engine().input().hasFocus();
  const bool perdeu = tinhaFoco_ && !foco;
  tinhaFoco_ = foco;
  if (!perdeu || !ligada()) return;
  cenaManager* m = gameObject().getComponent<cenaManager>();
  if (!m || engine().timeScale() == 0.0f) return;
  // Over a panel (victory, game over, already paused) nothing runs on that a pause would save.
  for (const auto* painel : {&m->panelPause, &m->panelGameOver, &m->panelWin}) {
    if (*painel && (*painel)->activeSelf()) return;
  }
  m->TogglePause();
}
