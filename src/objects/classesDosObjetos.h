// The map classes of the level objects: "estrela", "capacete", "portal", "inimigo1",
// "inimigoSegue" and "spawnAtackMonstro", each with the size of its activation zone as the
// properties "zonaLargura" and "zonaAltura".
#pragma once

/// Registers the level objects' classes with the level loader.
void registraClassesDosObjetos();
