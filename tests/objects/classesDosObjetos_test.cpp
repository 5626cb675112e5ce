// The level objects in maps: where each stands, the size of its zone and its turn state from
// properties, the sliders' joints, the secret rooms' covers and the point lights, and bad
// properties refused with the map and the object or layer named.
#include <gtest/gtest.h>

#include <fstream>

#include "objects/inimigo1.h"
#include "objects/inimigoSegue.h"
#include "objects/movePlataformaHorizontal.h"
#include "objects/salaSecreta.h"
#include "objects/sliderJointControll.h"
#include "objects/spawnAtackMonstro.h"
#include "objects/templatesObjetos.h"
#include "platform/content/Assets.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/render/Light2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"
#include "scenes/montaFase.h"
#include "support/GameFixture.h"

namespace {

// Builds level maps as JSON, loads them through the real level loader and checks either the
// objects that result or the exact refusal. Tests describe objects by class, world position and
// typed properties; the fixture wraps them in a 40 x 10 map, writes it to a temporary file and
// builds a scene from that. Heights are flipped here, from units above the bottom to pixels below
// the top. Each build overwrites the same file and replaces the scene, so objects must be looked
// up again after it. Refusal texts start with the file's path, which is set during the build.
nlohmann::json ponto(int id, const char* classe, double x, double y,
                     nlohmann::json propriedades = nlohmann::json::array()) {
  return {
      {"id", id},    {"name", ""},    {"type", classe}, {"x", x * 64},     {"y", (10 - y) * 64},        {"width", 0},
      {"height", 0}, {"point", true}, {"rotation", 0},  {"visible", true}, {"properties", propriedades}};
}

// The type is just a label beside the value and nothing here matches the two, which lets the
// refusal tests declare a wrong type.
nlohmann::json propriedade(const char* nome, const char* tipo, nlohmann::json valor) {
  return {{"name", nome}, {"type", tipo}, {"value", valor}};
}

// Gives the tests three steps that can be used apart: mapa makes the JSON, constroi writes and
// loads it, and monta does both. Tests that need a map property or one more layer call mapa, edit
// the result and pass it to constroi.
class ClassesDosObjetos : public astro::test::GameTest {
 protected:
  // Builds a 40 x 10 map holding the astronaut and these objects; returns the loader's verdict.
  bool monta(const std::vector<nlohmann::json>& objetos, std::string& erro) { return constroi(mapa(objetos), erro); }
  // A 40 x 10 map holding the astronaut and these objects.
  static nlohmann::json mapa(const std::vector<nlohmann::json>& objetos) {
    // The astronaut takes id 1, so tests number their own objects from 2, and the refusals below
    // name object 2.
    nlohmann::json lista = nlohmann::json::array({ponto(1, "astronauta", 2, 1)});
    for (const auto& o : objetos) lista.push_back(o);
    return {{"type", "map"},
            {"orientation", "orthogonal"},
            {"width", 40},
            {"height", 10},
            {"tilewidth", 64},
            {"tileheight", 64},
            {"infinite", false},
            {"tilesets", nlohmann::json::array()},
            {"layers", {{{"id", 1}, {"type", "objectgroup"}, {"name", "objetos"}, {"objects", lista}}}}};
  }
  // Writes the map and builds it as a level scene; returns the loader's verdict.
  bool constroi(const nlohmann::json& conteudo, std::string& erro) {
    // Set before loading, because the expected messages are put together from this path after the
    // build.
    arquivo = pasta.path() / "Fase_t.tmj";
    // The temporary stream closes with this statement, so the loader reads a finished file.
    std::ofstream(arquivo) << conteudo.dump();
    bool ok = false;
    game.loadScene("Fase_t", [&](astro::Scene& s) {
      // The level's classes are registered before the build, since the loader meets them by name
      // in the map.
      registraClassesDaFase();
      astro::LevelInfo info;
      // The verdict leaves the callback through ok, which stays false unless the build succeeds;
      // the reason for a refusal is left in erro.
      ok = astro::LevelLoader::build(s, arquivo, info, erro);
    });
    return ok;
  }
  // The points in these maps have empty names, yet they are found by their class, as in
  // objeto("estrela"). A tile layer is found by its layer name. With two objects of one class this
  // lookup can't tell them apart, so those tests search by type or tag instead.
  astro::GameObject& objeto(const char* nome) {
    astro::GameObject* o = game.scene().findByName(nome);
    EXPECT_NE(o, nullptr) << nome;
    return *o;
  }
  // Owns the folder for the map file and is a member so that it lasts as long as the test.
  astro::test::TempDir pasta;
  // Empty until the first call to constroi, so expected messages must be built after it.
  std::filesystem::path arquivo;
};

}  // namespace

