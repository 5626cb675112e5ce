// The map's spots and moves. Every move through the air is played out step by step with the
// design envelope's jump (a little under the real one, as the level plan builds to about 70 % of
// the astronaut's reach), so a wall, a ceiling or a low tunnel stops it as it would in the game.
#include "levelcheck/detail/Alcance.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace verificacao {

namespace {

constexpr float kGravidade = 29.43f;       // u/s²: the astronaut's gravity
constexpr float kPuloDeProjeto = 10.4f;    // u/s: a jump of the design envelope (apex 1.8 u, 3.7 u doubled)
constexpr float kCorridaDeProjeto = 4.5f;  // u/s: under the real 5.5, for the input's slack
constexpr float kSegundoPulo = 0.40f;      // s: when a route presses the air jump
constexpr float kLancamento = 40.2f;       // u/s: a jump plant's throw
constexpr float kDt = 0.02f;               // s: one physics step
constexpr float kTempoMaximo = 4.0f;       // s: no move lasts longer (a fall of over 200 u)
constexpr float kMeiaLargura = 0.4f;       // u: half the astronaut's width
constexpr float kAlturaDoCorpo = 1.5f;     // u
constexpr float kFolga = 0.01f;            // u: touching is not overlapping
constexpr int kColunasDeAlcance = 9;       // columns a move may aim at either way
constexpr float kMeiaEstrela = 0.4f;       // u: half a star's or a helmet's pickup box
constexpr float kMeioPortal = 0.7f, kAlturaDoPortal = 2.2f;
constexpr float kMeiaLancadeira = 2.0f, kCursoDaLancadeira = 4.0f;  // u: half its width, its swing
constexpr float kMeioElevador = 1.5f;                               // u: half a sliding platform's width
constexpr float kMeioPad = 0.65f, kAlturaDoPad = 0.66f;             // u: a jump plant's pad

struct Piso {  // a floor that is an object: a shuttle's swing, a lift's top or bottom
  float x0, x1, y;
  int superficie;
  std::vector<int> pes;  // its spots, by column from x0
  int primeiraColuna;
};

struct Modo {
  bool duplo;
  float inicioDaCorrida;  // s: the horizontal input starts this late (a jump straight up first)
};
constexpr Modo kModos[] = {{false, 0.0f}, {false, 0.2f}, {true, 0.0f}, {true, 0.55f}};
constexpr float kAtrasosDoLancamento[] = {0.0f, 0.3f, 0.6f, 0.9f, 1.2f, 1.5f};

class Construtor {
 public:
  explicit Construtor(const MapaVerificado& m) : m_(m), g_(m.grade) {}

  Alcance constroi() {
    noDaGrade_.assign(g_.celulas.size(), -1);
    criaPes();
    for (size_t p = 0; p < a_.pes.size(); ++p) criaPassos(static_cast<int>(p));
    a_.saidas.assign(a_.pes.size(), {});
    for (size_t i = 0; i < a_.passos.size(); ++i)
      a_.saidas[static_cast<size_t>(a_.passos[i].de)].push_back(static_cast<int>(i));
    a_.inicio = peDoInicio();
    espalha();
    return std::move(a_);
  }

 private:
  const MapaVerificado& m_;
  const Grade& g_;
  Alcance a_;
  std::vector<int> noDaGrade_;
  std::vector<Piso> pisos_;
  std::vector<std::pair<int, const Objeto*>> plantas_;  // spot, plant
  std::map<std::pair<int, int>, int> passoDe_;          // (from, to) -> move

  bool solida(int c, int r) const { return g_.solido(c, r); }
  int no(int c, int r) const {
    if (c < 0 || r < 0 || c >= g_.largura || r >= g_.altura) return -1;
    return noDaGrade_[static_cast<size_t>(r) * static_cast<size_t>(g_.largura) + static_cast<size_t>(c)];
  }

  int novoPe(int c, float y, int superficie, bool planta = false) {
    a_.pes.push_back({c, y, superficie, planta});
    return static_cast<int>(a_.pes.size()) - 1;
  }

