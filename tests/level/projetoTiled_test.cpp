// The Tiled project's custom classes and the loader's classes stay in step: the same classes, the
// same properties with the same types and defaults, and every field default is what a freshly
// made object of the class really holds.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "platform/content/Assets.h"
#include "platform/engine/Behaviour.h"
#include "scenes/montaFase.h"
#include "support/GameFixture.h"

namespace {

// Compares two descriptions of the same classes: the JSON of the Tiled project and the tables the
// level loader has registered. The first test walks the loader's classes and looks each one up in
// the project, then walks the project's classes back against the names it has met, so an entry on
// either side alone fails. The second test builds a small map per class, and reads the made
// object's fields through a visitor to compare them with the declared defaults. Both tests call
// registraClassesDaFase before they walk the registered lists.
nlohmann::json leProjeto() {
  std::ifstream in(astro::levelPath("astronauta.tiled-project"));
  return nlohmann::json::parse(in);
}

// A type with no "useAs" list counts as used for nothing: the empty array makes the loop fall
// through to false.
bool usadaComo(const nlohmann::json& tipo, const std::string& uso) {
  for (const auto& u : tipo.value("useAs", nlohmann::json::array())) {
    if (u == uso) return true;
  }
  return false;
}

// The project's members against the declared properties, both ways.
void comparaMembros(const std::string& classe, const nlohmann::json& membros,
                    const std::vector<astro::LevelProperty>& declaradas) {
  SCOPED_TRACE("class " + classe);
  // Collects the names met in the project, so that the second loop can find declared properties
  // that the project lacks.
  std::set<std::string> vistos;
  for (const auto& m : membros) {
    const std::string nome = m.value("name", "");
    vistos.insert(nome);
    const astro::LevelProperty* d = astro::findLevelProperty(declaradas, nome);
    if (!d) {
      ADD_FAILURE() << "the project gives \"" << nome << "\", which the loader does not take";
      // The rest of the pass reads through d, which is null here; going on to the next member
      // still reports the other differences.
      continue;
    }
    EXPECT_EQ(m.value("type", ""), astro::propertyTypeName(d->type)) << nome;
    if (d->type == astro::PropertyType::Float) {
      EXPECT_NEAR(m["value"].get<double>(), d->fallback.get<double>(), 1e-6) << nome;
    } else {
      EXPECT_EQ(m["value"], d->fallback) << nome;
    }
  }
  for (const auto& d : declaradas) {
    EXPECT_TRUE(vistos.count(d.name)) << "the project lacks \"" << d.name << "\"";
  }
}

// Reads the fields of a made object, by name.
class LeCampos : public astro::FieldVisitor {
 public:
  // The visitor gets references but only copies the values out. The map is keyed by field name
  // alone, so when two behaviours of one object have a field of the same name, the one visited
  // last is kept.
  void field(std::string_view nome, int& v) override { valores[std::string(nome)] = v; }
  void field(std::string_view nome, float& v) override { valores[std::string(nome)] = v; }
  void field(std::string_view nome, bool& v) override { valores[std::string(nome)] = v; }
  void field(std::string_view nome, std::string& v) override { valores[std::string(nome)] = v; }
  std::map<std::string, nlohmann::json> valores;
};

}  // namespace

TEST(ProjetoTiled, everyLoaderClassIsAProjectClassWithTheSamePropertiesTypesAndDefaults) {
  registraClassesDaFase();
  const nlohmann::json projeto = leProjeto();
  // Holds pointers into projeto, which is const and outlives the map, so they stay valid through
  // the three loops. Property types other than "class" are left out.
  std::map<std::string, const nlohmann::json*> tipos;
  for (const auto& t : projeto.at("propertyTypes")) {
    if (t.value("type", "") == "class") tipos[t.value("name", "")] = &t;
  }
  // Filled by both the object and the layer loop before the last loop reads it; a project class is
  // known if either list has it.
  std::set<std::string> conhecidas;
  for (const astro::LevelClass* c : astro::LevelLoader::registeredClasses()) {
    conhecidas.insert(c->name);
    auto it = tipos.find(c->name);
    if (it == tipos.end()) {
      ADD_FAILURE() << "the project has no class \"" << c->name << "\"";
      continue;
    }
    EXPECT_TRUE(usadaComo(*it->second, "object")) << c->name << " is an object class";
    comparaMembros(c->name, it->second->value("members", nlohmann::json::array()), c->properties);
  }
  for (const astro::LevelLayerClass* c : astro::LevelLoader::registeredLayerClasses()) {
    conhecidas.insert(c->name);
    auto it = tipos.find(c->name);
    if (it == tipos.end()) {
      ADD_FAILURE() << "the project has no layer class \"" << c->name << "\"";
      continue;
    }
    EXPECT_TRUE(usadaComo(*it->second, "layer")) << c->name << " is a layer class";
    comparaMembros(c->name, it->second->value("members", nlohmann::json::array()), c->properties);
  }
  for (const auto& [nome, tipo] : tipos) {
    EXPECT_TRUE(conhecidas.count(nome)) << "the project's class \"" << nome << "\" is no class of the loader";
  }
}

