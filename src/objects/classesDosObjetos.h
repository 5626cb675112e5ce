// The map classes of the level objects: "estrela", "capacete", "portal" and "inimigo1", each
// with the size of its activation zone as the properties "zonaLargura" and "zonaAltura"; the
// plants "plantaComEstrelas" and "pulaPlanta", the platforms "movePlataformaHorizontal" and
// "sliderJointControll", and the layer class "salaSecreta" of a secret room's cover.
#pragma once

/// Registers the level objects' classes with the level loader.
void registraClassesDosObjetos();