  void criaPes() {
    int superficie = 0;
    // Floors of the grid: an empty cell with room for the body over a solid one.
    for (int r = 0; r + 1 < g_.altura; ++r) {
      bool corrida = false;
      for (int c = 0; c < g_.largura; ++c) {
        const bool pe = !solida(c, r) && !solida(c, r - 1) && solida(c, r + 1);
        if (!pe) {
          corrida = false;
          continue;
        }
        if (!corrida) ++superficie;
        corrida = true;
        noDaGrade_[static_cast<size_t>(r) * static_cast<size_t>(g_.largura) + static_cast<size_t>(c)] =
            novoPe(c, g_.topo(r + 1), superficie);
      }
    }
    auto piso = [&](float x0, float x1, float y) {
      Piso p{x0, x1, y, ++superficie, {}, static_cast<int>(std::floor(x0))};
      for (int c = p.primeiraColuna; static_cast<float>(c) < x1; ++c) {
        const float meio = static_cast<float>(c) + 0.5f;
        const bool cabe = meio >= x0 && meio <= x1 && livre(meio, y);
        p.pes.push_back(cabe ? novoPe(c, y, p.superficie) : -1);
        if (cabe) a_.pes.back().movel = true;
      }
      pisos_.push_back(std::move(p));
      return pisos_.size() - 1;
    };
    for (const Objeto& o : m_.objetos) {
      if (o.papel == Papel::Lancadeira) {
        piso(o.ponto.x - kCursoDaLancadeira - kMeiaLancadeira, o.ponto.x + kCursoDaLancadeira + kMeiaLancadeira,
             o.ponto.y);
      } else if (o.papel == Papel::Elevador) {
        // Ridden, a lift or a collapsing ledge only goes down: from its top to its bottom.
        float curso = -4.0f;
        if (const auto* p = astro::tiled::findProperty(o.fonte->properties, "limiteInferior");
            p && p->value.is_number()) {
          curso = p->value.get<float>();
        }
        const size_t topo = piso(o.ponto.x - kMeioElevador, o.ponto.x + kMeioElevador, o.ponto.y);
        const size_t fundo =
            piso(o.ponto.x - kMeioElevador, o.ponto.x + kMeioElevador, o.ponto.y + std::min(curso, 0.0f));
        for (size_t i = 0; i < pisos_[topo].pes.size(); ++i) {
          const int de = pisos_[topo].pes[i], para = pisos_[fundo].pes[i];
          if (de < 0 || para < 0) continue;
          // The ride passes everything beside the shaft on its way down.
          std::vector<int> tocados;
          const float x = static_cast<float>(a_.pes[static_cast<size_t>(de)].c) + 0.5f;
          for (float y = pisos_[topo].y; y >= pisos_[fundo].y; y -= 0.25f) toca(x, y, tocados);
          liga(de, para, false, tocados);
        }
      } else if (o.papel == Papel::PlantaPulo) {
        plantas_.push_back(
            {novoPe(static_cast<int>(std::floor(o.ponto.x)), o.ponto.y + kAlturaDoPad, ++superficie, true), &o});
      }
    }
  }

  // The body with its feet at (x, y) overlaps no solid cell.
  bool livre(float x, float y) const {
    const int c0 = static_cast<int>(std::floor(x - kMeiaLargura + kFolga));
    const int c1 = static_cast<int>(std::floor(x + kMeiaLargura - kFolga));
    const int r0 = g_.linha(y + kAlturaDoCorpo - kFolga);
    const int r1 = g_.linha(y + kFolga);
    for (int c = c0; c <= c1; ++c) {
      for (int r = r0; r <= r1; ++r) {
        if (solida(c, r)) return false;
      }
    }
    return true;
  }

  const Objeto* padTocado(float x, float y, const Objeto* ignora) const {
    for (const auto& [pe, o] : plantas_) {
      if (o == ignora) continue;
      if (x + kMeiaLargura > o->ponto.x - kMeioPad && x - kMeiaLargura < o->ponto.x + kMeioPad &&
          y < o->ponto.y + kAlturaDoPad + kFolga && y + kAlturaDoCorpo > o->ponto.y) {
        return o;
      }
    }
    return nullptr;
  }
  int peDaPlanta(const Objeto* o) const {
    for (const auto& [pe, planta] : plantas_) {
      if (planta == o) return pe;
    }
    return -1;
  }

  void toca(float x, float y, std::vector<int>& tocados) const {
    for (size_t i = 0; i < m_.objetos.size(); ++i) {
      const Objeto& o = m_.objetos[i];
      if (o.papel != Papel::Estrela && o.papel != Papel::Capacete && o.papel != Papel::Portal) continue;
      if (corpoToca(o, x, y) && std::find(tocados.begin(), tocados.end(), static_cast<int>(i)) == tocados.end()) {
        tocados.push_back(static_cast<int>(i));
      }
    }
  }

  void liga(int de, int para, bool salto, const std::vector<int>& tocados) {
    auto [it, novo] = passoDe_.try_emplace({de, para}, static_cast<int>(a_.passos.size()));
    if (novo) {
      a_.passos.push_back({de, para, salto, tocados});
      return;
    }
    Passo& p = a_.passos[static_cast<size_t>(it->second)];
    p.salto = p.salto || salto;
    for (int t : tocados) {
      if (std::find(p.tocados.begin(), p.tocados.end(), t) == p.tocados.end()) p.tocados.push_back(t);
    }
  }

