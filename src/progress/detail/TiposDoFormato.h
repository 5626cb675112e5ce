// The record types, binary member types and primitive types of the progress file's format,
// shared by its writer and its reader.
#pragma once

#include <cstdint>

namespace formato {

enum : std::uint8_t {
  kRegCabecalho = 0,
  kRegClasseComId = 1,
  kRegClasseDeSistema = 2,
  kRegClasse = 3,
  kRegClasseDeSistemaComTipos = 4,
  kRegClasseComTipos = 5,
  kRegTexto = 6,
  kRegArrayBinario = 7,
  kRegPrimitivoTipado = 8,
  kRegReferencia = 9,
  kRegNulo = 10,
  kRegFim = 11,
  kRegBiblioteca = 12,
  kRegNulos256 = 13,
  kRegNulos = 14,
  kRegArrayDePrimitivos = 15,
  kRegArrayDeObjetos = 16,
  kRegArrayDeTextos = 17,
};

// Binary member types.
enum : std::uint8_t {
  kTipoPrimitivo = 0,
  kTipoTexto = 1,
  kTipoObjeto = 2,
  kTipoClasseDeSistema = 3,
  kTipoClasse = 4,
  kTipoArrayDeObjetos = 5,
  kTipoArrayDeTextos = 6,
  kTipoArrayDePrimitivos = 7,
};

constexpr std::uint8_t kInt32 = 8;  ///< the primitive type of a 32-bit integer

}  // namespace formato
