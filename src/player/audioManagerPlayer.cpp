// Registration of the level's sound player and its index-based playback.
#include "player/audioManagerPlayer.h"

#include "common/chavesDosAjustes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/services/Settings.h"

namespace {
// One sound player at a time is registered in a shared handle: awake claims the place or destroys
// its own object, and onDestroy gives it back. Start then builds the sources that playback looks
// up by index, after checking the sound setting.
astro::Handle<audioManagerPlayer>& registro() {
  static astro::Handle<audioManagerPlayer> registered;
  return registered;
}
bool somLigado() {
  return astro::Settings::instance().getInt(chaves::kSom) == 1;
}
}  // namespace

audioManagerPlayer* audioManagerPlayer::aMPlayer() {
  return registro().get();
}

void audioManagerPlayer::awake() {
  audioManagerPlayer* current = registro().get();
  // A registered player already marked destroyed does not block its successor.
  if (current && current != this && !current->gameObject().destroyed()) {
    gameObject().destroy();
    return;
  }
  registro() = astro::Handle<audioManagerPlayer>(this);
}

// A duplicate refused in awake leaves the registration alone.
void audioManagerPlayer::onDestroy() {
  // A removed player never stays registered, so the next level's player finds the place free.
  if (registro().get() == this) registro().reset();
}

void audioManagerPlayer::start() {
  audioSources.clear();
  // A null clip gets a source too, so both lists share their indices.
  for (const auto& clip : clips) {
    auto& s = gameObject().addComponent<astro::AudioSource>();
    s.playOnStart = false;
    s.clip = clip;
    s.setVolume(kVolume);
    audioSources.push_back(&s);
  }
}

astro::AudioSource* audioManagerPlayer::source(int pos) {
  // Before start the source list is empty, so every index is refused.
  if (pos < 0 || pos >= static_cast<int>(audioSources.size()) || !clips[static_cast<size_t>(pos)]) {
    astro::log::error("SOM DO PLAYER INEXISTENTE " + std::to_string(pos));
    return nullptr;
  }
  return audioSources[static_cast<size_t>(pos)];
}

void audioManagerPlayer::playSound(int pos) {
  if (!somLigado()) return;
  if (astro::AudioSource* s = source(pos)) s->playOneShot(clips[static_cast<size_t>(pos)]);
}

void audioManagerPlayer::playSoundOne(int pos) {
  if (!somLigado()) return;
  astro::AudioSource* s = source(pos);
  if (s && !s->isPlaying()) s->playOneShot(clips[static_cast<size_t>(pos)]);
}
