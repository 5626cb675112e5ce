// What the screens read from the progress store: the records, with an unreadable file counted as
// no progress (and logged), and the share of stars shown on the level icons and the thanks screen.
#pragma once

#include <cstdint>
#include <memory>

#include "progress/ListaProgresso.h"

namespace telas {

/// The records of the progress file for a screen that only reads them: Load's list, or an empty
/// list when there is no file. An unreadable file is logged at error level as
/// "ERRO LOAD PROGRESSO " and the store's message, and reads as no records; the file is left as
/// it is (the level selector is the screen that recovers it).
std::shared_ptr<const ListaProgresso> leProgresso();

/// floor(pegas / total x 100) in single precision, kept within 0 to 100: 0 when there are no
/// stars to take, and never more than all of them (only a file edited by hand holds more).
int percentualEstrelas(std::int64_t pegas, std::int64_t total);

}  // namespace telas
