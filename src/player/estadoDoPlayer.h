// The "player" and "camera" sections of the --state file.
#pragma once

void registraEstadoDoPlayer();
