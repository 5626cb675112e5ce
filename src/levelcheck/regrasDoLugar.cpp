// The rules that make a level a place worth playing rather than a corridor: every star and
// helmet within the design's jumps without standing on a star plant, none in a fire line or
// under the display, no long flat stretch, an upper and a lower way that rejoin, and each new
// element met first where failing costs nothing. They read the map's spots and moves (Alcance).
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "levelcheck/detail/Alcance.h"

namespace verificacao {

namespace {

constexpr float kAlturaDoCentro = 0.76f;  // u: the astronaut's centre over its feet
constexpr float kMeiaEstrela = 0.4f;      // u: half a star's box

// The view at rest on a standing astronaut, 1280 x 720 at camera size 5.5: its centre 3.5 u
// ahead of the astronaut (the look-ahead of a standing astronaut) and 1 u over it.
constexpr float kMeiaAlturaDaVista = 5.5f;
constexpr float kMeiaLarguraDaVista = 5.5f * 1280.0f / 720.0f;
constexpr float kAdiante = 3.5f, kAcima = 1.0f;
constexpr float kPixelsPorUnidade = 720.0f / (2.0f * kMeiaAlturaDaVista);

// What the display covers at 1280 x 720, in pixels from the top-left (measured on screenshots of
// a level): the lives, the star counter, the pause button and level 1's tutorial panel.
struct Painel {
  const char* nome;
  float x0, y0, x1, y1;
  bool soNoTutorial;
};
constexpr Painel kPaineis[] = {
    {"the lives", 20, 15, 240, 92, false},
    {"the star counter", 512, 18, 768, 102, false},
    {"the pause button", 1162, 18, 1262, 104, false},
    {"the tutorial panel", 226, 108, 1054, 216, true},
};

constexpr float kFogoDe = 0.15f, kFogoAte = 1.35f;  // u over the spitter's floor: the fire band
constexpr float kFogoAlcance = 15.0f;               // u: a fireball's flight
constexpr float kFogoPerto = 8.0f;                  // u: no star in the band this close to the mouth
constexpr float kPousoNaBoca = 3.0f;                // u: no landing this close in front of a mouth
constexpr float kFaixaPlana = 60.0f;                // u: the longest stretch allowed ...
constexpr float kVariacaoMinima = 2.0f;             // u: ... with less height change than this
constexpr int kTrechoDividido = 20;                 // u: each way of a split at least this long
constexpr float kArLivreDoVoador = 12.0f;           // u: open air before the first flyer
constexpr float kVistaDoPoco = 4.5f;                // u: how far under a lift's top its pit floor shows
constexpr float kTetoDoLancamento = 27.5f;          // u: a throw's height without a cap

bool coletavel(const Objeto& o) {
  return o.papel == Papel::Estrela || o.papel == Papel::Capacete;
}
const char* nomeDe(const Objeto& o) {
  return o.papel == Papel::Capacete ? "helmet" : "star";
}
float xDe(const Pe& p) {
  return static_cast<float>(p.c) + 0.5f;
}

void estrelasAlcancaveis(const MapaVerificado& m, const Alcance& a, std::vector<Achado>& achados) {
  const bool chega = a.inicio >= 0 && a.aoPortal[static_cast<size_t>(a.inicio)];
  if (!chega) {
    achados.push_back({m.portal->onde, "star-reachable",
                       "the portal cannot be reached from the start with the design's jumps (double jumps up to "
                       "3.5 u, every star plant shot, no wall taps)"});
  }
  std::vector<std::uint8_t> tocado(m.objetos.size(), 0);
  for (const Passo& p : a.passos) {
    if (!a.doInicio[static_cast<size_t>(p.de)] || !a.aoPortal[static_cast<size_t>(p.para)]) continue;
    for (int t : p.tocados) tocado[static_cast<size_t>(t)] = 1;
  }
  for (size_t i = 0; i < m.objetos.size(); ++i) {
    const Objeto& o = m.objetos[i];
    if (!coletavel(o) || tocado[i] || !chega) continue;
    achados.push_back({o.onde, "star-reachable",
                       fmt::format("no way from the start takes this {} and goes on to the portal with every star "
                                   "plant shot away (design jumps: double jumps up to 3.5 u, no wall taps)",
                                   nomeDe(o))});
  }
}

// The spot reached from the start whose standing astronaut is nearest the object.
int peMaisPerto(const Alcance& a, glm::vec2 ponto) {
  int melhor = -1;
  float distancia = 1e9f;
  for (size_t i = 0; i < a.pes.size(); ++i) {
    if (!a.doInicio[i]) continue;
    const float d = glm::distance(glm::vec2(xDe(a.pes[i]), a.pes[i].y + kAlturaDoCentro), ponto);
    if (d < distancia) distancia = d, melhor = static_cast<int>(i);
  }
  return melhor;
}

// The view's centre with the camera at rest on an astronaut standing at p, facing toward alvoX.
glm::vec2 centroDaVista(const MapaVerificado& m, const Pe& p, float alvoX) {
  const float ax = xDe(p);
  glm::vec2 c{ax + (alvoX >= ax ? kAdiante : -kAdiante), p.y + kAlturaDoCentro + kAcima};
  const auto clampa = [](float v, float meia, float total) {
    return total <= 2.0f * meia ? total / 2.0f : std::clamp(v, meia, total - meia);
  };
  c.x = clampa(c.x, kMeiaLarguraDaVista, static_cast<float>(m.grade.largura));
  c.y = clampa(c.y, kMeiaAlturaDaVista, static_cast<float>(m.grade.altura));
  return c;
}

bool naVista(glm::vec2 centro, glm::vec2 ponto) {
  return std::fabs(ponto.x - centro.x) <= kMeiaLarguraDaVista && std::fabs(ponto.y - centro.y) <= kMeiaAlturaDaVista;
}

void estrelasForaDoPainel(const MapaVerificado& m, const Alcance& a, std::vector<Achado>& achados) {
  const bool tutorial = m.plano && m.plano->nivel == 1;
  for (const Objeto& o : m.objetos) {
    if (!coletavel(o)) continue;
    const int p = peMaisPerto(a, o.ponto);
    if (p < 0) continue;
    const Pe& pe = a.pes[static_cast<size_t>(p)];
    const glm::vec2 c = centroDaVista(m, pe, o.ponto.x);
    const float px = (o.ponto.x - (c.x - kMeiaLarguraDaVista)) * kPixelsPorUnidade;
    const float py = ((c.y + kMeiaAlturaDaVista) - o.ponto.y) * kPixelsPorUnidade;
    const float r = kMeiaEstrela * kPixelsPorUnidade;
    for (const Painel& painel : kPaineis) {
      if (painel.soNoTutorial && !tutorial) continue;
      if (px + r > painel.x0 && px - r < painel.x1 && py + r > painel.y0 && py - r < painel.y1) {
        achados.push_back({o.onde, "star-hud-clear",
                           fmt::format("the {} lies under {} with the camera at rest on the astronaut at ({:.1f}, "
                                       "{:.1f}), the nearest place to stand",
                                       nomeDe(o), painel.nome, xDe(pe), pe.y)});
        break;
      }
    }
  }
}

// Where a spitter's fireballs fly: from its mouth toward -x until rock or their range ends.
struct LinhaDeFogo {
  float boca, fim, chao;
};
LinhaDeFogo linhaDe(const MapaVerificado& m, const Objeto& s) {
  const int r = m.grade.linha(s.ponto.y + 0.75f);
  float fim = s.ponto.x - kFogoAlcance;
  for (int c = static_cast<int>(std::floor(s.ponto.x)) - 1; static_cast<float>(c + 1) > fim; --c) {
    if (m.grade.solido(c, r)) {
      fim = static_cast<float>(c + 1);
      break;
    }
  }
  return {s.ponto.x, fim, s.ponto.y};
}
bool naFaixa(const LinhaDeFogo& l, float y0, float y1) {
  return y1 > l.chao + kFogoDe && y0 < l.chao + kFogoAte;
}

void foraDoFogo(const MapaVerificado& m, const Alcance& a, std::vector<Achado>& achados) {
  std::vector<std::uint8_t> pouso(a.pes.size(), 0);
  for (const Passo& p : a.passos) {
    if (p.salto && a.pes[static_cast<size_t>(p.de)].superficie != a.pes[static_cast<size_t>(p.para)].superficie &&
        a.doInicio[static_cast<size_t>(p.de)]) {
      pouso[static_cast<size_t>(p.para)] = 1;
    }
  }
  for (const Objeto& s : m.objetos) {
    if (s.papel != Papel::Cuspidor) continue;
    const LinhaDeFogo l = linhaDe(m, s);
    for (const Objeto& o : m.objetos) {
      if (!coletavel(o)) continue;
      const bool naLinha = o.ponto.x <= l.boca && o.ponto.x >= std::max(l.fim, l.boca - kFogoPerto);
      if (naLinha && naFaixa(l, o.ponto.y - kMeiaEstrela, o.ponto.y + kMeiaEstrela)) {
        achados.push_back({o.onde, "star-fire-clear",
                           fmt::format("the {} lies in {}'s fire line, {:.1f} u in front of it; none within {} u",
                                       nomeDe(o), s.onde, l.boca - o.ponto.x, kFogoPerto)});
      }
    }
    for (size_t i = 0; i < a.pes.size(); ++i) {
      const Pe& p = a.pes[i];
      const float x = xDe(p);
      if (!pouso[i] || p.movel || x > l.boca || x < std::max(l.fim, l.boca - kPousoNaBoca)) continue;
      if (naFaixa(l, p.y, p.y + 1.5f)) {
        achados.push_back({celula(p.c, m.grade.linha(p.y - 0.5f)), "star-fire-clear",
                           fmt::format("a jump lands {:.1f} u in front of {}'s mouth, in its fire line; no landing "
                                       "within {} u",
                                       l.boca - x, s.onde, kPousoNaBoca)});
        break;
      }
    }
  }
}

void semFaixaPlana(const MapaVerificado& m, const Alcance& a, std::vector<Achado>& achados) {
  const int inicio = static_cast<int>(std::floor(m.astronauta->ponto.x));
  const int fim = static_cast<int>(std::floor(m.portal->ponto.x));
  if (fim - inicio < static_cast<int>(kFaixaPlana)) return;
  std::map<int, std::pair<float, float>> alturas;  // column -> lowest and highest spot on the way
  for (size_t i = 0; i < a.pes.size(); ++i) {
    if (!a.noCaminho(static_cast<int>(i))) continue;
    auto [it, novo] = alturas.try_emplace(a.pes[i].c, a.pes[i].y, a.pes[i].y);
    it->second.first = std::min(it->second.first, a.pes[i].y);
    it->second.second = std::max(it->second.second, a.pes[i].y);
  }
  for (int c = inicio; c + static_cast<int>(kFaixaPlana) <= fim; ++c) {
    float baixo = 1e9f, alto = -1e9f;
    for (auto it = alturas.lower_bound(c); it != alturas.end() && it->first < c + static_cast<int>(kFaixaPlana); ++it) {
      baixo = std::min(baixo, it->second.first);
      alto = std::max(alto, it->second.second);
    }
    if (alto >= baixo && alto - baixo < kVariacaoMinima) {
      achados.push_back({fmt::format("x {} to {}", c, c + static_cast<int>(kFaixaPlana)), "no-flat-strip",
                         fmt::format("every place to stand over these {} u lies within {:.1f} u of height; the way "
                                     "climbs or drops at least {} u in every {} u",
                                     kFaixaPlana, alto - baixo, kVariacaoMinima, kFaixaPlana)});
      return;
    }
  }
}

// Whether two ways cross the columns [x0, x0 + 20) on floors they do not share: a unit-capacity
// flow of two through the floors (each floor a node) from the ones entered from the left to the
// ones left to the right.
bool duasVias(const Alcance& a, int x0) {
  const int x1 = x0 + kTrechoDividido;
  std::map<int, int> local;  // surface -> node
  std::set<int> fontes, sorvedouros;
  auto dentro = [&](int p) { return a.pes[static_cast<size_t>(p)].c >= x0 && a.pes[static_cast<size_t>(p)].c < x1; };
  auto noDe = [&](int p) {
    return local.try_emplace(a.pes[static_cast<size_t>(p)].superficie, static_cast<int>(local.size())).first->second;
  };
  std::set<std::pair<int, int>> arestas;
  for (const Passo& passo : a.passos) {
    if (!a.noCaminho(passo.de) || !a.noCaminho(passo.para)) continue;
    const bool de = dentro(passo.de), para = dentro(passo.para);
    if (de && para) {
      const int u = noDe(passo.de), v = noDe(passo.para);
      if (u != v) arestas.insert({u, v});
    } else if (!de && para && a.pes[static_cast<size_t>(passo.de)].c < x0) {
      fontes.insert(noDe(passo.para));
    } else if (de && !para && a.pes[static_cast<size_t>(passo.para)].c >= x1) {
      sorvedouros.insert(noDe(passo.de));
    }
  }
  const int n = static_cast<int>(local.size());
  if (n < 2) return false;
  // Node i splits into 2i (in) and 2i+1 (out) with capacity 1; S = 2n, T = 2n+1.
  const int S = 2 * n, T = 2 * n + 1;
  std::map<std::pair<int, int>, int> cap;
  for (int i = 0; i < n; ++i) cap[{2 * i, 2 * i + 1}] = 1;
  for (auto [u, v] : arestas) cap[{2 * u + 1, 2 * v}] = 2;
  for (int f : fontes) cap[{S, 2 * f}] = 2;
  for (int s : sorvedouros) cap[{2 * s + 1, T}] = 2;
  std::vector<std::vector<int>> viz(static_cast<size_t>(2 * n + 2));
  for (const auto& [e, c] : cap) {
    viz[static_cast<size_t>(e.first)].push_back(e.second);
    viz[static_cast<size_t>(e.second)].push_back(e.first);
  }
  int fluxo = 0;
  while (fluxo < 2) {
    std::vector<int> pai(static_cast<size_t>(2 * n + 2), -1);
    pai[static_cast<size_t>(S)] = S;
    std::vector<int> fila{S};
    for (size_t k = 0; k < fila.size() && pai[static_cast<size_t>(T)] < 0; ++k) {
      const int u = fila[k];
      for (int v : viz[static_cast<size_t>(u)]) {
        auto it = cap.find({u, v});
        if (pai[static_cast<size_t>(v)] < 0 && it != cap.end() && it->second > 0) {
          pai[static_cast<size_t>(v)] = u;
          fila.push_back(v);
        }
      }
    }
    if (pai[static_cast<size_t>(T)] < 0) break;
    for (int v = T; v != S; v = pai[static_cast<size_t>(v)]) {
      const int u = pai[static_cast<size_t>(v)];
      cap[{u, v}] -= 1;
      cap[{v, u}] += 1;
    }
    ++fluxo;
  }
  return fluxo >= 2;
}

void caminhoDividido(const MapaVerificado& m, const Alcance& a, std::vector<Achado>& achados) {
  if (!m.plano || m.plano->nivel < 2) return;
  const int inicio = static_cast<int>(std::floor(m.astronauta->ponto.x));
  const int fim = static_cast<int>(std::floor(m.portal->ponto.x));
  for (int x = inicio; x + kTrechoDividido <= fim; ++x) {
    if (duasVias(a, x)) return;
  }
  achados.push_back({"map", "split-path",
                     fmt::format("no stretch of {} u has two ways through it (an upper and a lower path) that share "
                                 "no floor and rejoin",
                                 kTrechoDividido)});
}

const Objeto* primeiro(const MapaVerificado& m, const std::string& classe) {
  const Objeto* melhor = nullptr;
  for (const Objeto& o : m.objetos) {
    if (o.fonte->className == classe && (!melhor || o.ponto.x < melhor->ponto.x)) melhor = &o;
  }
  return melhor;
}

void apresentacaoSegura(const MapaVerificado& m, const Alcance& a, std::vector<Achado>& achados) {
  if (!m.plano || m.plano->introduz.empty()) return;
  const std::string& classe = m.plano->introduz;
  const Objeto* o = primeiro(m, classe);
  if (!o) {
    achados.push_back({"map", "intro-safe", fmt::format("the level introduces {} but holds none", classe)});
    return;
  }
  const Grade& g = m.grade;
  if (o->papel == Papel::Cuspidor) {
    // Its line seen for two shots (8 u of it) from a place to stand outside it, before it.
    const LinhaDeFogo l = linhaDe(m, *o);
    for (size_t i = 0; i < a.pes.size(); ++i) {
      const Pe& p = a.pes[i];
      if (!a.doInicio[i] || xDe(p) >= l.boca) continue;
      const bool exposto = xDe(p) >= l.fim && naFaixa(l, p.y, p.y + 1.5f);
      const glm::vec2 c = centroDaVista(m, p, l.boca);
      const float y = l.chao + 0.75f;
      if (!exposto && naVista(c, {l.boca, y}) && naVista(c, {std::max(l.fim, l.boca - kFogoPerto), y})) return;
    }
    achados.push_back({o->onde, "intro-safe",
                       "no place to stand outside the first spitter's fire line shows it and 8 u of its line"});
  } else if (o->papel == Papel::Voador) {
    // Open air at path height over 12 u before it.
    for (int c = static_cast<int>(std::floor(o->ponto.x - kArLivreDoVoador)); c <= static_cast<int>(o->ponto.x); ++c) {
      for (int r : {g.linha(o->ponto.y - 0.5f), g.linha(o->ponto.y + 0.5f)}) {
        if (g.solido(c, r)) {
          achados.push_back(
              {celula(c, r), "intro-safe",
               fmt::format("the first flyer needs {} u of open air at its height in front of it", kArLivreDoVoador)});
          return;
        }
      }
    }
  } else if (o->papel == Papel::Elevador) {
    // The floor of its pit shows from its top.
    const int c = static_cast<int>(std::floor(o->ponto.x));
    int r = g.linha(o->ponto.y + 0.1f);
    while (r < g.altura && !g.solido(c, r)) ++r;
    const float chao = g.topo(r);
    if (o->ponto.y - chao > kVistaDoPoco) {
      achados.push_back({o->onde, "intro-safe",
                         fmt::format("the first lift's pit floor lies {:.1f} u under its top; it must show, within "
                                     "{} u",
                                     o->ponto.y - chao, kVistaDoPoco)});
    }
  } else if (o->papel == Papel::PlantaPulo) {
    // A miss falls straight back onto it: open air over it up to a cap.
    const int c0 = static_cast<int>(std::floor(o->ponto.x - 0.4f)),
              c1 = static_cast<int>(std::floor(o->ponto.x + 0.4f));
    for (float y = o->ponto.y + 0.7f; y < o->ponto.y + kTetoDoLancamento; y += 1.0f) {
      for (int c = c0; c <= c1; ++c) {
        if (g.solido(c, g.linha(y))) return;  // the cap
      }
    }
    achados.push_back({o->onde, "intro-safe", "the first jump plant's shaft has no cap: a miss flies out of sight"});
  }
}

}  // namespace

void regrasDoLugar(const MapaVerificado& m, std::vector<Achado>& achados) {
  const Alcance a = calculaAlcance(m);
  estrelasAlcancaveis(m, a, achados);
  estrelasForaDoPainel(m, a, achados);
  foraDoFogo(m, a, achados);
  semFaixaPlana(m, a, achados);
  caminhoDividido(m, a, achados);
  apresentacaoSegura(m, a, achados);
}

std::vector<std::uint8_t> celulasDaAbertura(const MapaVerificado& m) {
  std::vector<std::uint8_t> celulas;
  const int c0 = static_cast<int>(std::floor(m.astronauta->ponto.x)) - 4;
  const int pes = static_cast<int>(std::floor(m.astronauta->ponto.y - kAlturaDoCentro + 0.01f));
  for (int y = pes + 8 - 1; y >= pes - 4; --y) {
    for (int c = c0; c < c0 + 20; ++c)
      celulas.push_back(m.grade.solido(c, m.grade.linha(static_cast<float>(y) + 0.5f)));
  }
  return celulas;
}

}  // namespace verificacao
