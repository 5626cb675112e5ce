// What the state file tells of the level manager: the "level" section.
#pragma once

/// Registers the section with the App (once).
void registraEstadoDaFase();