  // The spot where a body coming down at x lands on the floor whose top is y, or -1.
  int pouso(float x, float y) const {
    const int r = g_.linha(y - 0.5f) - 1;  // the cell over the floor's top
    for (float dx : {0.0f, -kMeiaLargura + kFolga, kMeiaLargura - kFolga}) {
      if (int p = no(static_cast<int>(std::floor(x + dx)), r); p >= 0) return p;
    }
    return -1;
  }

  // Plays one move out from (x, y) going up at vy; returns the spot it ends on, or -1.
  int voa(float x, float y, float vy, float alvoX, float inicioDaCorrida, bool duplo, const Objeto* deQualPlanta,
          std::vector<int>& tocados) const {
    bool segundo = duplo;
    for (float t = 0.0f; t < kTempoMaximo; t += kDt) {
      if (segundo && t >= kSegundoPulo) {
        vy = kPuloDeProjeto;
        segundo = false;
      }
      vy -= kGravidade * kDt;
      if (t >= inicioDaCorrida && x != alvoX) {
        const float passo = std::clamp(alvoX - x, -kCorridaDeProjeto * kDt, kCorridaDeProjeto * kDt);
        if (livre(x + passo, y)) x += passo;
      }
      const float ny = y + vy * kDt;
      if (vy <= 0.0f) {
        for (const Piso& p : pisos_) {
          if (p.y <= y + kFolga && p.y > ny && x >= p.x0 && x <= p.x1) {
            const int c = static_cast<int>(std::floor(x)) - p.primeiraColuna;
            if (c >= 0 && c < static_cast<int>(p.pes.size()) && p.pes[static_cast<size_t>(c)] >= 0) {
              return p.pes[static_cast<size_t>(c)];
            }
          }
        }
      }
      if (!livre(x, ny)) {
        if (vy > 0.0f) {
          vy = 0.0f;  // a ceiling stops the rise
          continue;
        }
        return pouso(x, std::floor(y + 2.0f * kFolga));  // the body may sink kFolga into a floor
      }
      y = ny;
      toca(x, y, tocados);
      const bool largouAPlanta = !deQualPlanta || t > 0.2f;
      if (const Objeto* pad = padTocado(x, y, largouAPlanta ? nullptr : deQualPlanta)) return peDaPlanta(pad);
      if (y < -2.0f) return -1;
    }
    return -1;
  }

  void criaPassos(int p) {
    const Pe pe = a_.pes[static_cast<size_t>(p)];
    const float x = static_cast<float>(pe.c) + 0.5f;
    if (pe.planta) {
      const Objeto* planta = nullptr;
      for (const auto& [q, o] : plantas_) {
        if (q == p) planta = o;
      }
      for (int k = -kColunasDeAlcance; k <= kColunasDeAlcance; ++k) {
        for (float atraso : kAtrasosDoLancamento) {
          std::vector<int> tocados;
          const int fim = voa(planta->ponto.x, pe.y, kLancamento, planta->ponto.x + static_cast<float>(k), atraso,
                              false, planta, tocados);
          if (fim >= 0) liga(p, fim, true, tocados);
          if (k == 0) break;
        }
      }
      return;
    }
    // Walking to the next spot of the same floor, or onto a jump plant's pad on the way.
    for (int d : {-1, 1}) {
      int vizinho = -1;
      const int r = g_.linha(pe.y + 0.5f);
      if (no(pe.c, r) == p) vizinho = no(pe.c + d, r);
      for (const Piso& piso : pisos_) {
        const int c = pe.c - piso.primeiraColuna;
        if (c >= 0 && c < static_cast<int>(piso.pes.size()) && piso.pes[static_cast<size_t>(c)] == p) {
          const int c2 = c + d;
          if (c2 >= 0 && c2 < static_cast<int>(piso.pes.size())) vizinho = piso.pes[static_cast<size_t>(c2)];
        }
      }
      std::vector<int> tocados;
      const Objeto* pad = nullptr;
      for (float f : {0.0f, 0.5f, 1.0f}) {
        toca(x + static_cast<float>(d) * f, pe.y, tocados);
        if (!pad) pad = padTocado(x + static_cast<float>(d) * f, pe.y, nullptr);
      }
      if (pad) {
        liga(p, peDaPlanta(pad), false, tocados);
      } else if (vizinho >= 0) {
        liga(p, vizinho, false, tocados);
      } else if (no(pe.c, r) == p && !solida(pe.c + d, r) && !solida(pe.c + d, r - 1)) {
        // Walking off the edge: a fall, steered anywhere within reach.
        for (int k = 1; k <= kColunasDeAlcance; ++k) {
          std::vector<int> caindo;
          const float borda = x + static_cast<float>(d) * (0.5f + kMeiaLargura + kFolga);
          const int fim = voa(borda, pe.y, 0.0f, x + static_cast<float>(d * k), 0.0f, false, nullptr, caindo);
          if (fim >= 0 && fim != p) liga(p, fim, true, caindo);
        }
      }
    }
    // Jumps: single or double, straight away or after rising first, aimed at every column in reach.
    for (int d : {-1, 0, 1}) {
      for (int k = d == 0 ? 0 : 1; k <= (d == 0 ? 0 : kColunasDeAlcance); ++k) {
        for (const Modo& modo : kModos) {
          std::vector<int> tocados;
          const int fim = voa(x, pe.y, kPuloDeProjeto, x + static_cast<float>(d * k), modo.inicioDaCorrida, modo.duplo,
                              nullptr, tocados);
          if (fim >= 0) liga(p, fim, true, tocados);
        }
      }
    }
  }