class ClassesDoMapa : public astro::test::GameTest {};

TEST_F(ClassesDoMapa, aClassMadeWithoutPropertiesHoldsItsDeclaredFieldDefaults) {
  registraClassesDaFase();
  for (const astro::LevelClass* c : astro::LevelLoader::registeredClasses()) {
    // Properties marked own are left out here: the rest must be found as a field of some
    // behaviour. A class with none left needs no map.
    std::vector<const astro::LevelProperty*> campos;
    for (const auto& p : c->properties) {
      if (!p.own) campos.push_back(&p);
    }
    if (campos.empty()) continue;
    SCOPED_TRACE("class " + c->name);
    astro::test::TempDir pasta;
    nlohmann::json objetos = nlohmann::json::array();
    // Takes x in tiles and turns it into pixels. The fixed y is 9 * 64 = 576 in a map 10 * 64 =
    // 640 pixels high, one tile above the bottom edge.
    auto ponto = [](int id, const std::string& classe, double x) {
      return nlohmann::json{{"id", id},   {"name", "alvo"}, {"type", classe}, {"x", x * 64},   {"y", 9 * 64},
                            {"width", 0}, {"height", 0},    {"point", true},  {"rotation", 0}, {"visible", true}};
    };
    objetos.push_back(ponto(1, c->name, 10));
    // The spitter's shot period has no fallback: the map must give it.
    if (c->name == "spawnAtackMonstro") {
      objetos.back()["properties"] = {{{"name", "timeInterval"}, {"type", "float"}, {"value", 2.5}}};
    }
    // Gives each map exactly one astronaut, whether or not it is the class under test.
    if (c->name != "astronauta") objetos.push_back(ponto(2, "astronauta", 2));
    nlohmann::json mapa = {
        {"type", "map"},
        {"orientation", "orthogonal"},
        {"width", 20},
        {"height", 10},
        {"tilewidth", 64},
        {"tileheight", 64},
        {"infinite", false},
        {"tilesets", nlohmann::json::array()},
        {"layers", {{{"id", 1}, {"type", "objectgroup"}, {"name", "objetos"}, {"objects", objetos}}}}};
    const auto arquivo = pasta.path() / "classe.tmj";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(arquivo) << mapa.dump();
    std::string erro;
    // Set inside the scene callback; it stays false if the callback never runs, and the assertion
    // below then fails.
    bool ok = false;
    game.loadScene("classe", [&](astro::Scene& s) {
      astro::LevelInfo info;
      ok = astro::LevelLoader::build(s, arquivo, info, erro);
    });
    ASSERT_TRUE(ok) << erro;
    astro::GameObject* feito = game.scene().findByName("alvo");
    ASSERT_NE(feito, nullptr);
    LeCampos leitor;
    // Behaviours on child objects count as well. The test steps no frame of its own between the
    // build and this reading, so the values are compared before it lets the level run.
    for (astro::Behaviour* b : feito->getComponentsInChildren<astro::Behaviour>(true)) b->describeFields(leitor);
    for (const astro::LevelProperty* p : campos) {
      auto it = leitor.valores.find(p->name);
      if (it == leitor.valores.end()) {
        ADD_FAILURE() << "\"" << p->name << "\" is declared a field, but no behaviour of the object has it";
        continue;
      }
      if (p->type == astro::PropertyType::Float) {
        // A float field widens to double with its rounding: 0.1f reads back as about 0.1000000015,
        // which an exact comparison with 0.1 would refuse.
        EXPECT_NEAR(it->second.get<double>(), p->fallback.get<double>(), 1e-6) << p->name;
      } else {
        EXPECT_EQ(it->second, p->fallback) << p->name;
      }
    }
  }
}
