// The failure raised by the progress store, its file reader and its file writer.
#pragma once

#include <stdexcept>
#include <string>

/// Raised when the progress file cannot be read (its message names the file and, for bad
/// content, the byte offset of the fault) or cannot be written (the file and the system's
/// reason). Callers catch it at the step that loads or saves, log it and carry on.
class ErroProgresso : public std::runtime_error {
 public:
  /// What kind of fault: the bytes of the file are wrong (it may be moved aside and replaced),
  /// or the file could not be reached at all (permission, not a regular file, an I/O error;
  /// the player's progress may well be intact in it, so it is never moved or replaced).
  enum class Tipo { Conteudo, Acesso };

  explicit ErroProgresso(const std::string& message, Tipo tipo = Tipo::Conteudo, int codigo = 0)
      : std::runtime_error(message), tipo_(tipo), codigo_(codigo) {}

  Tipo tipo() const { return tipo_; }
  bool deAcesso() const { return tipo_ == Tipo::Acesso; }
  /// The system's error number of a failed write (ENOSPC for a full disk, EACCES...), or 0; the
  /// victory panel tells the player the reason by it.
  int codigo() const { return codigo_; }

 private:
  Tipo tipo_;
  int codigo_;
};
