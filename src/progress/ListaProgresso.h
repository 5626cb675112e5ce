// The in-memory list of level records: ordered as saved, with the slot count that the
// progress file keeps for its element array.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "progress/ProgressoFase.h"

/// A list of shared records that grows like the runtime's generic list: 4 slots on the first
/// record, twice the slots whenever a record is added to a full list. A list read from a file
/// keeps the slot count and change counter stored there. Null records are refused.
class ListaProgresso {
 public:
  using Registro = std::shared_ptr<ProgressoFase>;

  ListaProgresso() = default;
  /// A list as read from a file. `capacidade` must be at least the number of records.
  ListaProgresso(std::vector<Registro> registros, std::int32_t capacidade, std::int32_t versao);

  std::size_t size() const { return registros_.size(); }
  bool empty() const { return registros_.empty(); }
  const Registro& operator[](std::size_t i) const { return registros_[i]; }
  std::vector<Registro>::const_iterator begin() const { return registros_.begin(); }
  std::vector<Registro>::const_iterator end() const { return registros_.end(); }

  /// The first record of this level, or null.
  Registro procura(std::int32_t fase) const;
  /// Appends a record, growing the slots when the list is full.
  void adiciona(Registro registro);
  /// Removes the first occurrence of this very record object; false when it is not in the list.
  bool remove(const Registro& registro);
  /// Removes the first record of the same level, if any, and appends `registro`.
  void substitui(Registro registro);

  /// Sums over all records, in 64 bits so that no field values can overflow them.
  std::int64_t somaEstrelas() const;
  std::int64_t somaEstrelasPegas() const;

  /// Slots of the element array the file holds (never fewer than the records).
  std::int32_t capacidade() const { return capacidade_; }
  /// The change counter, counted up by every add and remove.
  std::int32_t versao() const { return versao_; }

 private:
  void mudou();

  std::vector<Registro> registros_;
  std::int32_t capacidade_ = 0;
  std::int32_t versao_ = 0;
};
