// astro_audio: makes the game's sound effects and music from the sources under art/audio.
//   astro_audio sfx  art/audio/efeitos.json      OUT_DIR
//   astro_audio music art/audio/musica_menu.json OUT.ogg
#include <cstdio>
#include <exception>
#include <string>

#include "Audio.h"
#include "Synth.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s sfx BOOK.json OUT_DIR | music SCORE.json OUT.ogg\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  try {
    if (mode == "sfx") return astro::audio::buildEffects(argv[2], argv[3]);
    if (mode == "music") return astro::audio::buildMusic(argv[2], argv[3]);
    std::fprintf(stderr, "astro_audio: unknown mode \"%s\"\n", mode.c_str());
    return 2;
  } catch (const astro::audio::SourceError& e) {
    std::fprintf(stderr, "astro_audio: error in art/audio/%s\n", e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "astro_audio: %s\n", e.what());
  }
  return 1;
}
