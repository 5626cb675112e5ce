// The accessibility settings as the game reads them: what each stored flag asks for, and applying
// the ones that act on every scene (the animations' gentle clips, the interface text's size).
#pragma once

#include "common/chavesDosAjustes.h"
#include "platform/animation/Animator.h"
#include "platform/services/Settings.h"
#include "platform/ui/Text.h"

namespace acessibilidade {

/// How much larger interface text is drawn with "textoGrande" on.
inline constexpr float kEscalaTextoGrande = 1.25f;
/// The view's largest change of speed with "menosTremor" on, world units per second squared:
/// enough to keep up with a fall, gentle enough that a landing eases to a stop.
inline constexpr float kAceleracaoDaVista = 120.0f;

inline bool ligado(const char* chave) {
  return astro::Settings::instance().getInt(chave) == 1;
}
inline bool menosFlashes() {
  return ligado(chaves::kMenosFlashes);
}
inline bool menosTremor() {
  return ligado(chaves::kMenosTremor);
}
inline bool textoGrande() {
  return ligado(chaves::kTextoGrande);
}

/// Gives the animations and the interface text the stored choices (at start-up and after each
/// change); the camera reads "menosTremor" when a level builds it.
inline void aplica() {
  astro::Animator::setReducedFlashes(menosFlashes());
  astro::Text::setSizeScale(textoGrande() ? kEscalaTextoGrande : 1.0f);
}

}  // namespace acessibilidade
