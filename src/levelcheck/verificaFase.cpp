// Reading a map for the checker: its properties, its solid grid, its objects and their classes;
// then the terrain's and the objects' rules.
#include "levelcheck/verificaFase.h"

#include <fmt/format.h>

#include "levelcheck/detail/MapaVerificado.h"
#include "platform/content/LevelLoader.h"
#include "scenes/esquemaDoMapa.h"
#include "scenes/montaFase.h"

namespace verificacao {

namespace {

// Ties a class name as written in the map to the role the rules go by, so a rule never compares
// class names itself.
struct ClasseConhecida {
  const char* nome;
  Papel papel;
};

// Every class a level may use, including those whose code may not be in this build yet: the
// checker reads their placement and properties straight from the map.
constexpr ClasseConhecida kClasses[] = {
    {"astronauta", Papel::Astronauta},
    {"estrela", Papel::Estrela},
    {"capacete", Papel::Capacete},
    {"portal", Papel::Portal},
    {"inimigo1", Papel::Andador},
    {"inimigoSegue", Papel::Voador},
    {"spawnAtackMonstro", Papel::Cuspidor},
    {"plantaComEstrelas", Papel::PlantaEstrelas},
    {"pulaPlanta", Papel::PlantaPulo},
    {"movePlataformaHorizontal", Papel::Lancadeira},
    {"sliderJointControll", Papel::Elevador},
    {"bloco", Papel::Bloco},
    {"enfeite", Papel::Enfeite},
};
// Layer classes accepted even when findLayerClass does not know them.
constexpr const char* kClassesDeCamada[] = {"salaSecreta"};

// Flattens the layer tree depth first, each group just before its own layers. The result points
// into the map's vectors, so it holds only while the map lives and its layers are not moved.
void juntaCamadas(const std::vector<astro::tiled::Layer>& camadas, std::vector<const astro::tiled::Layer*>& saida) {
  for (const auto& l : camadas) {
    saida.push_back(&l);
    if (l.kind == astro::tiled::Layer::Kind::Group) juntaCamadas(l.layers, saida);
  }
}

// Marks each cell the box overlaps, even partly; the box is in world units with y up, while row 0
// is the top row. The comparisons are strict, so a box that only touches a cell's edge leaves it
// open. In a grid 10 high, a box from (2, 3) to (4, 4) marks columns 2 and 3 of row 6.
void marcaSolido(Grade& g, glm::vec2 minimo, glm::vec2 maximo) {
  for (int r = 0; r < g.altura; ++r) {
    for (int c = 0; c < g.largura; ++c) {
      const float y0 = static_cast<float>(g.altura - r - 1);
      if (c + 1 > minimo.x && c < maximo.x && y0 + 1 > minimo.y && y0 < maximo.y) {
        g.celulas[static_cast<size_t>(r) * static_cast<size_t>(g.largura) + static_cast<size_t>(c)] = 1;
      }
    }
  }
}

}  // namespace

// The table wins; a registered class outside it counts as Enfeite, and Desconhecido is left for
// names neither side knows.
Papel papelDaClasse(const std::string& classe) {
  for (const auto& c : kClasses) {
    if (classe == c.nome) return c.papel;
  }
  return astro::LevelLoader::findClass(classe) ? Papel::Enfeite : Papel::Desconhecido;
}

bool inimigo(Papel p) {
  return p == Papel::Andador || p == Papel::Voador || p == Papel::Cuspidor;
}

// The place text of a finding about a cell; both indices count from 0, the row from the top.
std::string celula(int c, int r) {
  return fmt::format("tile ({}, {})", c, r);
}

}  // namespace verificacao

using namespace verificacao;

