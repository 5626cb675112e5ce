// Playing the game binary from the tests: a run's output and exit code, and an input timeline
// with every event moved in time.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace rotas {

/// Runs the game binary with these arguments; returns its output (standard error included).
inline std::string executa(const std::string& argumentos, int& codigo) {
  std::string saida;
  FILE* pipe = ::popen((std::string(ASTRO_BINARY) + " " + argumentos + " 2>&1").c_str(), "r");
  if (!pipe) return saida;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) saida.append(buffer, n);
  int status = ::pclose(pipe);
  codigo = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return saida;
}

/// The timeline with every event moved by `atraso` seconds.
inline std::string deslocada(const std::filesystem::path& rota, double atraso) {
  std::ifstream in(rota);
  std::ostringstream out;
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

}  // namespace rotas
