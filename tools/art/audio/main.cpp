// astro_audio: makes the game's sound effects and music from the sources under art/audio.
//   astro_audio sfx  art/audio/efeitos.json      OUT_DIR
//   astro_audio music art/audio/musica_menu.json OUT.ogg [QUALITY]
// QUALITY (-0.1 to 1) replaces the score's own Vorbis quality (the web build's smaller music).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "Audio.h"
#include "Synth.h"

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (argc != 4 && !(argc == 5 && mode == "music")) {
    std::fprintf(stderr, "usage: %s sfx BOOK.json OUT_DIR | music SCORE.json OUT.ogg [QUALITY]\n", argv[0]);
    return 2;
  }
  std::optional<float> quality;
  if (argc == 5) {
    char* end = nullptr;
    const float q = std::strtof(argv[4], &end);
    if (end == argv[4] || *end != '\0' || !(q >= -0.1f && q <= 1.0f)) {
      std::fprintf(stderr, "astro_audio: QUALITY must be a number from -0.1 to 1, not \"%s\"\n", argv[4]);
      return 2;
    }
    quality = q;
  }
  try {
    if (mode == "sfx") return astro::audio::buildEffects(argv[2], argv[3]);
    if (mode == "music") return astro::audio::buildMusic(argv[2], argv[3], quality);
    std::fprintf(stderr, "astro_audio: unknown mode \"%s\"\n", mode.c_str());
    return 2;
  } catch (const astro::audio::SourceError& e) {
    std::fprintf(stderr, "astro_audio: error in art/audio/%s\n", e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "astro_audio: %s\n", e.what());
  }
  return 1;
}
