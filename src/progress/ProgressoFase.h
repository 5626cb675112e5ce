// The saved progress of one level: its number, the stars it holds, the stars taken in its last
// won run and whether it is unlocked.
#pragma once

#include <cstdint>

/// One level's record in the progress file. Four 32-bit fields, any value allowed; the game
/// writes records for levels 1 to 14 with `desbloqueada` 1. Records are shared by reference
/// (std::shared_ptr) between the store and its callers and are never changed once saved: a new
/// result is a new record.
class ProgressoFase {
 public:
  std::int32_t fase = 0;
  std::int32_t estrelas = 0;
  std::int32_t estrelasPegas = 0;
  std::int32_t desbloqueada = 0;

  /// All four fields 0, for a creator that sets them one by one.
  ProgressoFase() = default;
  ProgressoFase(std::int32_t _fase, std::int32_t _estrelas, std::int32_t _estrelasPegas, std::int32_t _desbloqueada)
      : fase(_fase), estrelas(_estrelas), estrelasPegas(_estrelasPegas), desbloqueada(_desbloqueada) {}

  bool operator==(const ProgressoFase&) const = default;
};
