// The trace file: one line per physics step while an astronaut exists.
#include "player/rastroDoPlayer.h"

#include <cstdio>
#include <memory>

#include "platform/engine/App.h"

namespace {

// Registering --trace hands the app a callback that opens the file and gives it to one owner
// shared by the whole process; each later note appends a line through that owner, or does nothing
// while it is empty.
struct FechaArquivo {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Closed (and so flushed) when the process ends normally.
std::unique_ptr<std::FILE, FechaArquivo>& rastro() {
  // Starts out empty, and unique_ptr skips its deleter on null, so a run without a trace never
  // reaches fclose.
  static std::unique_ptr<std::FILE, FechaArquivo> arquivo;
  return arquivo;
}

}  // namespace

void registraRastroDoPlayer() {
  astro::App::addOption({"--trace", "FILE", "write the astronaut's time, x and y at every physics step to FILE",
                         [](const std::string& caminho) -> std::optional<std::string> {
                           std::FILE* f = std::fopen(caminho.c_str(), "w");
                           if (!f) return "cannot write " + caminho;
                           std::fputs(
                               "# time x y: seconds since the run started, the astronaut's centre (world units)\n", f);
                           // Reached only after a successful open; reset closes any file held
                           // before.
                           rastro().reset(f);
                           return std::nullopt;
                         }});
}

void anotaRastroDoPlayer(double tempo, glm::vec2 posicao) {
  if (std::FILE* f = rastro().get()) std::fprintf(f, "%.4f %.4f %.4f\n", tempo, posicao.x, posicao.y);
}
