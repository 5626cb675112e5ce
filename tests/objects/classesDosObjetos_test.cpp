// The level objects in maps: where each stands, the size of its zone and its turn state from
// properties, and bad properties refused with the map and the object named.
#include <gtest/gtest.h>

#include <fstream>

#include "level/montaFase.h"
#include "objects/inimigo1.h"
#include "objects/inimigoSegue.h"
#include "objects/spawnAtackMonstro.h"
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

TEST_F(ClassesDosObjetos, theFlyerAndTheSpitterTakeTheirPlaceZoneAndFieldsFromProperties) {
  std::string erro;
  ASSERT_TRUE(monta({ponto(2, "inimigoSegue", 10, 4,
                           {propriedade("speed", "float", 3.0), propriedade("vida", "int", 30),
                            propriedade("isActive", "bool", true)}),
                     ponto(3, "spawnAtackMonstro", 20, 1, {propriedade("timeInterval", "float", 2.5)}),
                     ponto(4, "spawnAtackMonstro", 30, 1,
                           {propriedade("timeInterval", "int", 2), propriedade("zonaLargura", "float", 5.0),
                            propriedade("isRight", "bool", true)})},
                    erro))
      << erro;
  auto zona = [](astro::GameObject& o) {
    return o.transform().find("ativadorItem")->gameObject().getComponent<astro::BoxCollider2D>()->size();
  };
  astro::GameObject& voador = objeto("inimigoSegue");
  EXPECT_EQ(voador.transform().position2D(), glm::vec2(10.0f, 4.0f)) << "the point is its centre";
  EXPECT_EQ(zona(voador), kZonaInimigoSegue);
  auto* segue = voador.getComponent<inimigoSegue>();
  EXPECT_EQ(segue->speed, 3.0f);
  EXPECT_EQ(segue->vida, 30.0f);
  EXPECT_TRUE(segue->isActive);

  auto monstros = game.scene().findObjectsOfType<spawnAtackMonstro>();
  ASSERT_EQ(monstros.size(), 2u);
  spawnAtackMonstro* a = monstros[0]->transform().position().x < 25.0f ? monstros[0] : monstros[1];
  spawnAtackMonstro* b = a == monstros[0] ? monstros[1] : monstros[0];
  EXPECT_EQ(a->transform().position2D(), glm::vec2(20.0f, 1.0f + kAlturaMonstro)) << "sits on its point";
  EXPECT_EQ(a->timeInterval, 2.5f);
  EXPECT_EQ(a->vida, 40.0f);
  EXPECT_EQ(zona(a->gameObject()), kZonaMonstro);
  EXPECT_EQ(b->timeInterval, 2.0f);
  EXPECT_TRUE(b->isRight);
  EXPECT_EQ(zona(b->gameObject()), glm::vec2(5.0f, kZonaMonstro.y));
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
       "property \"zonaAltura\" must be a number above 0 (world units)"},
      {ponto(2, "inimigo1", 5, 1, {propriedade("isRight", "int", 1)}),
       "property \"isRight\" must be true or false (bool)"},
      {ponto(2, "capacete", 5, 3, {propriedade("vida", "float", 3.0)}),
       "property \"vida\" (float) names no field of this object"},
      {ponto(2, "portal", 5, 1, {propriedade("zonaLargura", "float", 3.0)}),
       "property \"zonaLargura\" (float) names no field of this object"},
      {ponto(2, "spawnAtackMonstro", 5, 1),
       "property \"timeInterval\" is missing: the seconds between shots (float) must be set"},
      {ponto(2, "spawnAtackMonstro", 5, 1, {propriedade("timeInterval", "string", "2")}),
       "property \"timeInterval\" must be a number of seconds (float) of at least 0.03"},
      {ponto(2, "spawnAtackMonstro", 5, 1, {propriedade("timeInterval", "float", 0.0)}),
       "property \"timeInterval\" must be a number of seconds (float) of at least 0.03"},
      {ponto(2, "spawnAtackMonstro", 5, 1,
             {propriedade("timeInterval", "float", 2.0), propriedade("vida", "bool", true)}),
       "property \"vida\" (bool) must be a number (float)"},
      {ponto(2, "inimigoSegue", 5, 3, {propriedade("speed", "string", "fast")}),
       "property \"speed\" (string) must be a number (float)"},
      {ponto(2, "inimigoSegue", 5, 3, {propriedade("isActive", "int", 1)}),
       "property \"isActive\" (int) must be true or false (bool)"},
      {ponto(2, "inimigoSegue", 5, 3, {propriedade("timeInterval", "float", 2.0)}),
       "property \"timeInterval\" (float) names no field of this object"},
  };
  for (const Caso& c : casos) {
    std::string erro;
    EXPECT_FALSE(monta({c.objeto}, erro));
    const std::string onde = arquivo.string() + ": layer \"objetos\": object 2: ";
    EXPECT_EQ(erro, onde + c.falha);
  }
}
