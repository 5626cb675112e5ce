// Reading and writing the best times.
#include "progress/RecordesDeTempo.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/content/OutsideFile.h"
#include "platform/engine/Log.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataFolder.h"
#include "platform/services/SaveLock.h"

namespace {

constexpr std::uintmax_t kTamanhoMaximo = 64 * 1024;  // bytes; the file holds a few hundred
constexpr int kFaseMaxima = 9999;
constexpr double kTempoMaximo = 360000.0;  // seconds (100 hours)
constexpr int kVersao = 1;
constexpr int kProfundidadeMaxima = 8;  // the file nests two deep

// Both ends are excluded, so 0 and 360000 fail, and so do NaN and the infinities. Reading and
// Registra share the test, so no time is written that would make the file unreadable later.
bool tempoValido(double s) {
  return std::isfinite(s) && s > 0.0 && s < kTempoMaximo;
}

/// The times in the text, or a fault.
std::optional<std::map<int, double>> interpreta(const std::string& texto, std::string& falha) {
  std::string erro;
  std::optional<nlohmann::json> lido = astro::parseOutsideJson(texto, "", erro, kProfundidadeMaxima);
  if (!lido || !lido->is_object()) {
    falha = lido ? "not a JSON object" : erro.substr(erro.starts_with(':') ? 1 : 0);
    return std::nullopt;
  }
  nlohmann::json& j = *lido;
  if (!j.contains("versao") || j["versao"] != kVersao) {
    falha = fmt::format("\"versao\" is not {}", kVersao);
    return std::nullopt;
  }
  if (!j.contains("fases") || !j["fases"].is_object()) {
    falha = "\"fases\" is not an object";
    return std::nullopt;
  }
  std::map<int, double> tempos;
  for (const auto& [chave, valor] : j["fases"].items()) {
    int fase = 0;
    std::istringstream in(chave);
    if (!(in >> fase) || !in.eof() || fase < 1 || fase > kFaseMaxima) {
      falha = fmt::format("\"{}\" is not a level number from 1 to {}", chave, kFaseMaxima);
      return std::nullopt;
    }
    if (!valor.is_number() || !tempoValido(valor.get<double>())) {
      falha = fmt::format("level {}: the time is not a number of seconds above 0", fase);
      return std::nullopt;
    }
    tempos[fase] = valor.get<double>();
  }
  return tempos;
}

/// The stored times; livre says whether the file may be written (false while an unreadable
/// file that could not be moved aside is still in its place).
std::map<int, double> leTempos(bool& livre);

}  // namespace

std::filesystem::path RecordesDeTempo::Caminho() {
  return std::filesystem::path(astro::dataFolder()) / "recordes.json";
}

std::map<int, double> RecordesDeTempo::Le() {
  // Reading alone has no use for the flag; Registra is the caller that must respect it.
  bool livre = true;
  return leTempos(livre);
}

namespace {
std::map<int, double> leTempos(bool& livre) {
  livre = astro::hasDataFolder();
  if (!livre) return {};  // no data folder: no times kept
  const auto caminho = RecordesDeTempo::Caminho();
  const astro::OutsideFile arquivo = astro::readOutsideFile(caminho, kTamanhoMaximo);
  std::string falha;
  std::optional<std::map<int, double>> tempos;
  switch (arquivo.status) {
    case astro::OutsideFile::Status::Missing:
      return {};
    case astro::OutsideFile::Status::CannotRead:
      // A folder, a pipe or a file out of reach: the times may be intact in there. It is left
      // exactly as it is, and nothing is written over it.
      livre = false;
      astro::log::error("RECORDES ILEGÍVEIS " + arquivo.error + "; left as it is, and best times are not saved");
      return {};
    case astro::OutsideFile::Status::TooLarge:
      falha = fmt::format("more than the {} bytes a best-times file may hold", kTamanhoMaximo);
      break;
    case astro::OutsideFile::Status::Read:
      tempos = interpreta(arquivo.bytes, falha);
      break;
  }
  if (tempos) return *tempos;
  std::string erroMover;
  const auto guardado = astro::moveAside(caminho, &erroMover, ".ilegivel-");
  livre = !guardado.empty();
  astro::log::error(
      fmt::format("RECORDES ILEGÍVEIS {}: {}; {}", caminho.string(), falha,
                  guardado.empty() ? "could not move it aside: " + erroMover : "kept as " + guardado.string()));
  return {};
}

}  // namespace

std::optional<double> RecordesDeTempo::Melhor(int fase) {
  auto tempos = Le();
  auto it = tempos.find(fase);
  if (it == tempos.end()) return std::nullopt;
  return it->second;
}

bool RecordesDeTempo::Registra(int fase, double segundos) {
  if (fase < 1 || fase > kFaseMaxima || !tempoValido(segundos)) return false;
  // Read again and written under the data folder's lock: another copy of the game may have
  // stored the time of another level meanwhile.
  const astro::SaveLock trava(Caminho().parent_path());
  if (trava.refused()) {
    astro::log::error("RECORDES NÃO SALVOS " + trava.error());
    return false;
  }
  bool livre = true;
  auto tempos = leTempos(livre);
  if (!livre) return false;  // an unreadable file still in its place is never overwritten
  auto it = tempos.find(fase);
  if (it != tempos.end() && it->second <= segundos) return false;
  tempos[fase] = segundos;
  nlohmann::json j = {{"versao", kVersao}, {"fases", nlohmann::json::object()}};
  for (const auto& [f, s] : tempos) j["fases"][std::to_string(f)] = s;
  std::string erro;
  if (!astro::writeFileAtomically(Caminho(), j.dump(2) + "\n", &erro)) {
    astro::log::error("RECORDES NÃO SALVOS " + erro);
    return false;
  }
  return true;
}

std::string RecordesDeTempo::Formata(double segundos) {
  // Rounding to whole hundredths comes before the split, so a carry reaches the minutes: 59.999
  // gives 6000 and "1:00.00", not "0:60.00". Likewise 83.456 gives 8346, which is "1:23.46".
  // Negative times show as "0:00.00".
  const long centesimos = std::lround(std::max(0.0, segundos) * 100.0);
  return fmt::format("{}:{:02}.{:02}", centesimos / 6000, (centesimos / 100) % 60, centesimos % 100);
}
