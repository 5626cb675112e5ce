// Reading the levels' plan, with every row checked before it is used.
#include "levelcheck/PlanoDasFases.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

// Turns the JSON list of levels into a map keyed by level number, all or nothing: the first fault
// fills erro and discards the rows read so far. A separate function takes a level number from a
// map's file name, without holding it to the limit below.
constexpr int kUltimaFase = 14;
constexpr std::uintmax_t kTamanhoMaximo = 64 * 1024;  // bytes; the plan is a small table

}  // namespace

std::optional<PlanoDasFases> lePlanoDasFases(const std::filesystem::path& arquivo, std::string& erro) {
  std::error_code ec;
  // With an error code passed, a missing file reports through ec instead of throwing.
  const auto tamanho = std::filesystem::file_size(arquivo, ec);
  if (ec) {
    erro = arquivo.string() + ": cannot be read";
    return std::nullopt;
  }
  if (tamanho > kTamanhoMaximo) {
    erro =
        fmt::format("{}: {} bytes, more than a plan of levels holds ({})", arquivo.string(), tamanho, kTamanhoMaximo);
    return std::nullopt;
  }
  std::ifstream in(arquivo, std::ios::binary);
  // The false turns parse exceptions off: malformed text gives a discarded value, which the next
  // test must catch before any lookup.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("fases") || !j["fases"].is_array()) {
    erro = arquivo.string() + ": not a plan of levels (a JSON object with a list \"fases\")";
    return std::nullopt;
  }
  PlanoDasFases plano;
  for (const auto& f : j["fases"]) {
    // Leaves saida untouched on failure. The range is tested on the long long, before narrowing to
    // int, and a number written 3.0 fails because it is not an integer in JSON.
    auto inteiro = [&](const char* nome, int minimo, int maximo, int& saida) {
      if (!f.is_object() || !f.contains(nome) || !f[nome].is_number_integer()) return false;
      const auto v = f[nome].get<long long>();
      if (v < minimo || v > maximo) return false;
      saida = static_cast<int>(v);
      return true;
    };
    PlanoDaFase p;
    int par = 0;
    if (!inteiro("nivel", 1, kUltimaFase, p.nivel) || !inteiro("estrelas", 0, 1000, p.estrelas) ||
        !inteiro("capacetes", 0, 100, p.capacetes) || !inteiro("par", 1, 3600, par) ||
        !inteiro("dificuldade", 1, 10, p.dificuldade)) {
      // Each earlier row added exactly one entry, so size + 1 is this row's position: with two
      // rows accepted, the third is reported as row 3.
      erro = fmt::format("{}: row {} needs whole numbers nivel (1-14), estrelas, capacetes, par (s) and dificuldade",
                         arquivo.string(), plano.size() + 1);
      return std::nullopt;
    }
    p.par = par;
    if (f.contains("alturaMin")) {
      if (!f["alturaMin"].is_number() || f["alturaMin"].get<double>() < 0 || f["alturaMin"].get<double>() > 1000) {
        erro = fmt::format("{}: level {}: alturaMin must be a height from 0 to 1000 (world units)", arquivo.string(),
                           p.nivel);
        return std::nullopt;
      }
      p.alturaMin = f["alturaMin"].get<double>();
    }
    if (f.contains("introduz")) {
      if (!f["introduz"].is_string() || f["introduz"].get<std::string>().size() > 64) {
        erro = fmt::format("{}: level {}: introduz must be the name of an object class", arquivo.string(), p.nivel);
        return std::nullopt;
      }
      p.introduz = f["introduz"].get<std::string>();
    }
    // emplace keeps the first row and returns false for a repeated level, so nothing is
    // overwritten.
    if (!plano.emplace(p.nivel, p).second) {
      erro = fmt::format("{}: level {} is planned twice", arquivo.string(), p.nivel);
      return std::nullopt;
    }
  }
  return plano;
}

int nivelDoNome(const std::filesystem::path& mapa) {
  const std::string nome = mapa.stem().string();
  constexpr std::string_view kPrefixo = "Fase_";
  if (mapa.extension() != ".tmj" || nome.rfind(kPrefixo, 0) != 0) return 0;
  int n = 0;
  const char* inicio = nome.data() + kPrefixo.size();
  const char* fim = nome.data() + nome.size();
  auto [p, e] = std::from_chars(inicio, fim, n);
  // The digits must run to the end of the stem: Fase_7 gives 7, while Fase_7b stops at the b and
  // gives 0, as does a number too large for int.
  return e == std::errc() && p == fim && inicio != fim ? n : 0;
}
