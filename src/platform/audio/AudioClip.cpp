// Loading clips: the length from the file's headers, the samples only for an open mixer.
#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>
#include <fmt/format.h>

#include <map>

#include "platform/audio/detail/AudioOutput.h"
#include "platform/audio/detail/ClipLength.h"
#include "platform/base/Assets.h"
#include "platform/engine/Log.h"

namespace astro {

namespace {
// Shares clips through a cache of weak pointers keyed by path and kind, so a clip lives only as
// long as something holds it, and one file can be loaded both as an effect and as music. Loading
// reads just the length. The samples or the stream are opened by the first chunk or music call
// made while the output is open, then kept until the clip is destroyed.
std::map<std::pair<std::string, AudioClip::Kind>, std::weak_ptr<AudioClip>>& clipCache() {
  static std::map<std::pair<std::string, AudioClip::Kind>, std::weak_ptr<AudioClip>> cache;
  return cache;
}

std::shared_ptr<AudioClip> loadNamed(const std::string& name, const std::filesystem::path& file, AudioClip::Kind kind) {
  auto key = std::make_pair(file.string(), kind);
  // The lookup leaves an empty entry for a new key. A failed load does not fill it, so the next
  // request tries the file again. A hit keeps the name given by the first load.
  if (auto cached = clipCache()[key].lock()) return cached;
  std::string error;
  auto seconds = audio::clipLength(file, error);
  if (!seconds) {
    log::error(fmt::format("AUDIO CLIP {} NOT LOADED: {}", name, error));
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>(name, file, kind, *seconds);
  clipCache()[key] = clip;
  return clip;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::load(std::string_view asset, Kind kind) {
  auto file = assetPath(asset);
  if (file.empty()) {
    log::error(fmt::format("AUDIO CLIP {} NOT LOADED: no such asset", asset));
    return nullptr;
  }
  return loadNamed(std::string(asset), file, kind);
}

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::filesystem::path& file, Kind kind) {
  return loadNamed(file.string(), file, kind);
}

AudioClip::AudioClip(std::string name, std::filesystem::path file, Kind kind, double seconds)
    : name_(std::move(name)), file_(std::move(file)), kind_(kind), length_(seconds) {}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
  if (music_) Mix_FreeMusic(music_);
}

Mix_Chunk* AudioClip::chunk() {
  // A closed output gives null without setting decodeFailed_, so a later call can still decode
  // once it opens.
  if (chunk_ || decodeFailed_ || !audio::Output::instance().isOpen()) return chunk_;
  chunk_ = Mix_LoadWAV(file_.string().c_str());
  if (!chunk_) {
    // Remembered so that repeated plays neither read the file nor log the error again.
    decodeFailed_ = true;
    log::error(fmt::format("AUDIO CLIP {} NOT DECODED: {}", name_, Mix_GetError()));
  }
  return chunk_;
}

Mix_Music* AudioClip::music() {
  if (music_ || decodeFailed_ || !audio::Output::instance().isOpen()) return music_;
  music_ = Mix_LoadMUS(file_.string().c_str());
  if (!music_) {
    decodeFailed_ = true;
    log::error(fmt::format("AUDIO CLIP {} NOT DECODED: {}", name_, Mix_GetError()));
  }
  return music_;
}

}  // namespace astro
