// Every map class of the game, registered here and nowhere else: "astronauta" (exactly one per
// map), "bloco" and "enfeite"; the level objects "estrela", "capacete", "portal" and "inimigo1",
// each with the size of its activation zone as "zonaLargura" and "zonaAltura"; the plants
// "plantaComEstrelas" and "pulaPlanta", the platforms "movePlataformaHorizontal" and
// "sliderJointControll", and the layer class "salaSecreta" of a secret room's cover.
#pragma once

/// Registers every map class with the level loader.
void registraClassesDosObjetos();
