// The progress store: the list of level records kept for the whole run and the file it lives in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "progress/ErroProgresso.h"
#include "progress/ListaProgresso.h"
#include "progress/ProgressoFase.h"

/// Static store of the levels' progress. Everything runs on the frame loop. Two copies of the
/// game may share the file: every save takes the data folder's lock (SaveLock), reads the file
/// again and writes what it holds with this run's records merged in, so a record another copy
/// saved since this run's last Load is kept. Failures are raised as ErroProgresso for the
/// caller to catch, log and recover from.
class SaveLoad {
 public:
  SaveLoad() = delete;

  /// The store's own list: empty at first use, replaced by each successful Load, edited by
  /// SaveFase (the same object, so callers that keep it see later saves and what they merged in).
  static inline std::shared_ptr<ListaProgresso> savedGamesFases = std::make_shared<ListaProgresso>();

  /// The data folder followed by "/fases.gd".
  static std::string Caminho();

  /// Reads the whole file and makes its list savedGamesFases; returns that same list. Returns
  /// null, leaving savedGamesFases as it is, when there is no file. Raises ErroProgresso when
  /// the file cannot be read or holds no list of ProgressoFase; savedGamesFases and the file
  /// then stay as they were, and the store remembers the file as unreadable, or as out of reach
  /// when the fault was one of access (ErroProgresso::deAcesso), until a Load succeeds (see
  /// SaveFase). The first Load of a path in a run also removes the temporary files that saves
  /// cut off in earlier runs left beside it, logging "TEMPORÁRIO DE SAVE REMOVIDO " and the
  /// path of each at info level. Records whose save failed in this run (see SaveFase) are put
  /// back into the list read, so a failed save never loses a win from memory.
  static std::shared_ptr<ListaProgresso> Load();

  /// Saves one level's record. Under the data folder's lock, reads the file again (another copy
  /// of the game may have saved since) and writes its list with this record in place of the
  /// first record of `progressoFase->fase`, appended at the end; records of levels the file lacks
  /// but savedGamesFases holds are kept too, so an unlock is never taken back. savedGamesFases
  /// becomes that list. Without a file, savedGamesFases is the list written. A file whose content
  /// the last Load of this run could not read is first moved aside (MoveArquivoIlegivel), never
  /// overwritten; a file the last Load could not open or read at all is neither moved nor
  /// written: the save is refused, and the game plays on without saving. Raises ErroProgresso
  /// when the file cannot be moved or written, or the save is refused: the old file is then
  /// intact, savedGamesFases already holds the record, and the store keeps it to write again
  /// with the next save of the run (and to put back into the list of each Load).
  static void SaveFase(std::shared_ptr<ProgressoFase> progressoFase);
  /// Saves a shared copy of the record.
  static void SaveFase(const ProgressoFase& progressoFase);

  /// Unlocks a level: saves (fase, 1, 0, 1) as SaveFase does, unless the list just read again
  /// from the file (or, without a file, savedGamesFases) already holds a record of the level,
  /// which is then left as it is: another copy may have won the level meanwhile. Returns whether
  /// the unlock was saved. Raises ErroProgresso as SaveFase does.
  static bool LiberaFase(std::int32_t fase);

  /// Moves the progress file aside to a free name (fases.gd.ilegivel-1, -2, ...), never deleting
  /// or replacing a file, and logs at error level "PROGRESSO ILEGÍVEL MOVIDO " followed by
  /// "OLD -> NEW". Returns the new path, or an empty string when there was no file. Raises
  /// ErroProgresso when the move fails. The screens use it to recover from an unreadable file.
  static std::string MoveArquivoIlegivel();

  /// Star totals over savedGamesFases, in 64 bits so that no record values can overflow them.
  static std::int64_t SomaEstrelas();
  static std::int64_t SomaEstrelasPegas();

  /// Back to the state at the start of a run: an empty list, no record waiting to be written and
  /// no file known to be unreadable.
  static void Reinicia();

 private:
  // The path whose last Load failed on its content, empty when none did.
  static inline std::string caminhoIlegivel_;
  // The path whose last Load could not open or read the file, empty when none did.
  static inline std::string caminhoInacessivel_;
  // The path whose left-over temporary files this run has removed (at its first Load).
  static inline std::string limpoPara_;

  // A record saved in this run that has not reached the file yet; soSeAusente for an unlock,
  // which never replaces a record of its level.
  struct Pendente {
    ListaProgresso::Registro registro;
    bool soSeAusente = false;
  };
  static inline std::vector<Pendente> pendentes_;

  static bool grava(const Pendente& novo);
  static bool junta(ListaProgresso& lista, const Pendente& novo);
  static void aplicaPendentes(ListaProgresso& lista, std::size_t quantos);
};
