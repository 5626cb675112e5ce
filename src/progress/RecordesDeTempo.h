// The best time of every level, kept in "recordes.json" beside the progress file (whose format
// stays as it is). Times are seconds of game time from the level's start to its victory.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

class RecordesDeTempo {
 public:
  RecordesDeTempo() = delete;

  /// The data folder followed by "/recordes.json".
  static std::filesystem::path Caminho();
  /// Every stored best time by level. An unreadable file is moved aside (recordes.json.ilegivel-N)
  /// with an error line, and reads as no times.
  static std::map<int, double> Le();
  /// The best time of the level, or nothing.
  static std::optional<double> Melhor(int fase);
  /// Offers a time: stored when it beats the level's best or there is none. Returns whether it did.
  static bool Registra(int fase, double segundos);

  /// Times are written as "m:ss.cc" (minutes, seconds, hundredths).
  static std::string Formata(double segundos);
};
