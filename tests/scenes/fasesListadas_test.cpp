// The game's fourteen levels at start-up: a level of the list whose map is missing is one error
// line naming it, and the rest of the game still starts.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/content/Assets.h"
#include "support/GameFixture.h"

namespace {

std::string roda(const std::string& comando) {
  std::string saida;
  FILE* pipe = ::popen((comando + " 2>&1").c_str(), "r");
  if (!pipe) return saida;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) saida.append(buffer, n);
  ::pclose(pipe);
  return saida;
}

size_t vezes(const std::string& texto, const std::string& trecho) {
  size_t n = 0;
  for (size_t at = texto.find(trecho); at != std::string::npos; at = texto.find(trecho, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(FasesListadas, aListedLevelWithoutItsMapIsOneErrorLineAndTheGameStillStarts) {
  // The binary finds its levels in a "levels" folder beside it: a link to the game's binary in a
  // folder of its own, beside levels 1 to 13 only.
  const std::filesystem::path pasta =
      std::filesystem::path(ASTRO_BINARY).parent_path() / fmt::format("fases-listadas-{}", ::getpid());
  std::filesystem::remove_all(pasta);
  std::filesystem::create_directories(pasta / "levels");
  std::filesystem::create_hard_link(ASTRO_BINARY, pasta / "astronauta");
  for (int n = 1; n <= 13; ++n) {
    const auto nome = fmt::format("Fase_{}.tmj", n);
    std::filesystem::create_symlink(astro::levelPath(nome), pasta / "levels" / nome);
  }
  astro::test::TempDir dados;
  const std::string saida = roda((pasta / "astronauta").string() + " --headless --frames 2 --data-dir " +
                                 dados.path().string() + " --state " + (dados.path() / "estado.json").string());
  const std::string linha = "FASE 14 SEM MAPA " + (pasta / "levels" / "Fase_14.tmj").string();
  EXPECT_EQ(vezes(saida, linha), 1u) << saida;
  EXPECT_EQ(vezes(saida, "SEM MAPA"), 1u) << saida;
  EXPECT_TRUE(std::filesystem::exists(dados.path() / "estado.json")) << "the main menu still runs: " << saida;
  std::filesystem::remove_all(pasta);
}