TEST_F(ClassesDosObjetos, objectsStandOnTheirPointAndTakeTheirZoneAndTurnFromProperties) {
  std::string erro;
  // The star's zone mixes a float width with an int height: a whole number is accepted where a
  // float is asked for. The helmet and the walker give no zone, to show the defaults of their
  // classes.
  ASSERT_TRUE(
      monta({ponto(2, "estrela", 5, 3, {propriedade("zonaLargura", "float", 3.0), propriedade("zonaAltura", "int", 2)}),
             ponto(3, "capacete", 8, 3),
             ponto(4, "inimigo1", 12, 1, {propriedade("isRight", "bool", true), propriedade("vida", "float", 30.0)}),
             ponto(5, "portal", 30, 1)},
            erro))
      << erro;
  // The activation zone is a box collider on a child object named ativadorItem, not on the object
  // itself.
  auto zona = [](astro::GameObject& o) {
    return o.transform().find("ativadorItem")->gameObject().getComponent<astro::BoxCollider2D>()->size();
  };
  EXPECT_EQ(zona(objeto("estrela")), glm::vec2(3.0f, 2.0f));
  EXPECT_EQ(zona(objeto("capacete")), kZonaCapacete);
  // The star's point is its centre, so its position is the map's own; the walker and the portal
  // below are raised by a height so that they stand on theirs.
  EXPECT_EQ(objeto("estrela").transform().position2D(), glm::vec2(5.0f, 3.0f));

  astro::GameObject& monstro = objeto("inimigo1");
  EXPECT_EQ(zona(monstro), kZonaInimigo1);
  EXPECT_EQ(monstro.transform().position2D(), glm::vec2(12.0f, 1.0f + kAlturaInimigo1)) << "feet on the point";
  auto* inimigo = monstro.getComponent<inimigo1>();
  EXPECT_TRUE(inimigo->isRight);
  // The field alone is not enough: isRight must also have turned the object half round. The angle
  // is compared with a tolerance because it is worked out from the stored rotation.
  EXPECT_NEAR(monstro.transform().eulerAngles().y, 180.0f, 0.01f) << "the turn state's own rotation";
  EXPECT_EQ(inimigo->vida, 30.0f);
  EXPECT_EQ(objeto("portal").transform().position2D(), glm::vec2(30.0f, 1.0f + kAlturaPortal));
}

TEST_F(ClassesDosObjetos, theFlyerAndTheSpitterTakeTheirPlaceZoneAndFieldsFromProperties) {
  std::string erro;
  // The two spitters differ on purpose. The first sets just the interval it must have and shows
  // the defaults; the second gives an int interval, a zone width without a height, and a turn.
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
  // Fatal, because both elements are read next.
  ASSERT_EQ(monstros.size(), 2u);
  // The search by type is not relied on for its order. The spitters stand at x = 20 and 30, so 25
  // tells them apart.
  spawnAtackMonstro* a = monstros[0]->transform().position().x < 25.0f ? monstros[0] : monstros[1];
  spawnAtackMonstro* b = a == monstros[0] ? monstros[1] : monstros[0];
  EXPECT_EQ(a->transform().position2D(), glm::vec2(20.0f, 1.0f + kAlturaMonstro)) << "sits on its point";
  EXPECT_EQ(a->timeInterval, 2.5f);
  // No vida was given for this one, so 40 is the class's own value.
  EXPECT_EQ(a->vida, 40.0f);
  EXPECT_EQ(zona(a->gameObject()), kZonaMonstro);
  EXPECT_EQ(b->timeInterval, 2.0f);
  EXPECT_TRUE(b->isRight);
  // Width and height fall back separately: the width is the map's 5, the height still the default.
  EXPECT_EQ(zona(b->gameObject()), glm::vec2(5.0f, kZonaMonstro.y));
}

