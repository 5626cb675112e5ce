// Reporting an achievement through the scene's level manager.
#include "objects/conquistaDaCena.h"

#include "level/cenaManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

// Looks the level manager up by tag on every call, so no pointer is kept between scenes. A missing
// tagged object and a tagged object without the component both end in one error line, whose text
// tells the two apart.
void postaConquistaDaCena(astro::Scene& cena, const std::string& conquista) {
  astro::GameObject* objeto = cena.findWithTag(cenaManager::kTag);
  if (cenaManager* manager = objeto ? objeto->getComponent<cenaManager>() : nullptr) {
    manager->desbloqueiaConquistaCena(conquista);
    return;
  }
  astro::log::error(std::string("ERRO AO POSTAR CONQ ") + (objeto
                                                               ? "the object tagged \"cenaMagager\" has no cenaManager"
                                                               : "no object is tagged \"cenaMagager\""));
}
