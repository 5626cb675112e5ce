// The honest-decorations rule: nothing in the walkable band (from a floor's top to 2.5 units
// above it) looks like something that hurts or something to take, unless it hangs on a back wall
// (order -20 or lower, drawn dimmed). How a decoration looks is marked in its art: "look" on a
// tileset's tile, "looks" in an atlas index for a decoration's frame.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "common/lugares.h"
#include "levelcheck/detail/MapaVerificado.h"
#include "platform/base/Assets.h"
#include "platform/base/OutsideFile.h"
#include "platform/content/LevelLoader.h"

namespace verificacao {

namespace {

constexpr float kFaixaAndavel = 2.5f;  // units above a floor's top where the astronaut walks and jumps low
constexpr int kOrdemDaParede = -20;    // back walls: this order or lower
constexpr int kOrdemDoEnfeite = 5;     // a decoration's order when its map gives none
constexpr int kOrdemDaCamada = -10;    // a drawn layer's order when its map gives none

// A place of the fourteen: the maps of the six older world names keep their old art for now.
bool lugarNovo(const astro::tiled::Map& mapa) {
  const auto* p = astro::tiled::findProperty(mapa.properties, "mundo");
  if (!p || !p->value.is_string()) return false;
  const Lugar* l = lugarDoMundo(p->value.get<std::string>());
  return l && l->nome != l->mundo;
}

// The walkable band, cell by cell: true for cells whose space lies within 2.5 units above the
// top of a floor tile (a solid cell with air over it), in the floor's column.
std::vector<float> alturaSobreOChao(const Grade& g) {
  std::vector<float> acima(static_cast<size_t>(g.largura) * static_cast<size_t>(g.altura), -1.0f);
  for (int c = 0; c < g.largura; ++c) {
    float topo = -1.0f;  // the floor below, going down the column from the top
    for (int r = g.altura - 1; r >= 0; --r) {
      if (g.solido(c, r)) {
        topo = g.solido(c, r - 1) ? -1.0f : g.topo(r);
        continue;
      }
      if (topo >= 0.0f)
        acima[static_cast<size_t>(r) * static_cast<size_t>(g.largura) + static_cast<size_t>(c)] =
            static_cast<float>(g.altura - r - 1) - topo;
    }
  }
  return acima;
}

// Where a world rectangle dips into the band: the height above the floor there, or nothing.
std::optional<glm::vec3> naFaixa(const Grade& g, const std::vector<float>& acima, glm::vec2 minimo, glm::vec2 maximo) {
  const int c0 = std::max(0, static_cast<int>(std::floor(minimo.x + 0.01f)));
  const int c1 = std::min(g.largura - 1, static_cast<int>(std::ceil(maximo.x - 0.01f)) - 1);
  for (int c = c0; c <= c1; ++c) {
    for (int r = 0; r < g.altura; ++r) {
      const float a = acima[static_cast<size_t>(r) * static_cast<size_t>(g.largura) + static_cast<size_t>(c)];
      if (a < 0.0f || a >= kFaixaAndavel) continue;
      const float y0 = static_cast<float>(g.altura - r - 1);
      if (maximo.y > y0 + 0.01f && minimo.y < y0 + 1.0f - 0.01f) return glm::vec3(c, r, a);
    }
  }
  return std::nullopt;
}

bool naoNeutro(const std::string& look) {
  return look == "hazard" || look == "pickup";
}

std::string comoParece(const std::string& look) {
  return look == "hazard" ? "hazard-like" : "pickup-like";
}

// The looks of an atlas's frames, and their rectangles, read once per atlas.
struct Moldura {
  glm::vec2 tamanho{0.0f}, pivo{0.0f};  // units; pivot from the top-left, y down, as a fraction
  std::string look;
};
const std::map<std::string, Moldura>& moldurasDoAtlas(const std::string& atlas) {
  static std::map<std::string, std::map<std::string, Moldura>> lidos;
  auto [it, novo] = lidos.try_emplace(atlas);
  if (!novo) return it->second;
  const auto arquivo = astro::readOutsideFile(astro::assetPath(atlas + ".json"), astro::kMaxIndexBytes);
  std::string erro;
  std::optional<nlohmann::json> j;
  if (arquivo.read()) j = astro::parseOutsideJson(arquivo.bytes, atlas, erro);
  if (!j || !j->is_object()) return it->second;
  const double ppu = j->value("pixelsPerUnit", 128.0);
  const auto frames = j->find("frames");
  const auto looks = j->find("looks");
  if (frames == j->end() || !frames->is_object() || !(ppu > 0.0)) return it->second;
  for (const auto& [nome, f] : frames->items()) {
    if (!f.is_object()) continue;
    Moldura m;
    if (astro::numberWithin(f.value("w", nlohmann::json()), 0, 1e5) &&
        astro::numberWithin(f.value("h", nlohmann::json()), 0, 1e5)) {
      m.tamanho = {static_cast<float>(f["w"].get<double>() / ppu), static_cast<float>(f["h"].get<double>() / ppu)};
    }
    if (auto p = f.find("pivot"); p != f.end() && p->is_array() && p->size() == 2 &&
                                  astro::numberWithin((*p)[0], 0, 1) && astro::numberWithin((*p)[1], 0, 1)) {
      m.pivo = {(*p)[0].get<float>(), (*p)[1].get<float>()};
    }
    if (looks != j->end() && looks->is_object()) {
      if (auto l = looks->find(nome); l != looks->end() && l->is_string()) m.look = l->get<std::string>();
    }
    it->second.emplace(nome, m);
  }
  return it->second;
}

int ordemDaCamada(const astro::tiled::Layer& l) {
  const auto* p = astro::tiled::findProperty(l.properties, "ordem");
  return p && p->value.is_number_integer() ? p->value.get<int>() : kOrdemDaCamada;
}

}  // namespace

void regrasDosEnfeites(const MapaVerificado& m, std::vector<Achado>& achados) {
  if (!m.mapa || !lugarNovo(*m.mapa)) return;
  const Grade& g = m.grade;
  const std::vector<float> acima = alturaSobreOChao(g);

  // Decoration tiles: drawn, never solid, in front of the back walls.
  std::vector<const astro::tiled::Layer*> camadas;
  std::vector<const std::vector<astro::tiled::Layer>*> pendentes{&m.mapa->layers};
  while (!pendentes.empty()) {
    const auto* lista = pendentes.back();
    pendentes.pop_back();
    for (const auto& l : *lista) {
      if (l.kind == astro::tiled::Layer::Kind::Group) pendentes.push_back(&l.layers);
      if (l.kind == astro::tiled::Layer::Kind::Tiles) camadas.push_back(&l);
    }
  }
  for (const astro::tiled::Layer* l : camadas) {
    if (astro::LevelLoader::isSolidLayer(*l) || ordemDaCamada(*l) <= kOrdemDaParede) continue;
    if (l->width != g.largura || l->height != g.altura || l->offsetX != 0 || l->offsetY != 0) continue;
    for (size_t i = 0; i < l->data.size(); ++i) {
      const std::uint32_t gid = l->data[i];
      const astro::tiled::Tileset* ts = gid ? m.mapa->tilesetFor(gid) : nullptr;
      if (!ts) continue;
      const int id = static_cast<int>(gid) - ts->firstGid;
      auto t = std::find_if(ts->tiles.begin(), ts->tiles.end(), [&](const auto& x) { return x.id == id; });
      if (t == ts->tiles.end()) continue;
      const auto* look = astro::tiled::findProperty(t->properties, "look");
      if (!look || !look->value.is_string() || !naoNeutro(look->value.get<std::string>())) continue;
      const int c = static_cast<int>(i % static_cast<size_t>(g.largura)),
                r = static_cast<int>(i / static_cast<size_t>(g.largura));
      const float y0 = static_cast<float>(g.altura - r - 1);
      if (auto onde = naFaixa(g, acima, {c, y0}, {c + 1, y0 + 1})) {
        const auto* frame = astro::tiled::findProperty(t->properties, "frame");
        achados.push_back({celula(c, r), "decoration",
                           fmt::format("{} tile \"{}\" on layer \"{}\" stands in the walkable band ({:.1f} u above the "
                                       "floor); put it on a back wall (ordem -20 or lower) or out of the band",
                                       comoParece(look->value.get<std::string>()),
                                       frame && frame->value.is_string() ? frame->value.get<std::string>() : "",
                                       l->name, (*onde).z)});
      }
    }
  }

  // Decoration objects: their frame's rectangle around the point.
  for (const Objeto& o : m.objetos) {
    if (o.papel != Papel::Enfeite || !o.fonte || o.fonte->className != "enfeite") continue;
    const auto* ordemP = astro::tiled::findProperty(o.fonte->properties, "ordem");
    const int ordem = ordemP && ordemP->value.is_number_integer() ? ordemP->value.get<int>() : kOrdemDoEnfeite;
    if (ordem <= kOrdemDaParede) continue;
    const auto* atlasP = astro::tiled::findProperty(o.fonte->properties, "atlas");
    const auto* frameP = astro::tiled::findProperty(o.fonte->properties, "frame");
    const std::string atlas =
        atlasP && atlasP->value.is_string() ? atlasP->value.get<std::string>() : "sprites/objetos";
    const std::string frame = frameP && frameP->value.is_string() ? frameP->value.get<std::string>() : "";
    const auto& molduras = moldurasDoAtlas(atlas);
    auto it = molduras.find(frame);
    if (it == molduras.end() || !naoNeutro(it->second.look)) continue;
    const Moldura& f = it->second;
    const glm::vec2 minimo{o.ponto.x - f.pivo.x * f.tamanho.x, o.ponto.y - (1.0f - f.pivo.y) * f.tamanho.y};
    if (auto onde = naFaixa(g, acima, minimo, minimo + f.tamanho)) {
      achados.push_back(
          {o.onde, "decoration",
           fmt::format("{} \"{}\" reaches into the walkable band at {} ({:.1f} u above the floor); put it "
                       "on a back wall (ordem -20 or lower) or out of the band",
                       comoParece(f.look), frame, celula(static_cast<int>((*onde).x), static_cast<int>((*onde).y)),
                       (*onde).z)});
    }
  }
}

}  // namespace verificacao