// Each map holds a single bad object, and the whole message is compared, so a change in wording,
// in the order of a property list or in the place named fails here.
TEST_F(ClassesDosObjetos, badPropertiesAreRefusedNamingTheMapAndTheObject) {
  struct Caso {
    nlohmann::json objeto;
    // The message without its beginning; the path, layer and object are put before it in the loop.
    std::string falha;
  };
  // The cases cover distinct kinds of refusal: a wrong type, a number out of range, a path that
  // leaves the assets folder, a property the class does not take, and a required one left out. A
  // wrong type is quoted in brackets after the name, as in "vida" (color), while a number out of
  // range has no such bracket. timeInterval is the one property here refused for being absent.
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
      // Names of the game's art stay inside the assets folder.
      {ponto(2, "enfeite", 5, 1, {propriedade("atlas", "string", "../../etc/passwd")}),
       "property \"atlas\" (string) is \"../../etc/passwd\": it must name a file inside the assets folder (no "
       "absolute path, no \"..\")"},
      {ponto(2, "enfeite", 5, 1, {propriedade("atlas", "string", "/etc/passwd")}),
       "property \"atlas\" (string) is \"/etc/passwd\": it must name a file inside the assets folder (no absolute "
       "path, no \"..\")"},
      {ponto(2, "enfeite", 5, 1, {propriedade("frame", "string", "sprites/../../x")}),
       "property \"frame\" (string) is \"sprites/../../x\": it must name a file inside the assets folder (no "
       "absolute path, no \"..\")"},
      {ponto(2, "capacete", 5, 3, {propriedade("vida", "float", 3.0)}),
       "property \"vida\" (float) is not one of capacete's properties (zonaLargura, zonaAltura, isActive)"},
      {ponto(2, "portal", 5, 1, {propriedade("zonaLargura", "float", 3.0)}),
       "property \"zonaLargura\" (float) is not one of portal's properties (it takes none)"},
      {ponto(2, "spawnAtackMonstro", 5, 1),
       "property \"timeInterval\" is missing: the seconds between shots (float) must be set"},
      {ponto(2, "spawnAtackMonstro", 5, 1, {propriedade("timeInterval", "string", "2")}),
       "property \"timeInterval\" (string) must be a number (float)"},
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
       "property \"timeInterval\" (float) is not one of inimigoSegue's properties (zonaLargura, zonaAltura, vida, "
       "speed, "
       "isActive)"},
  };
  for (const Caso& c : casos) {
    // Declared inside the loop, so a message left by one case can't satisfy the next.
    std::string erro;
    EXPECT_FALSE(monta({c.objeto}, erro));
    // Built after monta, which sets the path.
    const std::string onde = arquivo.string() + ": layer \"objetos\": object 2: ";
    EXPECT_EQ(erro, onde + c.falha);
  }
}

// Plants, platforms and secret rooms ------------------------------------------------------------

namespace {

// A map with a secret room's covering layer: tiles in columns 10..13 of rows 6..8 (world x 10..14,
// y 1..4 of the 10-high map), with these layer properties.
class SalasNoMapa : public ClassesDosObjetos {
 protected:
  // Adds the covering layer to the plain map and loads it. The properties are taken by value, so
  // the marker added here does not change the caller's table. With comLadrilhos false the layer is
  // still there but has no tile in it.
  bool montaSala(nlohmann::json propriedades, std::string& erro, bool comLadrilhos = true) {
    std::vector<int> dados(40 * 10, 0);
    // Row 6, column 10 is index 6 * 40 + 10 = 250. The flag is part of the loop's condition, so
    // when it is false the loop ends at once and the 400 cells stay 0, which means empty.
    for (int linha = 6; linha < 9 && comLadrilhos; ++linha) {
      for (int coluna = 10; coluna < 14; ++coluna) dados[linha * 40 + coluna] = 2;
    }
    // This property is what makes an ordinary tile layer a secret room; the layer format has no
    // class for it in these maps.
    propriedades.push_back(propriedade("class", "string", "salaSecreta"));
    nlohmann::json camada = {{"id", 2},
                             {"type", "tilelayer"},
                             {"name", "sala"},
                             {"width", 40},
                             {"height", 10},
                             {"opacity", 1},
                             {"visible", true},
                             {"x", 0},
                             {"y", 0},
                             {"data", dados},
                             {"properties", propriedades}};
    nlohmann::json m = mapa({});
    // The map lies in a temporary folder, where a path relative to it would not reach the real
    // tilesets, so the source is the path levelPath gives. With firstgid 1, the cells' value 2 is
    // the tileset's second tile.
    m["tilesets"] = {{{"firstgid", 1}, {"source", astro::levelPath("tilesets/tiles_lua.tsj").string()}}};
    // Placed before the object layer that mapa made, so the loader meets the room's layer first.
    m["layers"].insert(m["layers"].begin(), camada);
    return constroi(m, erro);
  }
  // Looks the room up at each call, so it still gives the right collider after the scene has been
  // rebuilt.
  astro::BoxCollider2D& gatilho() { return *objeto("sala").getComponent<astro::BoxCollider2D>(); }
  // A collider's offset is measured from its object, so the object's position is added to get the
  // world centre that the tests compare.
  glm::vec2 centroDoGatilho() { return glm::vec2(objeto("sala").transform().position()) + gatilho().offset(); }
};

}  // namespace

