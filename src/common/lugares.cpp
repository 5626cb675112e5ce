// The table of places.
#include "common/lugares.h"

#include <array>

namespace {

// Holds the places in one constant array that the functions below scan or expose, so pointers and
// spans into it stay valid for the whole run.
constexpr std::array<Lugar, 20> kLugares{{
    {"lua_pouso", "lua", 1.1f, true},
    {"lua_crateras", "lua", 0.85f, true},
    {"asteroide_mina", "asteroide", 0.7f, true},
    {"asteroide_doca", "asteroide", 1.05f, true},
    {"selva_chao", "selva", 0.95f, true},
    {"selva_copa", "selva", 0.75f, true},
    {"gelo_superficie", "gelo", 1.15f, true},
    {"gelo_nucleo", "gelo", 0.65f, true},
    {"estacao_anel", "estacao", 1.0f, true},
    {"estacao_reator", "estacao", 0.7f, true},
    {"lava_planicie", "lava", 0.85f, true},
    {"lava_forja", "lava", 0.7f, true},
    {"nave_hangar", "nave", 0.8f, true},
    {"nave_nucleo", "nave", 0.9f, true},
    // the six worlds as they were before the places, kept for the maps not yet moved
    {"lua", "lua", 1.0f, false},
    {"asteroide", "asteroide", 1.0f, false},
    {"selva", "selva", 1.0f, false},
    {"gelo", "gelo", 1.0f, false},
    {"lava", "lava", 1.0f, false},
    {"estacao", "estacao", 1.0f, false},
}};

}  // namespace

std::span<const Lugar> lugares() {
  return kLugares;
}

// Compares whole names, case included: "lua" finds the plain row, never "lua_pouso", and an
// unknown or empty name gives nullptr.
const Lugar* lugarDoMundo(std::string_view mundo) {
  for (const Lugar& l : kLugares) {
    if (l.nome == mundo) return &l;
  }
  return nullptr;
}

const Lugar& lugarPadrao() {
  // Dereferenced without a check, so the plain "lua" row has to stay in the table even once no map
  // names it.
  return *lugarDoMundo("lua");
}

std::string nomesDosLugares() {
  std::string nomes;
  for (const Lugar& l : kLugares) {
    if (!nomes.empty()) nomes += ", ";
    nomes += l.nome;
  }
  return nomes;
}
