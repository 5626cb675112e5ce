// Running the game binary headless from a test, and moving an input timeline in time, for the
// tests that play real levels along their routes.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

namespace astro::test {

/// Runs the game binary with these arguments; its standard output and error together, and its
/// exit code in `codigo` (-1 when it did not exit normally).
inline std::string executa(const std::string& argumentos, int& codigo) {
  std::string saida;
  codigo = -1;
  FILE* pipe = ::popen((std::string(ASTRO_BINARY) + " " + argumentos + " 2>&1").c_str(), "r");
  if (!pipe) return saida;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) saida.append(buffer, n);
  int status = ::pclose(pipe);
  codigo = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return saida;
}

/// The timeline with every event moved by `atraso` seconds (comments and blank lines dropped),
/// to the nanosecond however late the run has got.
inline std::string deslocada(const std::filesystem::path& rota, double atraso) {
  std::ifstream in(rota);
  std::ostringstream out;
  out << std::fixed << std::setprecision(9);  // six digits would move some events a frame further than the rest
  for (std::string linha; std::getline(in, linha);) {
    linha = linha.substr(0, linha.find('#'));
    std::istringstream campos(linha);
    double t;
    if (!(campos >> t)) continue;
    std::string resto;
    std::getline(campos, resto);
    out << t + atraso << resto << "\n";
  }
  return out.str();
}

}  // namespace astro::test
