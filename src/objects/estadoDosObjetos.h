// What the state file tells of the secret rooms and the moving platforms, for tests and for
// writing routes: the "salasSecretas" and "plataformas" sections.
#pragma once

/// Registers the sections with the App (once).
void registraEstadoDosObjetos();