TEST_F(ClassesDosObjetos, plantsAndPlatformsStandOnTheirPointsAndSlidersTakeTheirJointFromProperties) {
  std::string erro;
  // The two sliders are a pair: the first gives no properties and shows the defaults, the second
  // sets all six. Its lower limit is an int, to show that whole numbers pass there too.
  ASSERT_TRUE(monta({ponto(2, "plantaComEstrelas", 5, 1), ponto(3, "pulaPlanta", 8, 1),
                     ponto(4, "movePlataformaHorizontal", 12, 5,
                           {propriedade("velocidade", "float", 2.0), propriedade("isRight", "bool", false)}),
                     ponto(5, "sliderJointControll", 20, 5),
                     ponto(6, "sliderJointControll", 26, 5,
                           {propriedade("angulo", "float", 0.0), propriedade("limiteInferior", "int", -2),
                            propriedade("limiteSuperior", "float", 1.5), propriedade("motorLigado", "bool", false),
                            propriedade("massa", "float", 5.0), propriedade("escalaGravidade", "float", 2.0)})},
                    erro))
      << erro;
  EXPECT_EQ(objeto("plantaComEstrelas").transform().position2D(), glm::vec2(5.0f, 1.0f + kAlturaPlantaComEstrelas));
  EXPECT_EQ(objeto("plantaComEstrelas").tag, "plantaComEstrelas");
  EXPECT_EQ(objeto("pulaPlanta").transform().position2D(), glm::vec2(8.0f, 1.0f + kAlturaPulaPlanta));
  EXPECT_EQ(objeto("pulaPlanta").tag, "pulaPlanta");

  astro::GameObject& nave = objeto("movePlataformaHorizontal");
  // A platform hangs below its point, where the plants above are raised over theirs: the point
  // marks the surface to stand on, so the centre is lower by the distance to the top.
  EXPECT_EQ(nave.transform().position2D(), glm::vec2(12.0f, 5.0f - kTopoPlataforma)) << "the point is its top";
  EXPECT_EQ(nave.tag, "plataforma");
  EXPECT_EQ(nave.getComponent<movePlataformaHorizontal>()->velocidade, 2.0f);
  EXPECT_FALSE(nave.getComponent<movePlataformaHorizontal>()->isRight);

  std::vector<astro::GameObject*> sliders = game.scene().findAllWithTag("plataforma");
  // The shuttle carries the same tag as the two sliders, which makes three. The indexes below rely
  // on the tag search keeping the map's order: shuttle, lift, ledge.
  ASSERT_EQ(sliders.size(), 3u);
  astro::GameObject& elevador = *sliders[1];
  astro::GameObject& pedra = *sliders[2];
  EXPECT_EQ(elevador.transform().position2D(), glm::vec2(20.0f, 5.0f - kTopoPlataforma));
  auto* junta = elevador.getComponent<astro::SliderJoint2D>();
  // From here to the lift's sprite the values are defaults, as this slider sets nothing: an axis
  // at 90 degrees, travel from -4 to 0, motor and limits on, mass 1.5.
  EXPECT_EQ(junta->angle(), 90.0f);
  EXPECT_EQ(junta->lowerTranslation(), -4.0f);
  EXPECT_EQ(junta->upperTranslation(), 0.0f);
  EXPECT_TRUE(junta->useMotor());
  EXPECT_TRUE(junta->useLimits());
  EXPECT_EQ(elevador.getComponent<astro::Rigidbody2D>()->mass(), 1.5f);
  EXPECT_EQ(elevador.getComponent<astro::Rigidbody2D>()->gravityScale(), 1.0f);
  EXPECT_EQ(elevador.getComponent<astro::SpriteRenderer>()->sprite(),
            astro::Sprite::find("sprites/objetos", "plataforma/elevador/0"));

  // The ledge uses another top distance than the lift. Choosing the art therefore also changes
  // where the body stands, and both must follow from the same properties.
  EXPECT_EQ(pedra.transform().position2D(), glm::vec2(26.0f, 5.0f - kTopoPlataformaDesaba));
  junta = pedra.getComponent<astro::SliderJoint2D>();
  EXPECT_EQ(junta->angle(), 0.0f);
  EXPECT_EQ(junta->lowerTranslation(), -2.0f);
  EXPECT_EQ(junta->upperTranslation(), 1.5f);
  EXPECT_FALSE(junta->useMotor());
  EXPECT_EQ(pedra.getComponent<astro::Rigidbody2D>()->mass(), 5.0f);
  EXPECT_EQ(pedra.getComponent<astro::Rigidbody2D>()->gravityScale(), 2.0f);
  // The sprite is not named in the map; it follows from the load. Mass 5 gives the ledge, while
  // the default 1.5 above stays a lift.
  EXPECT_EQ(pedra.getComponent<astro::SpriteRenderer>()->sprite(),
            astro::Sprite::find("sprites/objetos", "plataforma/desaba"))
      << "heavier than the weakened motor holds: a collapsing ledge";
}

