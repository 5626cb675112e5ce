// The level objects in maps: where each stands, the size of its zone and its turn state from
// properties, and bad properties refused with the map and the object named.
#include <gtest/gtest.h>

#include <fstream>

#include "scenes/montaFase.h"
#include "objects/inimigo1.h"
#include "objects/templatesObjetos.h"
#include "platform/physics/Colliders.h"
#include "support/GameFixture.h"

namespace {

nlohmann::json ponto(int id, const char* classe, double x, double y,
                     nlohmann::json propriedades = nlohmann::json::array()) {
  return {
      {"id", id},    {"name", ""},    {"type", classe}, {"x", x * 64},     {"y", (10 - y) * 64},        {"width", 0},
      {"height", 0}, {"point", true}, {"rotation", 0},  {"visible", true}, {"properties", propriedades}};
}

nlohmann::json propriedade(const char* nome, const char* tipo, nlohmann::json valor) {
  return {{"name", nome}, {"type", tipo}, {"value", valor}};
}

class ClassesDosObjetos : public astro::test::GameTest {
 protected:
  // Builds a 40 x 10 map holding the astronaut and these objects; returns the loader's verdict.
  bool monta(const std::vector<nlohmann::json>& objetos, std::string& erro) {
    nlohmann::json lista = nlohmann::json::array({ponto(1, "astronauta", 2, 1)});
    for (const auto& o : objetos) lista.push_back(o);
    nlohmann::json mapa = {{"type", "map"},
                           {"orientation", "orthogonal"},
                           {"width", 40},
                           {"height", 10},
                           {"tilewidth", 64},
                           {"tileheight", 64},
                           {"infinite", false},
                           {"tilesets", nlohmann::json::array()},
                           {"layers", {{{"id", 1}, {"type", "objectgroup"}, {"name", "objetos"}, {"objects", lista}}}}};
    arquivo = pasta.path() / "Fase_t.tmj";
    std::ofstream(arquivo) << mapa.dump();
    bool ok = false;
    game.loadScene("Fase_t", [&](astro::Scene& s) {
      registraClassesDaFase();
      astro::LevelInfo info;
      ok = astro::LevelLoader::build(s, arquivo, info, erro);
    });
    return ok;
  }
  astro::GameObject& objeto(const char* nome) {
    astro::GameObject* o = game.scene().findByName(nome);
    EXPECT_NE(o, nullptr) << nome;
    return *o;
  }
  astro::test::TempDir pasta;
  std::filesystem::path arquivo;
};

}  // namespace

TEST_F(ClassesDosObjetos, objectsStandOnTheirPointAndTakeTheirZoneAndTurnFromProperties) {
  std::string erro;
  ASSERT_TRUE(
      monta({ponto(2, "estrela", 5, 3, {propriedade("zonaLargura", "float", 3.0), propriedade("zonaAltura", "int", 2)}),
             ponto(3, "capacete", 8, 3),
             ponto(4, "inimigo1", 12, 1, {propriedade("isRight", "bool", true), propriedade("vida", "float", 30.0)}),
             ponto(5, "portal", 30, 1)},
            erro))
      << erro;
  auto zona = [](astro::GameObject& o) {
    return o.transform().find("ativadorItem")->gameObject().getComponent<astro::BoxCollider2D>()->size();
  };
  EXPECT_EQ(zona(objeto("estrela")), glm::vec2(3.0f, 2.0f));
  EXPECT_EQ(zona(objeto("capacete")), kZonaCapacete);
  EXPECT_EQ(objeto("estrela").transform().position2D(), glm::vec2(5.0f, 3.0f));

  astro::GameObject& monstro = objeto("inimigo1");
  EXPECT_EQ(zona(monstro), kZonaInimigo1);
  EXPECT_EQ(monstro.transform().position2D(), glm::vec2(12.0f, 1.0f + kAlturaInimigo1)) << "feet on the point";
  auto* inimigo = monstro.getComponent<inimigo1>();
  EXPECT_TRUE(inimigo->isRight);
  EXPECT_NEAR(monstro.transform().eulerAngles().y, 180.0f, 0.01f) << "the turn state's own rotation";
  EXPECT_EQ(inimigo->vida, 30.0f);
  EXPECT_EQ(objeto("portal").transform().position2D(), glm::vec2(30.0f, 1.0f + kAlturaPortal));
}

TEST_F(ClassesDosObjetos, badPropertiesAreRefusedNamingTheMapAndTheObject) {
  struct Caso {
    nlohmann::json objeto;
    std::string falha;
  };
  const Caso casos[] = {
      {ponto(2, "estrela", 5, 3, {propriedade("zonaLargura", "float", 0.0)}),
       "property \"zonaLargura\" must be a number above 0 (world units)"},
      {ponto(2, "inimigo1", 5, 1, {propriedade("zonaAltura", "string", "alta")}),
       "property \"zonaAltura\" (string) must be a number (float)"},
      {ponto(2, "inimigo1", 5, 1, {propriedade("isRight", "int", 1)}),
       "property \"isRight\" (int) must be true or false (bool)"},
      {ponto(2, "inimigo1", 5, 1, {propriedade("vida", "color", "#ff0000ff")}),
       "property \"vida\" (color) must be a number (float)"},
      {ponto(2, "enfeite", 5, 1, {propriedade("ordem", "float", 2.5)}),
       "property \"ordem\" (float) must be a whole number (int)"},
      {ponto(2, "bloco", 5, 1, {propriedade("tag", "bool", true)}), "property \"tag\" (bool) must be text (string)"},
      {ponto(2, "capacete", 5, 3, {propriedade("vida", "float", 3.0)}),
       "property \"vida\" (float) is not one of capacete's properties (zonaLargura, zonaAltura, isActive)"},
      {ponto(2, "portal", 5, 1, {propriedade("zonaLargura", "float", 3.0)}),
       "property \"zonaLargura\" (float) is not one of portal's properties (it takes none)"},
  };
  for (const Caso& c : casos) {
    std::string erro;
    EXPECT_FALSE(monta({c.objeto}, erro));
    const std::string onde = arquivo.string() + ": layer \"objetos\": object 2: ";
    EXPECT_EQ(erro, onde + c.falha);
  }
}
