// The run's music player.
#include "flow/musicManager.h"

#include "common/chavesDosAjustes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Settings.h"

namespace {
// Held in a function-local static, so the handle is built on first use and outlives every scene.
astro::Handle<musicManager>& registro() {
  static astro::Handle<musicManager> player;
  return player;
}
constexpr float kVolumeMusica = 0.6f;
}  // namespace

musicManager* musicManager::mManager() {
  return registro().get();
}

// The first copy to wake registers itself; a later one finds another player in the handle and
// destroys itself without touching it.
void musicManager::awake() {
  musicManager* atual = registro().get();
  if (atual && atual != this) {
    gameObject().destroy();  // a second copy: the first one plays on undisturbed
    return;
  }
  registro() = astro::Handle<musicManager>(this);
  engine().keepAcrossLoads(gameObject());
  // Taken at once, not at start: the first screen may ask for music in its own start.
  audioSources = gameObject().getComponent<astro::AudioSource>();
}

void musicManager::start() {
  if (!audioSources) audioSources = gameObject().getComponent<astro::AudioSource>();
}

void musicManager::onDestroy() {
  // The comparison matters for a rejected second copy: its own destruction must not clear the
  // handle that still names the first player.
  if (registro().get() == this) registro().reset();
}

void musicManager::playMusic(int pos) {
  // The setting is read at each call, so a change takes effect at the next request; music already
  // playing goes on until stopMusic.
  if (astro::Settings::instance().getInt(chaves::kMusica) != 1) return;
  // With the two clips below, 0 and 1 pass, while -1 and 2 are ignored.
  if (!audioSources || pos < 0 || pos >= static_cast<int>(clips.size())) return;
  const auto& escolhido = clips[static_cast<size_t>(pos)];
  // Asking for the track that is already playing does nothing, so it is not restarted from the
  // beginning.
  if (audioSources->clip != escolhido) {
    audioSources->clip = escolhido;
    audioSources->play();
  } else if (!audioSources->isPlaying()) {
    audioSources->play();
  }
}

void musicManager::stopMusic() {
  if (audioSources) audioSources->stop();
}

void garanteMusicManager(astro::Scene& scene) {
  if (musicManager::mManager()) return;
  astro::GameObject& o = scene.createObject("musicManager");
  // The source is added before the manager, because the manager's awake looks for it on this same
  // object.
  auto& fonte = o.addComponent<astro::AudioSource>();
  fonte.loop = true;
  fonte.setVolume(kVolumeMusica);
  auto& m = o.addComponent<musicManager>();
  // The order here fixes the numbers that playMusic takes.
  m.clips = {astro::AudioClip::load("music/menu.ogg", astro::AudioClip::Kind::Music),
             astro::AudioClip::load("music/fase.ogg", astro::AudioClip::Kind::Music)};
}
