// Reads the list of level records out of the bytes of a progress file, which come from outside
// the game and are checked before they are trusted.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "progress/ListaProgresso.h"

/// Parses a serialised generic list of ProgressoFase and returns a new list holding its records
/// in order: those of the first `_size` slots of the element array, each reference resolved by
/// object id. The slot count, the form of the unused slots and `_version` may be anything valid;
/// the list keeps the slot count and `_version` it read. Two slots naming one object give one
/// shared record.
///
/// Raises ErroProgresso for every fault, with a message "NOME: offset N: what is wrong":
/// truncation, a length or count larger than the rest of the file, an unknown record or type,
/// a reference to an object that is not there, a root that is not a list of ProgressoFase, a
/// null or foreign object among the first `_size` slots, a `_size` that is negative or larger
/// than the slots. Work and memory grow with the size of the input only.
std::shared_ptr<ListaProgresso> decodificaProgresso(std::span<const std::uint8_t> bytes, const std::string& nome);
