// Turns the list of level records into the bytes of the progress file: the runtime's binary
// serialisation of a generic list of ProgressoFase.
#pragma once

#include <cstdint>
#include <vector>

#include "progress/ListaProgresso.h"

/// The file's bytes: header, library "Assembly-CSharp", the list with `_items`, `_size` and
/// `_version`, its element array of `lista.capacidade()` slots (references, then the unused
/// slots as null records), the first record with its member types, every later record by
/// reference to those, and the end record.
std::vector<std::uint8_t> codificaProgresso(const ListaProgresso& lista);
