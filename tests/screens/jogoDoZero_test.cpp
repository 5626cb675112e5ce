// A whole headless run of the game binary from a fresh data folder: the main menu, play, and
// through the level selector straight into level 1.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/GameFixture.h"

namespace {

std::string roda(const std::string& args, const std::string& ambiente = "") {
  std::string saida;
  FILE* pipe = ::popen((ambiente + std::string(ASTRO_BINARY) + " " + args + " 2>&1").c_str(), "r");
  if (!pipe) return saida;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) saida.append(buffer, n);
  ::pclose(pipe);
  return saida;
}

TEST(jogoDoZero, theFirstPlayGoesFromTheMainMenuThroughTheSelectorIntoLevelOne) {
  astro::test::TempDir pasta;
  const auto dados = pasta.path() / "dados";
  const auto roteiro = pasta.path() / "jogar.txt";
  const auto estado = pasta.path() / "estado.json";
  std::ofstream(roteiro) << "1.0 click btnJogar\n";
  const std::string log = roda("--headless --data-dir " + dados.string() + " --input " + roteiro.string() +
                               " --seconds 3.5 --state " + estado.string());
  std::ifstream in(estado);
  ASSERT_TRUE(in) << log;
  const auto s = nlohmann::json::parse(in);

  EXPECT_NE(log.find("info: GOOGLEPLAY IniciaPlayGames"), std::string::npos) << log;
  EXPECT_NE(log.find("info: carregaCena Fase_1"), std::string::npos) << log;
  if (std::filesystem::exists(std::filesystem::path(ASTRO_LEVELS_DIR) / "Fase_1.tmj")) {
    EXPECT_EQ(s["scene"], "Fase_1");
  } else {
    // Until level 1's map exists, the load is asked for and the selector stays.
    EXPECT_NE(log.find("SCENE NOT FOUND: \"Fase_1\""), std::string::npos) << log;
    EXPECT_EQ(s["scene"], "Fases");
  }
  EXPECT_EQ(s["settings"]["_firstOpen"], 1);
  EXPECT_EQ(s["settings"]["som"], 1);
  EXPECT_EQ(roda("progress show " + (dados / "fases.gd").string()), "1 1 0 1\n");
}

TEST(jogoDoZero, withTheKeyboardAloneEnterPlaysAndThenPagesTheTutorialAway) {
  astro::test::TempDir pasta;
  const auto dados = pasta.path() / "dados";
  const auto roteiro = pasta.path() / "teclado.txt";
  const auto estado = pasta.path() / "estado.json";
  // The menu's play button is selected from the start; in the level the tutorial's button is.
  std::ofstream(roteiro) << "0.5 key Return\n3.5 key Return\n3.8 key Return\n";
  const std::string log = roda("--headless --data-dir " + dados.string() + " --input " + roteiro.string() +
                                   " --seconds 4.2 --state " + estado.string(),
                               "env LANGUAGE= LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 ");
  std::ifstream in(estado);
  ASSERT_TRUE(in) << log;
  const auto s = nlohmann::json::parse(in);
  ASSERT_EQ(s["scene"], "Fase_1") << log;
  EXPECT_TRUE(s["panels"]["pTutorial"].get<bool>());
  EXPECT_EQ(s["labels"]["textoTutorial"].get<std::string>().rfind("Shoot", 0), 0u) << s["labels"];
}

}  // namespace
