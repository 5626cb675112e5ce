// A rewarded advert whose two events (loaded, reward earned), which come on the advertising
// client's own thread, are handed to the frame loop and delivered there only to a receiver that
// is still there and still holds that very advert, so a late event of a replaced advert or of a
// level that has gone does nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace astro {
class Engine;
class RewardedAd;
}  // namespace astro

namespace anuncios {

/// Who receives the events on the frame loop. `atual` says which advert it holds now; the
/// receiver calls solta() when it goes, and later events find no one.
struct Receptor {
  std::function<const astro::RewardedAd*()> atual;
  std::function<void(astro::RewardedAd&)> carregou;
  std::function<void(astro::RewardedAd&)> premiou;
  void solta() {
    atual = nullptr;
    carregou = nullptr;
    premiou = nullptr;
  }
};

/// Creates the advert of this unit, subscribes the receptor and starts loading it; null when the
/// advertising client made none.
std::shared_ptr<astro::RewardedAd> pede(astro::Engine& engine, const std::string& unidade,
                                        std::shared_ptr<Receptor> receptor);

}  // namespace anuncios
