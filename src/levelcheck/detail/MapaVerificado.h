// What the level checker's rules read of a map: its solid grid in world units and its objects by
// the part they play, whether or not the class's code is in this build yet.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "levelcheck/Achado.h"
#include "levelcheck/PlanoDasFases.h"
#include "platform/content/TiledMap.h"

namespace verificacao {

/// The part an object's class plays in a level; the rules know classes by name.
enum class Papel {
  Astronauta,
  Estrela,
  Capacete,
  Portal,
  Andador,
  Voador,
  Cuspidor,
  PlantaEstrelas,
  PlantaPulo,
  Lancadeira,
  Elevador,
  Bloco,
  Enfeite,
  Desconhecido
};

/// The part of a class by its name (Desconhecido for a name the game does not know).
Papel papelDaClasse(const std::string& classe);
bool inimigo(Papel p);

struct Objeto {
  const astro::tiled::Object* fonte = nullptr;
  Papel papel = Papel::Desconhecido;
  glm::vec2 ponto{0.0f};    ///< world: a point's point, a rectangle's centre
  glm::vec2 tamanho{0.0f};  ///< world units; zero for points
  std::string onde;         ///< "object 7 \"name\""
};

/// Solid cells: column c covers x from c to c + 1, row r (from the top, as in Tiled) covers y
/// from altura - r - 1 to altura - r. Outside the map counts as solid.
struct Grade {
  int largura = 0, altura = 0;
  std::vector<std::uint8_t> celulas;
  bool solido(int c, int r) const {
    if (c < 0 || r < 0 || c >= largura || r >= altura) return true;
    return celulas[static_cast<size_t>(r) * static_cast<size_t>(largura) + static_cast<size_t>(c)] != 0;
  }
  /// The row of the cell holding world height y.
  int linha(float y) const { return altura - 1 - static_cast<int>(std::floor(y)); }
  /// The world height of a row's top.
  float topo(int r) const { return static_cast<float>(altura - r); }
};

struct MapaVerificado {
  const astro::tiled::Map* mapa = nullptr;
  Grade grade;
  std::vector<Objeto> objetos;
  const Objeto* astronauta = nullptr;
  const Objeto* portal = nullptr;
  const PlanoDaFase* plano = nullptr;  ///< the plan's row of a Fase_N map
  /// Held to the rules of the place too: a map without a plan row, or one whose row gives the
  /// route's height (alturaMin).
  bool doLugar = false;
};

std::string celula(int c, int r);

void regrasDoTerreno(const MapaVerificado& m, std::vector<Achado>& achados);
void regrasDosObjetos(const MapaVerificado& m, std::vector<Achado>& achados);
/// Honest decorations (regrasDosEnfeites.cpp): no hazard-like or pickup-like art in the walkable band.
void regrasDosEnfeites(const MapaVerificado& m, std::vector<Achado>& achados);
void regrasDoLugar(const MapaVerificado& m, std::vector<Achado>& achados);
/// The solid cells of the opening's window round the start (see Abertura).
std::vector<std::uint8_t> celulasDaAbertura(const MapaVerificado& m);

}  // namespace verificacao
