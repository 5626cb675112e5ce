// The objects' rules: activation zones present and sized, the plan's star count, stars clear of
// the portal, a calm start, walkers' patrols, spitters' fire lines and the lifts' clearance.
#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "levelcheck/detail/MapaVerificado.h"
#include "platform/content/LevelLoader.h"

namespace verificacao {

namespace {

constexpr float kEstrelaLongeDoPortal = 20.0f;  // u: no star this close to the portal
constexpr float kInimigoLongeDoInicio = 15.0f;  // u: no enemy this close to the start
constexpr float kFolgaDaZona = 1.0f;            // u: a walker's zone is its patrol plus this
constexpr float kToleranciaDaZona = 1.0f;       // u: how far the zone may be from that
constexpr float kPatrulhaMinima = 5.0f;         // u: a walker's stretch of floor
constexpr float kAlcanceDoFogo = 15.0f;         // u: a fireball's range toward -x
constexpr float kFogoBaixo = 1.0f;              // u: a low fire line, jumped
constexpr float kFogoAlto = 2.3f;               // u: a high fire line, walked under
constexpr float kFolgaDoElevador = 0.1f;        // u: a lift clears every collider by this
// Where the fireball starts above the spitter's map point: its object's centre is the point.
constexpr float kTiroSobreOPonto = 0.0f;

// A property from the map, else the class's declared fallback when its code is in this build.
std::optional<float> numero(const Objeto& o, const char* nome) {
  if (const auto* p = astro::tiled::findProperty(o.fonte->properties, nome); p && p->value.is_number()) {
    return p->value.get<float>();
  }
  if (const astro::LevelClass* c = astro::LevelLoader::findClass(o.fonte->className)) {
    if (const astro::LevelProperty* d = astro::findLevelProperty(c->properties, nome); d && d->fallback.is_number()) {
      return d->fallback.get<float>();
    }
  }
  return std::nullopt;
}

bool temZona(Papel p) {
  return p == Papel::Estrela || p == Papel::Capacete || inimigo(p) || p == Papel::PlantaEstrelas;
}

void zonas(const MapaVerificado& m, const Objeto& o, std::vector<Achado>& achados) {
  if (!temZona(o.papel)) return;
  const auto largura = numero(o, "zonaLargura");
  const auto altura = numero(o, "zonaAltura");
  if (!largura || !altura) {
    achados.push_back({o.onde, "zone", "it needs an activation zone: zonaLargura and zonaAltura (world units)"});
    return;
  }
  if (*largura <= 0.0f || *altura <= 0.0f) {
    achados.push_back({o.onde, "zone", "its activation zone must be above 0 u on both sides"});
    return;
  }
  if (o.papel != Papel::Andador) return;
  // The floor under the walker's feet, and how far it runs either way.
  const Grade& g = m.grade;
  const int c = static_cast<int>(std::floor(o.ponto.x));
  const int r = g.linha(o.ponto.y - 0.5f);
  if (!g.solido(c, r) || g.solido(c, r - 1)) {
    achados.push_back({o.onde, "walker-patrol", "the walker's point is not on a floor (put it on the floor's top)"});
    return;
  }
  int esquerda = c, direita = c;
  while (g.solido(esquerda - 1, r) && !g.solido(esquerda - 1, r - 1)) --esquerda;
  while (g.solido(direita + 1, r) && !g.solido(direita + 1, r - 1)) ++direita;
  const float patrulha = static_cast<float>(direita - esquerda + 1);
  for (int borda : {esquerda - 1, direita + 1}) {
    if (g.solido(borda, r - 1) && borda >= 0 && borda < g.largura) {
      achados.push_back(
          {celula(borda, r - 1), "walker-patrol",
           fmt::format("{}'s patrol runs into a wall, which does not turn it: cut a turn notch", o.onde)});
    }
  }
  if (patrulha < kPatrulhaMinima) {
    achados.push_back({o.onde, "walker-patrol",
                       fmt::format("it patrols {:.0f} u of floor; a walker needs {} u", patrulha, kPatrulhaMinima)});
  }
  if (std::fabs(*largura - (patrulha + kFolgaDaZona)) > kToleranciaDaZona) {
    achados.push_back({o.onde, "zone",
                       fmt::format("zonaLargura is {:.1f} u; a walker's zone is its patrol ({:.0f} u) plus {} u",
                                   *largura, patrulha, kFolgaDaZona)});
  }
}

void linhaDeFogo(const MapaVerificado& m, const Objeto& o, std::vector<Achado>& achados) {
  const Grade& g = m.grade;
  const float y = o.ponto.y + kTiroSobreOPonto;
  const int linha = g.linha(y);
  for (int c = static_cast<int>(std::floor(o.ponto.x));
       c >= 0 && o.ponto.x - static_cast<float>(c + 1) < kAlcanceDoFogo; --c) {
    if (g.solido(c, linha)) return;  // the fireball stops at the wall
    int r = linha;
    while (r < g.altura && !g.solido(c, r)) ++r;
    if (r >= g.altura) continue;
    const float altura = y - g.topo(r);
    if (altura > kFogoBaixo && altura < kFogoAlto) {
      achados.push_back({celula(c, r), "fire-line",
                         fmt::format("{}'s fireballs fly {:.2f} u over this floor: a fire line runs at {} u or less "
                                     "(jumped) or {} u or more (walked under)",
                                     o.onde, altura, kFogoBaixo, kFogoAlto)});
      return;
    }
  }
}

void folgaDoElevador(const MapaVerificado& m, const Objeto& o, std::vector<Achado>& achados) {
  const Grade& g = m.grade;
  const glm::vec2 minimo = o.ponto - o.tamanho / 2.0f - kFolgaDoElevador;
  const glm::vec2 maximo = o.ponto + o.tamanho / 2.0f + kFolgaDoElevador;
  for (int r = 0; r < g.altura; ++r) {
    const float y0 = static_cast<float>(g.altura - r - 1);
    if (y0 + 1.0f <= minimo.y || y0 >= maximo.y) continue;
    for (int c = static_cast<int>(std::floor(minimo.x)); static_cast<float>(c) < maximo.x; ++c) {
      if (static_cast<float>(c + 1) > minimo.x && g.solido(c, r)) {
        achados.push_back({o.onde, "slider-clearance",
                           fmt::format("it touches or comes within {} u of solid {}: any contact weakens its motor "
                                       "for good",
                                       kFolgaDoElevador, celula(c, r))});
        return;
      }
    }
  }
}

}  // namespace

void regrasDosObjetos(const MapaVerificado& m, std::vector<Achado>& achados) {
  int estrelas = 0, capacetes = 0;
  for (const Objeto& o : m.objetos) {
    zonas(m, o, achados);
    if (o.papel == Papel::Estrela) {
      ++estrelas;
      if (m.portal && glm::distance(o.ponto, m.portal->ponto) < kEstrelaLongeDoPortal) {
        achados.push_back({o.onde, "star-near-portal",
                           fmt::format("the star is {:.1f} u from the portal; none within {} u",
                                       glm::distance(o.ponto, m.portal->ponto), kEstrelaLongeDoPortal)});
      }
    }
    if (o.papel == Papel::Capacete) ++capacetes;
    if (inimigo(o.papel) && m.astronauta && glm::distance(o.ponto, m.astronauta->ponto) < kInimigoLongeDoInicio) {
      achados.push_back({o.onde, "enemy-near-start",
                         fmt::format("the enemy is {:.1f} u from the start; none within {} u",
                                     glm::distance(o.ponto, m.astronauta->ponto), kInimigoLongeDoInicio)});
    }
    if (o.papel == Papel::Cuspidor) linhaDeFogo(m, o, achados);
    if (o.papel == Papel::Elevador) folgaDoElevador(m, o, achados);
  }
  if (m.plano) {
    if (estrelas != m.plano->estrelas) {
      achados.push_back(
          {"map", "star-count",
           fmt::format("{} stars; the plan gives level {} {}", estrelas, m.plano->nivel, m.plano->estrelas)});
    }
    if (capacetes != m.plano->capacetes) {
      achados.push_back(
          {"map", "helmet-count",
           fmt::format("{} helmets; the plan gives level {} {}", capacetes, m.plano->nivel, m.plano->capacetes)});
    }
  }
}

}  // namespace verificacao