TEST_F(ClassesDosObjetos, badPlatformPropertiesAreRefusedNamingTheMapAndTheObject) {
  // The first case sets just the lower limit. It is refused because 1 is above the default upper
  // limit of 0, so the two limits are compared after the defaults are filled in. Mass must be
  // above 0, but gravity scale and speed may be 0.
  const std::pair<nlohmann::json, std::string> casos[] = {
      {ponto(2, "sliderJointControll", 5, 5, {propriedade("limiteInferior", "float", 1.0)}),
       "property \"limiteInferior\" must not be above \"limiteSuperior\""},
      {ponto(2, "sliderJointControll", 5, 5, {propriedade("massa", "float", 0.0)}),
       "property \"massa\" must be a number above 0 (world units)"},
      {ponto(2, "sliderJointControll", 5, 5, {propriedade("escalaGravidade", "float", -1.0)}),
       "property \"escalaGravidade\" must be a number of at least 0"},
      {ponto(2, "sliderJointControll", 5, 5, {propriedade("angulo", "string", "vertical")}),
       "property \"angulo\" (string) must be a number (float)"},
      {ponto(2, "sliderJointControll", 5, 5, {propriedade("motorLigado", "int", 1)}),
       "property \"motorLigado\" (int) must be true or false (bool)"},
      {ponto(2, "sliderJointControll", 5, 5, {propriedade("velocidade", "float", 3.0)}),
       "property \"velocidade\" (float) is not one of sliderJointControll's properties (angulo, limiteInferior, "
       "limiteSuperior, motorLigado, massa, escalaGravidade)"},
      {ponto(2, "movePlataformaHorizontal", 5, 5, {propriedade("velocidade", "float", -3.0)}),
       "property \"velocidade\" must be a number of at least 0"},
      {ponto(2, "pulaPlanta", 5, 1, {propriedade("zonaLargura", "float", 3.0)}),
       "property \"zonaLargura\" (float) is not one of pulaPlanta's properties (it takes none)"},
  };
  for (const auto& [o, falha] : casos) {
    std::string erro;
    EXPECT_FALSE(monta({o}, erro));
    // Compared whole, as for the other objects, so the list of a slider's six properties is held
    // in its order too.
    EXPECT_EQ(erro, arquivo.string() + ": layer \"objetos\": object 2: " + falha);
  }
}

