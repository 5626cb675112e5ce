// Timing a level and keeping its best time.
#include "level/cronometroFase.h"

#include "i18n/I18n.h"
#include "level/cenaManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Settings.h"
#include "platform/ui/Text.h"
#include "progress/RecordesDeTempo.h"

// Adds up a level's play time frame by frame until the cenaManager on the same object reports
// victory, then records the time and fills the victory text. start reads the stored setting once
// into ligado. That flag governs the display alone: the count and the record go on without it.
void cronometroFase::start() {
  if (!i18n) i18n = &Kovani::I18n::instance();
  ligado = astro::Settings::instance().getInt(kChave) == 1;
  if (tCronometro) tCronometro->gameObject().setActive(ligado);
  if (tTempoFase) tTempoFase->gameObject().setActive(false);
}

void cronometroFase::update() {
  if (parado) return;
  tempo += time().deltaTime;
  cenaManager* m = gameObject().getComponent<cenaManager>();
  if (m && m->venceu()) {
    parado = true;
    terminou(m->nivel);
  }
  if (ligado && tCronometro) tCronometro->setText(RecordesDeTempo::Formata(tempo));
}

void cronometroFase::terminou(int nivel) {
  // The best is read before Registra takes this run, so the text compares against the earlier
  // time, and a first finish, with no earlier time, is announced as a record.
  const auto antes = RecordesDeTempo::Melhor(nivel);
  novoRecorde = RecordesDeTempo::Registra(nivel, tempo);
  if (!ligado || !tTempoFase) return;
  const std::string agora = RecordesDeTempo::Formata(tempo);
  if (novoRecorde || !antes) {
    tTempoFase->setText(i18n->translate("NOVO_RECORDE{0}", {agora}));
  } else {
    tTempoFase->setText(i18n->translate("TEMPO_RECORDE{0}{1}", {agora, RecordesDeTempo::Formata(*antes)}));
  }
  tTempoFase->gameObject().setActive(true);
}