std::vector<Achado> verificaFase(const std::filesystem::path& arquivo, const PlanoDasFases* plano, Abertura* abertura) {
  // The path is set before anything can fail, so an unreadable map still has its entry, with no
  // cells to compare.
  if (abertura) *abertura = {arquivo, {}};
  std::vector<Achado> achados;
  std::string erro;
  registraClassesDaFase();
  auto mapa = astro::tiled::loadMap(arquivo, erro);
  astro::LevelInfo info;
  // The steps run in this order and stop at the first failure, so erro holds that step's message.
  if (!mapa || !astro::LevelLoader::readInfo(*mapa, info, erro) || !nivelValido(info, arquivo, erro)) {
    // The loader's messages already begin with the file.
    const std::string prefixo = arquivo.string() + ": ";
    // linhaDoAchado puts the path in front again, so it is cut here to appear once.
    if (erro.rfind(prefixo, 0) == 0) erro = erro.substr(prefixo.size());
    achados.push_back({"map", "map", erro});
    return achados;
  }

  // Borrows from mapa, from the plan and from its own object list, so it must not outlive this
  // call; the findings hold their own text.
  MapaVerificado m;
  m.mapa = &*mapa;
  m.grade.largura = mapa->width;
  m.grade.altura = mapa->height;
  m.grade.celulas.assign(static_cast<size_t>(mapa->width) * static_cast<size_t>(mapa->height), 0);
  std::vector<const astro::tiled::Layer*> camadas;
  juntaCamadas(mapa->layers, camadas);
  for (const astro::tiled::Layer* l : camadas) {
    const std::string onde = fmt::format("layer \"{}\"", l->name);
    if (!l->className.empty() && !astro::LevelLoader::findLayerClass(l->className) &&
        std::find(std::begin(kClassesDeCamada), std::end(kClassesDeCamada), l->className) ==
            std::end(kClassesDeCamada)) {
      achados.push_back({onde, "class", fmt::format("unknown layer class \"{}\"", l->className)});
    }
    if (l->kind != astro::tiled::Layer::Kind::Tiles || !astro::LevelLoader::isSolidLayer(*l)) continue;
    // With equal size and no offset, index i means the same cell in the layer and in the grid,
    // which the plain copy below relies on.
    if (l->width != mapa->width || l->height != mapa->height || l->offsetX != 0 || l->offsetY != 0) {
      achados.push_back({onde, "map", "a solid layer covers the whole map, unshifted"});
      continue;
    }
    for (size_t i = 0; i < l->data.size(); ++i) {
      if (l->data[i]) m.grade.celulas[i] = 1;
    }
  }

  for (const astro::tiled::Layer* l : camadas) {
    for (const auto& o : l->objects) {
      Objeto obj;
      obj.fonte = &o;
      obj.onde = fmt::format("object {}{}", o.id, o.name.empty() ? "" : fmt::format(" \"{}\"", o.name));
      obj.papel = papelDaClasse(o.className);
      // Tiled places a tile object (one with a gid) by its bottom edge and other shapes by their
      // top, with y down. For y 64 and height 32 the centre is at 48 for a tile object and 80 for
      // a rectangle.
      double cx = o.x + o.width / 2.0, cy = o.gid ? o.y - o.height / 2.0 : o.y + o.height / 2.0;
      if (o.point) cx = o.x, cy = o.y;
      obj.ponto = mapa->toWorld(cx, cy);
      if (!o.point) {
        obj.tamanho = {static_cast<float>(o.width / mapa->tileWidth), static_cast<float>(o.height / mapa->tileHeight)};
      }
      const astro::LevelClass* classe = astro::LevelLoader::findClass(o.className);
      if (obj.papel == Papel::Desconhecido) {
        // Reported, yet still added to the list below under the unknown role.
        achados.push_back({obj.onde, "class",
                           o.className.empty() ? "it has no class" : fmt::format("unknown class \"{}\"", o.className)});
      } else if (classe && !astro::checkLevelProperties(o.properties, classe->properties, o.className, "", erro)) {
        // Drops the message's first two characters; substr throws if it holds fewer.
        achados.push_back({obj.onde, "property", erro.substr(2)});
      }
      if (obj.papel == Papel::Bloco) {
        const auto* tag = astro::tiled::findProperty(o.properties, "tag");
        // A block without a tag counts as floor; one with another tag leaves the grid open. This
        // must finish before the terrain and object rules read the grid.
        if (!tag || tag->value == "chao")
          marcaSolido(m.grade, obj.ponto - obj.tamanho / 2.0f, obj.ponto + obj.tamanho / 2.0f);
      }
      m.objetos.push_back(obj);
    }
  }
  // Pointers into m.objetos are taken only now that the list is complete, since push_back may move
  // its elements. With duplicates, the first in map order is kept.
  for (const auto& o : m.objetos) {
    if (o.papel == Papel::Astronauta && !m.astronauta) m.astronauta = &o;
    if (o.papel == Papel::Portal && !m.portal) m.portal = &o;
  }
  if (!m.astronauta) achados.push_back({"map", "class", "the map has no astronaut (class \"astronauta\")"});
  // A Fase_N map is level N; another map (a test map of the rules) may say its level itself.
  int n = nivelDoNome(arquivo);
  if (n == 0 && astro::tiled::findProperty(info.properties, "nivel")) n = infoDaFase(info).nivel;
  // A level absent from the plan leaves m.plano null, and its star and helmet counts go unchecked.
  if (plano && n > 0) {
    auto it = plano->find(n);
    if (it != plano->end()) m.plano = &it->second;
  }
  // Without a plan entry the place rules apply; an entry whose alturaMin is 0 turns them off and
  // leaves the opening empty.
  m.doLugar = !m.plano || m.plano->alturaMin > 0;
  if (m.astronauta) regrasDoTerreno(m, achados);
  regrasDosObjetos(m, achados);
  regrasDosEnfeites(m, achados);
  if (m.doLugar && m.astronauta && m.portal) {
    regrasDoLugar(m, achados);
    if (abertura) abertura->celulas = celulasDaAbertura(m);
  }
  return achados;
}

// Compares each map with those before it, so a pair is judged once and the finding goes to the
// later map. A map that resembles two earlier ones gets two findings.
std::vector<std::pair<size_t, Achado>> aberturasParecidas(const std::vector<Abertura>& aberturas) {
  std::vector<std::pair<size_t, Achado>> achados;
  for (size_t i = 0; i < aberturas.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      const auto& a = aberturas[i].celulas;
      const auto& b = aberturas[j].celulas;
      // Skips maps without an opening and the same path given twice, which would match itself.
      if (a.empty() || a.size() != b.size() || aberturas[i].mapa == aberturas[j].mapa) continue;
      size_t diferentes = 0;
      for (size_t k = 0; k < a.size(); ++k) diferentes += a[k] != b[k];
      // Doubling avoids the rounding of a halved odd size. Of 240 cells, 119 different ones give a
      // finding and 120 do not.
      if (diferentes * 2 < a.size()) {
        achados.push_back({i,
                           {"map", "opening-distinct",
                            fmt::format("the first view round the start differs from {}'s in {} of its {} cells; "
                                        "openings differ in at least half",
                                        aberturas[j].mapa.string(), diferentes, a.size())}});
      }
    }
  }
  return achados;
}

std::string linhaDoAchado(const std::filesystem::path& mapa, const Achado& a) {
  // A map that cannot be read is both the place and the rule: named once.
  if (a.onde == a.regra) return fmt::format("{}: {}: {}", mapa.string(), a.onde, a.texto);
  return fmt::format("{}: {}: {}: {}", mapa.string(), a.onde, a.regra, a.texto);
}
