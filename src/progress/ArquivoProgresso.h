// The progress file on disk: reading it whole, replacing it without ever leaving a half-written
// file, and moving an unreadable one aside.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "progress/ListaProgresso.h"

/// Largest file read as a progress file; the fourteen records of the game take under a kilobyte.
constexpr std::size_t kTamanhoMaximoArquivoProgresso = 1 << 20;

/// The list held in the file at `caminho`, or null when no file is there. Raises ErroProgresso,
/// naming the file, when it cannot be opened or read, is not a regular file, is larger than
/// kTamanhoMaximoArquivoProgresso, or does not hold a list of ProgressoFase.
std::shared_ptr<ListaProgresso> leArquivoProgresso(const std::string& caminho);

/// Writes the list to `caminho`: into a new temporary file beside it, flushed to disk, then
/// renamed over the old file. Raises ErroProgresso, naming the file and the reason, when a step
/// fails; the old file is then untouched and no temporary file is left behind.
void gravaArquivoProgresso(const std::string& caminho, const ListaProgresso& lista);

/// Renames the file at `caminho` to the first free name among CAMINHO.ilegivel-1, -2, ...,
/// never replacing another file. Returns the new path, or an empty string when there was no file.
/// Raises ErroProgresso when the file cannot be moved; it then stays where it was.
std::string afastaArquivoProgresso(const std::string& caminho);
