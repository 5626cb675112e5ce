// The terrain's rules: a closed box with a floor everywhere, and along the way from the start to
// the portal every step up, landing, gap and jump's headroom within the astronaut's reach.
#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "levelcheck/detail/MapaVerificado.h"

namespace verificacao {

namespace {

// The design limits of the level plan: about 70 % of what the jumps reach.
constexpr float kDegrauSimples = 1.5f;  // u: highest step a single jump takes
constexpr float kDegrauDuplo = 3.5f;    // u: highest step a double jump takes
constexpr float kPousoSimples = 3.0f;   // u: landing depth after a single jump
constexpr float kPousoDuplo = 4.0f;     // u: landing depth after a double jump
constexpr float kVaoDuplo = 5.0f;       // u: widest flat gap of a double jump
constexpr float kVaoMaximo = 6.0f;      // u: a wider dip is a valley walked through, not a gap
constexpr float kVaoDificil = 6.0f;     // u: allowed from difficulty 7 with a 5-u landing
constexpr int kDificuldadeDoVaoLargo = 7;
constexpr float kPousoDoVaoLargo = 5.0f;
constexpr float kTetoSimples = 4.5f;  // u: ceiling over the floor where a single jump is needed
constexpr float kTetoDuplo = 7.0f;    // u: the same for a double jump
constexpr float kAjudaPerto = 6.0f;   // u: a plant or a lift this close before a face takes the player up
constexpr float kSemTeto = std::numeric_limits<float>::infinity();

// The way from the start: per column, the floor under the astronaut's feet and the ceiling.
struct Coluna {
  int c = 0;
  int linhaDoChao = 0;  // row of the floor's top cell
  float chao = 0.0f;    // world height of the floor
  float teto = kSemTeto;
};

void fechada(const MapaVerificado& m, std::vector<Achado>& achados) {
  const Grade& g = m.grade;
  const int c0 = static_cast<int>(std::floor(m.astronauta->ponto.x));
  const int r0 = g.linha(m.astronauta->ponto.y);
  if (g.solido(c0, r0)) {
    achados.push_back({m.astronauta->onde, "closed-box", "the astronaut starts inside solid ground"});
    return;
  }
  std::vector<std::uint8_t> visto(g.celulas.size(), 0);
  std::vector<std::pair<int, int>> pilha{{c0, r0}};
  bool lados = false, fundo = false;
  while (!pilha.empty()) {
    auto [c, r] = pilha.back();
    pilha.pop_back();
    if (g.solido(c, r)) continue;
    size_t i = static_cast<size_t>(r) * static_cast<size_t>(g.largura) + static_cast<size_t>(c);
    if (visto[i]) continue;
    visto[i] = 1;
    if ((c == 0 || c == g.largura - 1) && !lados) {
      lados = true;
      achados.push_back({celula(c, r), "closed-box",
                         fmt::format("the open air reaches the map's {} edge: a wall must close each end",
                                     c == 0 ? "left" : "right")});
    }
    if (r == g.altura - 1 && !fundo) {
      fundo = true;
      achados.push_back({celula(c, r), "closed-box", "the open air reaches the map's bottom: a floor everywhere"});
    }
    pilha.push_back({c + 1, r});
    pilha.push_back({c - 1, r});
    pilha.push_back({c, r + 1});
    if (r > 0) pilha.push_back({c, r - 1});
  }
}

float tetoSobre(const Grade& g, int c, int linhaDoChao) {
  for (int r = linhaDoChao - 1; r >= 0; --r) {
    if (g.solido(c, r)) return g.topo(r) - 1.0f;
  }
  return kSemTeto;
}

bool ajudaPerto(const MapaVerificado& m, float x, float chao) {
  for (const auto& o : m.objetos) {
    const bool sobe = o.papel == Papel::PlantaPulo || o.papel == Papel::Elevador || o.papel == Papel::Lancadeira ||
                      o.papel == Papel::PlantaEstrelas;
    if (sobe && o.ponto.x >= x - kAjudaPerto && o.ponto.x <= x + 1.0f && o.ponto.y >= chao - 1.0f) return true;
  }
  return false;
}

// Follows the floor to the right from the start until a face too high to climb or a wall.
std::vector<Coluna> caminho(const MapaVerificado& m, std::vector<Achado>& achados, float fimX) {
  const Grade& g = m.grade;
  std::vector<Coluna> cols;
  int c = static_cast<int>(std::floor(m.astronauta->ponto.x));
  int r = g.linha(m.astronauta->ponto.y);
  while (r < g.altura && !g.solido(c, r)) ++r;
  if (r >= g.altura) return cols;
  for (; c < g.largura; ++c) {
    if (!cols.empty()) {
      int pes = r - 1;
      if (g.solido(c, pes)) {
        int k = pes;
        while (k >= 0 && g.solido(c, k)) --k;
        const float degrau = static_cast<float>(r - (k + 1));
        const bool antes = static_cast<float>(c) < fimX;
        if (k < 0) {
          if (antes) {
            achados.push_back(
                {celula(c, pes), "step-up", "a wall up to the top of the map closes the way to the portal"});
          }
          break;
        }
        if (degrau > kDegrauDuplo && antes && !ajudaPerto(m, static_cast<float>(c), g.topo(r))) {
          achados.push_back(
              {celula(c, k + 1), "step-up",
               fmt::format("a step up of {:.1f} u: a double jump takes {} u at most, and no plant or lift "
                           "stands before it",
                           degrau, kDegrauDuplo)});
        }
        r = k + 1;
      } else {
        int k = pes;
        while (k < g.altura && !g.solido(c, k)) ++k;
        if (k >= g.altura) break;  // no floor: the closed-box rule reports it
        r = k;
      }
    }
    cols.push_back({c, r, g.topo(r), tetoSobre(g, c, r)});
  }
  return cols;
}

void saltos(const MapaVerificado& m, const std::vector<Coluna>& cols, float fimX, std::vector<Achado>& achados) {
  const int dificuldade = m.plano ? m.plano->dificuldade : 1;
  for (size_t i = 1; i < cols.size(); ++i) {
    const Coluna& antes = cols[i - 1];
    const Coluna& aqui = cols[i];
    if (static_cast<float>(aqui.c) >= fimX) break;
    const float degrau = aqui.chao - antes.chao;
    if (degrau > 0.0f) {
      // The landing runs on until the floor drops below it.
      size_t j = i;
      while (j < cols.size() && cols[j].chao >= aqui.chao) ++j;
      const float pouso = static_cast<float>(j - i);
      const bool duplo = degrau > kDegrauSimples;
      const float precisa = duplo ? kPousoDuplo : kPousoSimples;
      if (pouso < precisa && j < cols.size()) {
        achados.push_back({celula(aqui.c, aqui.linhaDoChao), "landing",
                           fmt::format("the step up of {:.1f} u lands on {:.0f} u of floor; a {} jump needs {} u",
                                       degrau, pouso, duplo ? "double" : "single", precisa)});
      }
      // Headroom over the take-off and the landing.
      const float teto = duplo ? kTetoDuplo : kTetoSimples;
      const int corrida = duplo ? 4 : 2;
      for (size_t k = i >= static_cast<size_t>(corrida) ? i - corrida : 0; k <= i + 1 && k < cols.size(); ++k) {
        if (cols[k].teto - antes.chao < teto) {
          achados.push_back({celula(cols[k].c, cols[k].linhaDoChao), "headroom",
                             fmt::format("a ceiling {:.1f} u over the floor where a {} jump up {:.1f} u is needed; it "
                                         "needs {} u",
                                         cols[k].teto - antes.chao, duplo ? "double" : "single", degrau, teto)});
          break;
        }
      }
    } else if (degrau < 0.0f) {
      size_t j = i;
      while (j < cols.size() && cols[j].chao < antes.chao) ++j;
      if (j >= cols.size()) continue;
      const float vao = static_cast<float>(j - i);
      size_t fim = j;
      while (fim < cols.size() && cols[fim].chao >= cols[j].chao) ++fim;
      const float pouso = static_cast<float>(fim - j);
      const bool largoPermitido =
          dificuldade >= kDificuldadeDoVaoLargo && pouso >= kPousoDoVaoLargo && vao <= kVaoDificil;
      if (vao > kVaoDuplo && vao <= kVaoMaximo && !largoPermitido) {
        achados.push_back({celula(aqui.c, antes.linhaDoChao), "gap",
                           fmt::format("a gap of {:.0f} u: a double jump crosses {} u (6 u only from difficulty 7 "
                                       "with a 5-u landing)",
                                       vao, kVaoDuplo)});
      }
    }
  }
}

}  // namespace

void regrasDoTerreno(const MapaVerificado& m, std::vector<Achado>& achados) {
  fechada(m, achados);
  const float fimX = m.portal ? m.portal->ponto.x : static_cast<float>(m.grade.largura);
  const auto cols = caminho(m, achados, fimX);
  saltos(m, cols, fimX, achados);
}

}  // namespace verificacao
