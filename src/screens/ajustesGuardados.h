// The stored settings the game keeps, each with its type, its range and its default, checked
// whenever the settings file is read.
#pragma once

#include <string>

namespace ajustesGuardados {

/// The language the device asks for, as one of the game's codes: Portuguese devices get
/// "pt-BR", Spanish ones "es-ES", every other language "en-US".
std::string idiomaDoAparelho();

/// Gives the stored settings their rules: "lang" one of the three language codes (else the
/// device's language), the flags and counters whole numbers of 32 bits (else the value stored
/// at the first launch), "teclas" every action with its own keys (else the default keys). Call once at start-up, before
/// any setting is read.
void registraRegras();

}  // namespace ajustesGuardados
