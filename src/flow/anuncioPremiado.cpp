// Requesting a rewarded advert and handing its events to the frame loop.
#include "flow/anuncioPremiado.h"

#include "platform/engine/Engine.h"
#include "platform/services/Adverts.h"

namespace anuncios {

std::shared_ptr<astro::RewardedAd> pede(astro::Engine& engine, const std::string& unidade,
                                        std::shared_ptr<Receptor> receptor) {
  std::shared_ptr<astro::RewardedAd> anuncio = astro::adverts::createRewarded(unidade);
  if (!anuncio) return nullptr;
  // These run on the advert's thread: they only queue the event, with the advert it came from,
  // for the frame loop, which drops it unless that advert is still the live receiver's own.
  std::weak_ptr<astro::RewardedAd> deQual = anuncio;
  astro::Engine* motor = &engine;
  auto entrega = [receptor, deQual, motor](std::function<void(astro::RewardedAd&)> Receptor::*trabalho) {
    motor->postToMainThread([receptor, deQual, trabalho] {
      std::shared_ptr<astro::RewardedAd> vivo = deQual.lock();
      if (!vivo || !receptor->atual || receptor->atual() != vivo.get() || !(*receptor.*trabalho)) return;
      (*receptor.*trabalho)(*vivo);
    });
  };
  anuncio->onLoaded([entrega](astro::RewardedAd&) { entrega(&Receptor::carregou); });
  anuncio->onUserEarnedReward([entrega](astro::RewardedAd&) { entrega(&Receptor::premiou); });
  anuncio->load();
  return anuncio;
}

}  // namespace anuncios