TEST_F(SalasNoMapa, aCoveringLayerBecomesASecretRoomWhoseTriggerIsItsTilesOrItsRectangle) {
  std::string erro;
  // Without a rectangle the trigger is fitted to the tiles. They cover x 10 to 14 and y 1 to 4, so
  // the size is 4 x 3 and the centre ((10 + 14) / 2, (1 + 4) / 2) = (12, 2.5).
  ASSERT_TRUE(montaSala(nlohmann::json::array(), erro)) << erro;
  astro::GameObject& sala = objeto("sala");
  EXPECT_NE(sala.getComponent<salaSecreta>(), nullptr);
  EXPECT_EQ(sala.tag, "salaSecreta");
  EXPECT_TRUE(gatilho().isTrigger());
  EXPECT_EQ(gatilho().size(), glm::vec2(4.0f, 3.0f)) << "the covered tiles";
  EXPECT_EQ(centroDoGatilho(), glm::vec2(12.0f, 2.5f));
  EXPECT_GT(sala.getComponent<astro::TilemapRenderer>()->sortingOrder, 20) << "over the astronaut";

  // Replaces the scene, so the sala reference from the first build must not be used after this
  // call.
  ASSERT_TRUE(
      montaSala(nlohmann::json::array({propriedade("gatilhoX", "float", 9.0), propriedade("gatilhoY", "int", 1),
                                       propriedade("gatilhoLargura", "float", 6.0),
                                       propriedade("gatilhoAltura", "float", 4.0), propriedade("ordem", "int", 3)}),
                erro))
      << erro;
  EXPECT_EQ(gatilho().size(), glm::vec2(6.0f, 4.0f));
  // gatilhoX and gatilhoY are the lower-left corner in world units: (9 + 6 / 2, 1 + 4 / 2) = (12,
  // 3). The rectangle wins over the tiles, which would give a centre at y = 2.5.
  EXPECT_EQ(centroDoGatilho(), glm::vec2(12.0f, 3.0f));
  // A given ordem replaces the default, even with one that is no longer above 20.
  EXPECT_EQ(objeto("sala").getComponent<astro::TilemapRenderer>()->sortingOrder, 3);
}

TEST_F(SalasNoMapa, badCoveringLayersAreRefusedNamingTheMapAndTheLayer) {
  // The rectangle is all or nothing: gatilhoX alone is refused rather than completed from the
  // tiles. A zero width fails the minimum of 0.01. The last case, "gatilho", begins like four
  // valid names but is none of them.
  const std::pair<nlohmann::json, std::string> casos[] = {
      {nlohmann::json::array({propriedade("solido", "bool", true)}), "a secret room's covering cannot be solid"},
      {nlohmann::json::array({propriedade("gatilhoX", "float", 9.0)}),
       "a secret room's trigger takes all four of gatilhoX, gatilhoY, gatilhoLargura, gatilhoAltura"},
      {nlohmann::json::array({propriedade("gatilhoX", "float", 9.0), propriedade("gatilhoY", "float", 1.0),
                              propriedade("gatilhoLargura", "float", 0.0), propriedade("gatilhoAltura", "float", 4.0)}),
       "property \"gatilhoLargura\" must be a number of at least 0.01"},
      {nlohmann::json::array({propriedade("gatilho", "float", 9.0)}),
       "property \"gatilho\" (float) is not one of salaSecreta's properties"},
  };
  for (const auto& [propriedades, falha] : casos) {
    std::string erro;
    EXPECT_FALSE(montaSala(propriedades, erro));
    // Searched for rather than compared whole, because the expected text for an unknown property
    // stops before the end of the sentence.
    EXPECT_NE(erro.find(arquivo.string() + ": layer \"sala\": " + falha), std::string::npos) << erro;
  }
  std::string erro;
  // A trigger fitted to the tiles needs at least one, so a layer with none and no rectangle is
  // refused.
  EXPECT_FALSE(montaSala(nlohmann::json::array(), erro, false));
  EXPECT_EQ(erro, arquivo.string() + ": layer \"sala\": a secret room's covering layer has no tiles");
}

