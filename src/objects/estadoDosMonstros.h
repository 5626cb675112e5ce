// The "inimigos" section of the --state file: every monster still in the level.
#pragma once

void registraEstadoDosMonstros();