  int peDoInicio() const {
    const Objeto* s = m_.astronauta;
    const float pes = s->ponto.y - 0.76f;
    for (const Piso& piso : pisos_) {
      if (std::fabs(piso.y - pes) < 0.3f && s->ponto.x >= piso.x0 && s->ponto.x <= piso.x1) {
        const int c = static_cast<int>(std::floor(s->ponto.x)) - piso.primeiraColuna;
        if (c >= 0 && c < static_cast<int>(piso.pes.size()) && piso.pes[static_cast<size_t>(c)] >= 0) {
          return piso.pes[static_cast<size_t>(c)];
        }
      }
    }
    std::vector<int> tocados;
    if (livre(s->ponto.x, pes + kFolga)) {
      return voa(s->ponto.x, pes + kFolga, 0.0f, s->ponto.x, 0.0f, false, nullptr, tocados);
    }
    return -1;
  }

  void espalha() {
    const size_t n = a_.pes.size();
    a_.doInicio.assign(n, 0);
    a_.aoPortal.assign(n, 0);
    std::vector<int> fila;
    if (a_.inicio >= 0) {
      a_.doInicio[static_cast<size_t>(a_.inicio)] = 1;
      fila.push_back(a_.inicio);
    }
    while (!fila.empty()) {
      const int p = fila.back();
      fila.pop_back();
      for (int i : a_.saidas[static_cast<size_t>(p)]) {
        const int q = a_.passos[static_cast<size_t>(i)].para;
        if (!a_.doInicio[static_cast<size_t>(q)]) {
          a_.doInicio[static_cast<size_t>(q)] = 1;
          fila.push_back(q);
        }
      }
    }
    std::vector<std::vector<int>> entradas(n);
    for (const Passo& passo : a_.passos) {
      entradas[static_cast<size_t>(passo.para)].push_back(passo.de);
      for (int t : passo.tocados) {
        if (m_.objetos[static_cast<size_t>(t)].papel == Papel::Portal && !a_.aoPortal[static_cast<size_t>(passo.de)]) {
          a_.aoPortal[static_cast<size_t>(passo.de)] = 1;
          fila.push_back(passo.de);
        }
      }
    }
    while (!fila.empty()) {
      const int p = fila.back();
      fila.pop_back();
      for (int q : entradas[static_cast<size_t>(p)]) {
        if (!a_.aoPortal[static_cast<size_t>(q)]) {
          a_.aoPortal[static_cast<size_t>(q)] = 1;
          fila.push_back(q);
        }
      }
    }
  }
};

}  // namespace

bool corpoToca(const Objeto& o, float x, float y) {
  float x0 = o.ponto.x - kMeiaEstrela, x1 = o.ponto.x + kMeiaEstrela;
  float y0 = o.ponto.y - kMeiaEstrela, y1 = o.ponto.y + kMeiaEstrela;
  if (o.papel == Papel::Portal) {
    x0 = o.ponto.x - kMeioPortal, x1 = o.ponto.x + kMeioPortal;
    y0 = o.ponto.y, y1 = o.ponto.y + kAlturaDoPortal;
  }
  return x + kMeiaLargura > x0 && x - kMeiaLargura < x1 && y + kAlturaDoCorpo > y0 && y < y1;
}

Alcance calculaAlcance(const MapaVerificado& m) {
  return Construtor(m).constroi();
}

}  // namespace verificacao