TEST_F(ClassesDosObjetos, aLightIsAPointLightOfItsColourReachAndStrength) {
  std::string erro;
  // The second light sets just a colour, to show the default reach and strength. Its colour has an
  // alpha of 80, to show what becomes of it.
  ASSERT_TRUE(monta({ponto(2, "luz", 6, 3,
                           {propriedade("cor", "color", "#ff3f8fe0"), propriedade("raio", "int", 5),
                            propriedade("intensidade", "float", 1.5)}),
                     ponto(3, "luz", 9, 2, {propriedade("cor", "color", "#80ff0000")})},
                    erro))
      << erro;
  std::vector<astro::Light2D*> luzes = game.scene().findObjectsOfType<astro::Light2D>();
  ASSERT_EQ(luzes.size(), 2u);
  // Sorted by x so that index 0 is the light at x = 6 and index 1 the one at x = 9, whatever order
  // the search gives.
  std::sort(luzes.begin(), luzes.end(),
            [](auto* a, auto* b) { return a->transform().position().x < b->transform().position().x; });
  const astro::Light2D& azul = *luzes[0];
  EXPECT_EQ(azul.type, astro::Light2D::Type::Point);
  EXPECT_EQ(azul.transform().position2D(), glm::vec2(6.0f, 3.0f));
  // The colour text is read as #AARRGGBB: in #ff3f8fe0 the first pair is alpha, then red 3f, green
  // 8f and blue e0. Reading it as RGB first would give ff, 3f, 8f.
  EXPECT_EQ(azul.color, astro::Color::bytes(0x3f, 0x8f, 0xe0));
  EXPECT_EQ(azul.radius, 5.0f);
  EXPECT_EQ(azul.intensity, 1.5f);
  EXPECT_EQ(luzes[1]->color, astro::Color::bytes(255, 0, 0)) << "Tiled's alpha does not dim a light";
  EXPECT_EQ(luzes[1]->radius, 3.0f);
  EXPECT_EQ(luzes[1]->intensity, 1.0f);

  // The three colour cases fail for different reasons: a well-formed colour declared as a string,
  // five digits instead of a full set, and digits that are not hexadecimal. A reach of 0 is
  // refused, while the strength's range begins at 0, so an unlit light is allowed.
  const std::pair<nlohmann::json, std::string> ruins[] = {
      {propriedade("cor", "string", "#ffffffff"), "property \"cor\" (string) must be a colour (color, #AARRGGBB)"},
      {propriedade("cor", "color", "#fffff"), "property \"cor\" (color) must be a colour (color, #AARRGGBB)"},
      {propriedade("cor", "color", "#gg000000"), "property \"cor\" (color) must be a colour (color, #AARRGGBB)"},
      {propriedade("raio", "float", 0.0), "property \"raio\" must be a number of units above 0 and at most 64"},
      {propriedade("intensidade", "float", -1.0), "property \"intensidade\" must be a number from 0 to 4"},
  };
  for (const auto& [p, falha] : ruins) {
    // The single property is wrapped in an explicit array, since a map's properties are a list
    // even when there is one.
    EXPECT_FALSE(monta({ponto(2, "luz", 6, 3, nlohmann::json::array({p}))}, erro));
    EXPECT_NE(erro.find(falha), std::string::npos) << erro;
    EXPECT_NE(erro.find(arquivo.string()), std::string::npos) << erro;
  }
}

TEST_F(ClassesDosObjetos, onTheMothershipACollapsingLedgeIsADeckPlate) {
  // Two worlds share the "nave" prefix and one does not, so the last shows that the plain ledge is
  // still used elsewhere.
  for (const char* mundo : {"nave_hangar", "nave_nucleo", "lava_forja"}) {
    SCOPED_TRACE(mundo);
    // Mass 5 alone makes the first slider a ledge; its motor and gravity keep their defaults. The
    // second slider is the lift for comparison.
    auto m = mapa({ponto(2, "sliderJointControll", 20, 5, {propriedade("massa", "float", 5.0)}),
                   ponto(3, "sliderJointControll", 26, 5)});
    // The world is a property of the map, not of an object, so it is added to the JSON before the
    // build.
    m["properties"] = {propriedade("mundo", "string", mundo)};
    std::string erro;
    ASSERT_TRUE(constroi(m, erro)) << erro;
    std::vector<astro::GameObject*> sliders = game.scene().findAllWithTag("plataforma");
    ASSERT_EQ(sliders.size(), 2u);
    // The same prefix test as the case names need: "nave_hangar" and "nave_nucleo" match,
    // "lava_forja" does not.
    const bool nave = std::string(mundo).rfind("nave", 0) == 0;
    const std::string pedra = nave ? "plataforma/desaba_nave" : "plataforma/desaba";
    EXPECT_EQ(sliders[0]->getComponent<astro::SpriteRenderer>()->sprite(),
              astro::Sprite::find("sprites/objetos", pedra));
    // The cracked sprite must come from the same set as the whole one. On the mothership the name
    // is "plataforma/desaba_naveRachada", elsewhere "plataforma/desabaRachada".
    EXPECT_EQ(sliders[0]->getComponent<sliderJointControll>()->aposToque,
              astro::Sprite::find("sprites/objetos", pedra + "Rachada"));
    EXPECT_EQ(sliders[1]->getComponent<astro::SpriteRenderer>()->sprite(),
              astro::Sprite::find("sprites/objetos", "plataforma/elevador/0"))
        << "a lift stays a lift";
  }
}
