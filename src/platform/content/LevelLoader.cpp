// Map objects to scene objects: classes, placement, fields from properties, drawn and solid layers.
#include "platform/content/LevelLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <map>
#include <optional>

#include "platform/content/OutsideFile.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Layers.h"
#include "platform/engine/StopRequest.h"
#include "platform/physics/TileGround.h"
#include "platform/render/Atlas.h"
#include "platform/render/Tilemap.h"
#include "platform/render/TilemapRenderer.h"

namespace astro {

namespace {

// Turns a parsed Tiled map into scene objects, using classes, layer classes and a schema that the
// game registers beforehand in the static tables here. Building checks the map's properties, then
// the class, properties and count of its objects, before it makes anything. Tile layers come next,
// each with its picture and solid ground, and the placed objects last. A failure on the way
// destroys what was recorded so far and returns false with a message. Registration has to come
// before building, since a map is judged by what the tables hold then.
std::map<std::string, LevelClass>& classes() {
  static std::map<std::string, LevelClass> c;
  return c;
}
// Map nodes stay where they are as others are added, so pointers given out by findLayerClass
// outlast later registrations.
std::map<std::string, LevelLayerClass>& layerClasses() {
  static std::map<std::string, LevelLayerClass> c;
  return c;
}

LevelSchema& currentSchema() {
  static LevelSchema s;
  return s;
}

// The layer properties the schema names, in the order errors list them; their defaults depend on
// the layer (see buildTileLayer).
std::vector<LevelProperty> layerProperties() {
  // An empty name in the schema switches that property off: it is not declared, so a layer that
  // carries it is refused as unknown.
  const LevelSchema& s = currentSchema();
  std::vector<LevelProperty> declared;
  if (!s.solidProperty.empty()) declared.push_back(ownProperty(s.solidProperty, false));
  if (!s.orderProperty.empty()) declared.push_back(ownProperty(s.orderProperty, 0));
  if (!s.tagProperty.empty()) declared.push_back(ownProperty(s.tagProperty, ""));
  if (!s.layerProperty.empty()) declared.push_back(ownProperty(s.layerProperty, "Default"));
  declared.push_back(ownProperty("class", ""));
  return declared;
}

std::string describe(const tiled::Property& p) {
  return fmt::format("property \"{}\" ({})", p.name, p.type);
}

// Both the type written in the map and the JSON value itself have to match, because the value is
// later read by its JSON kind.
bool fits(const tiled::Property& p, PropertyType type) {
  switch (type) {
    case PropertyType::Int:
      return p.type == "int" && p.value.is_number_integer();
    case PropertyType::Float:
      // A whole number is accepted where a float is wanted, so a map may say 3 for 3.0; the
      // reverse is refused above.
      return (p.type == "float" || p.type == "int") && p.value.is_number() && !p.value.is_boolean();
    case PropertyType::Bool:
      return p.type == "bool" && p.value.is_boolean();
    case PropertyType::String:
      return p.type == "string" && p.value.is_string();
    case PropertyType::Color: {
      Color c;
      // The parsed colour is thrown away; the call only tests that the text is well formed.
      return p.type == "color" && p.value.is_string() && parseTiledColor(p.value.get<std::string>(), c);
    }
  }
  return false;
}

const char* expected(PropertyType type) {
  switch (type) {
    case PropertyType::Int:
      return "a whole number (int)";
    case PropertyType::Float:
      return "a number (float)";
    case PropertyType::Bool:
      return "true or false (bool)";
    case PropertyType::String:
      return "text (string)";
    case PropertyType::Color:
      return "a colour (color, #AARRGGBB)";
  }
  return "";
}

// The last argument sets own: applyProperties passes over such a property and leaves it to the
// class's build to read. The others must name a field that one of the object's behaviours lists.
LevelProperty declare(std::string name, PropertyType type, nlohmann::json fallback, bool own) {
  return LevelProperty{std::move(name), type, std::move(fallback), own};
}

// The map's value of a declared property, or its fallback.
const nlohmann::json& valueOf(const std::vector<tiled::Property>& properties,
                              const std::vector<LevelProperty>& declared, std::string_view name) {
  // The map's own value wins over the declared fallback.
  for (const auto& p : properties) {
    if (p.name == name) return p.value;
  }
  const LevelProperty* d = findLevelProperty(declared, name);
  // In a build with assertions off, an undeclared name goes on to the null value below, which the
  // property readers turn into 0, false or empty text.
  assert(d && "a class reads a property it does not declare");
  // Static because the function returns a reference. The other results point into the caller's
  // vectors and last as long as those do.
  static const nlohmann::json kNone;
  return d ? d->fallback : kNone;
}

// Sets one named field on every behaviour that lists it.
class FieldSetter : public FieldVisitor {
 public:
  // Keeps a reference, so the property has to outlive the setter; applyProperties makes a new
  // setter for each property.
  explicit FieldSetter(const tiled::Property& p) : property_(p) {}
  // describeFields offers the behaviour's fields by name, and the type of the field picks the
  // overload. Names that do not match are passed over, so one setter can visit a whole behaviour
  // and change a single field.
  void field(std::string_view name, int& value) override {
    if (name != property_.name) return;
    found = true;
    // A JSON 2.0 is not an integer here and is refused, not cut down to 2.
    if (property_.value.is_number_integer()) {
      value = property_.value.get<int>();
    } else {
      wrongType = "a whole number (int)";
    }
  }
  void field(std::string_view name, float& value) override {
    if (name != property_.name) return;
    found = true;
    if (property_.value.is_number() && property_.type != "bool") {
      value = property_.value.get<float>();
    } else {
      wrongType = "a number (float)";
    }
  }
  void field(std::string_view name, bool& value) override {
    if (name != property_.name) return;
    found = true;
    if (property_.value.is_boolean()) {
      value = property_.value.get<bool>();
    } else {
      wrongType = "true or false (bool)";
    }
  }
  void field(std::string_view name, std::string& value) override {
    if (name != property_.name) return;
    found = true;
    if (property_.value.is_string()) {
      value = property_.value.get<std::string>();
    } else {
      wrongType = "text (string)";
    }
  }
  // Stays false when no visited behaviour lists the name, which applyProperties reports as an
  // error.
  bool found = false;
  // Filled when the field exists but holds another type than the map's value, which happens when a
  // class declares a property with a type its behaviour does not share.
  std::string wrongType;

 private:
  const tiled::Property& property_;
};

// Goes into groups where they stand, so both lists keep the map's order, and layers of other kinds
// are left out. The pointers lead into the map, which has to outlive the lists.
void collectTileLayers(const std::vector<tiled::Layer>& layers, std::vector<const tiled::Layer*>& tiles,
                       std::vector<const tiled::Layer*>& objects) {
  for (const auto& l : layers) {
    if (l.kind == tiled::Layer::Kind::Tiles) tiles.push_back(&l);
    if (l.kind == tiled::Layer::Kind::Objects) objects.push_back(&l);
    if (l.kind == tiled::Layer::Kind::Group) collectTileLayers(l.layers, tiles, objects);
  }
}

// The atlas a tileset's tiles are drawn from, and each tile's frame in it.
struct TileSource {
  std::shared_ptr<const Atlas> atlas;
  std::vector<int> frameOf;  // by local tile id; -1 when the tile has no frame
};

// Finds pictures in one of two ways: by the "frame" property of the tiles, looked up in a named
// atlas, or by cutting the tileset's image into a grid. On failure it sets error and returns
// nothing.
std::optional<TileSource> tileSource(const tiled::Tileset& ts, const std::string& where, std::string& error) {
  TileSource source;
  std::string atlasName = "sprites/" + ts.name;
  // The tileset's "atlas" property replaces the default name: a tileset called "cave" otherwise
  // looks for "sprites/cave".
  if (const auto* p = tiled::findProperty(ts.properties, "atlas"); p && p->value.is_string()) {
    atlasName = p->value.get<std::string>();
  }
  // A single tile with a "frame" property switches the whole tileset to named frames. Tiles
  // without one then keep -1, which is a fault only when a layer uses them.
  bool framesNamed = std::any_of(ts.tiles.begin(), ts.tiles.end(), [](const tiled::Tile& t) {
    return tiled::findProperty(t.properties, "frame") != nullptr;
  });
  // A negative count is taken as 0, since converting it to size_t would ask for an enormous
  // vector.
  source.frameOf.assign(static_cast<size_t>(std::max(ts.tileCount, 0)), -1);
  if (framesNamed) {
    source.atlas = Atlas::load(atlasName);
    if (!source.atlas) {
      error = fmt::format("{}: tileset \"{}\": its atlas \"{}\" cannot be read", where, ts.name, atlasName);
      return std::nullopt;
    }
    for (const auto& t : ts.tiles) {
      const auto* p = tiled::findProperty(t.properties, "frame");
      // The range test on the id protects the write into frameOf below.
      if (!p || !p->value.is_string() || t.id < 0 || t.id >= ts.tileCount) continue;
      int frame = source.atlas->findFrame(p->value.get<std::string>());
      if (frame < 0) {
        error = fmt::format("{}: tileset \"{}\": tile {} names the frame \"{}\", which atlas \"{}\" lacks", where,
                            ts.name, t.id, p->value.get<std::string>(), atlasName);
        return std::nullopt;
      }
      source.frameOf[static_cast<size_t>(t.id)] = frame;
    }
  } else {
    if (ts.image.empty() || ts.columns <= 0) {
      error = fmt::format("{}: tileset \"{}\" has neither an image nor frames for its tiles", where, ts.name);
      return std::nullopt;
    }
    // Rounds up so a part-filled last row counts: 10 tiles in 4 columns give (10 + 3) / 4 = 3
    // rows.
    int rows = (ts.tileCount + ts.columns - 1) / ts.columns;
    source.atlas = Atlas::grid(ts.name, ts.image, ts.tileWidth, ts.tileHeight, ts.columns, rows);
    // In a grid atlas the frame number is the local tile id itself.
    for (int i = 0; i < ts.tileCount; ++i) source.frameOf[static_cast<size_t>(i)] = i;
  }
  return source;
}

// The solid outlines and their edges of the layers built so far, against the map's caps.
struct GroundCount {
  // Both totals run over all the solid layers of one build, so many small layers meet the same
  // caps as one large layer.
  std::size_t outlines = 0;
  std::size_t edges = 0;
};

// Makes one object for the layer, gives it a tilemap if it has tiles and a ground if it is solid,
// and last runs the layer class's build. It may fail halfway; what it recorded in made is then
// destroyed by the caller.
bool buildTileLayer(Scene& scene, const tiled::Map& map, const tiled::Layer& layer, std::map<int, TileSource>& sources,
                    GroundCount& ground, std::vector<GameObject*>& made, std::string& error) {
  std::string where = fmt::format("{}: layer \"{}\"", map.file.string(), layer.name);
  const LevelSchema& schema = currentSchema();
  std::vector<LevelProperty> declared = layerProperties();
  // Looked up once and used again at the end. An unknown class adds no properties here and is
  // refused there.
  auto cls = layerClasses().find(layer.className);
  if (cls != layerClasses().end()) {
    declared.insert(declared.end(), cls->second.properties.begin(), cls->second.properties.end());
  }
  if (!checkLevelProperties(layer.properties, declared, layer.className.empty() ? "layer" : layer.className, where,
                            error)) {
    return false;
  }
  const tiled::Tileset* tileset = nullptr;
  for (std::uint32_t gid : layer.data) {
    // A gid of 0 is an empty cell. A layer of nothing else leaves tileset null and gets no tilemap
    // or renderer.
    if (!gid) continue;
    const tiled::Tileset* ts = map.tilesetFor(gid);
    if (tileset && ts != tileset) {
      error = where + ": uses tiles of two tilesets; a layer draws from one";
      return false;
    }
    tileset = ts;
  }
  // Gives the fallback when the schema has no name for the property or the layer does not set it.
  auto intProp = [&](const std::string& n, int fallback) {
    const auto* p = n.empty() ? nullptr : tiled::findProperty(layer.properties, n);
    return p && p->value.is_number_integer() ? p->value.get<int>() : fallback;
  };
  auto textProp = [&](const std::string& n, const std::string& fallback) {
    const auto* p = n.empty() ? nullptr : tiled::findProperty(layer.properties, n);
    return p && p->value.is_string() ? p->value.get<std::string>() : fallback;
  };

  GameObject& o = scene.createObject(layer.name);
  // Recorded before anything else can fail, so a later error still removes the object.
  made.push_back(&o);
  glm::vec2 topLeft = map.toWorld(layer.offsetX, layer.offsetY);
  o.transform().setPosition({topLeft, 0.0f});
  bool solid = LevelLoader::isSolidLayer(layer);
  // The layer's own tag property comes first, then the schema's ground tag if the layer is solid,
  // then "Untagged".
  o.tag = textProp(schema.tagProperty, solid && !schema.groundTag.empty() ? schema.groundTag : "Untagged");
  std::string camada = textProp(schema.layerProperty, "Default");
  o.layer = layers::fromName(camada);
  if (o.layer < 0) {
    error = fmt::format("{}: no room for another layer \"{}\"", where, camada);
    return false;
  }

  if (tileset) {
    // A tileset's first gid is its own within a map, so it serves as the key; later layers with
    // the same tileset share the atlas and do not load it again.
    auto it = sources.find(tileset->firstGid);
    if (it == sources.end()) {
      auto source = tileSource(*tileset, map.file.string(), error);
      if (!source) return false;
      it = sources.emplace(tileset->firstGid, std::move(*source)).first;
    }
    auto& tilemap = o.addComponent<Tilemap>(layer.width, layer.height, it->second.atlas);
    tilemap.cellSize = 1.0f;
    Color c = tilemap.color();
    // The layer's opacity goes into the alpha alone; the tilemap's other colour channels stay as
    // they are.
    c.a = static_cast<float>(layer.opacity);
    tilemap.setColor(c);
    for (int row = 0; row < layer.height; ++row) {
      for (int x = 0; x < layer.width; ++x) {
        // Cells are stored row by row: in a layer 10 wide, column 3 of row 2 is cell 2 * 10 + 3 =
        // 23.
        size_t i = static_cast<size_t>(row) * static_cast<size_t>(layer.width) + static_cast<size_t>(x);
        std::uint32_t gid = layer.data[i];
        if (!gid) continue;
        // Gids are numbered across the whole map: with a first gid of 33, gid 37 is local tile 4.
        int local = static_cast<int>(gid) - tileset->firstGid;
        int frame = it->second.frameOf[static_cast<size_t>(local)];
        if (frame < 0) {
          error = fmt::format("{}: tile {} at column {}, row {} has no picture", where, local, x, row);
          return false;
        }
        tilemap.setTile(x, row, frame, (layer.flips[i] & 1) != 0, (layer.flips[i] & 2) != 0);
      }
    }
    auto& drawn = o.addComponent<TilemapRenderer>();
    // Without an order of its own a solid layer gets 0 and any other -10.
    drawn.sortingOrder = intProp(schema.orderProperty, solid ? 0 : -10);
    // Hiding a layer in the map only disables its renderer; a hidden solid layer still gets its
    // ground below.
    drawn.setEnabled(layer.visible);
  }

  if (solid) {
    TileGrid grid;
    grid.width = layer.width;
    grid.height = layer.height;
    grid.origin = topLeft;
    grid.cells.reserve(layer.data.size());
    // Any tile makes its cell solid, whatever its picture; only empty cells are open.
    for (std::uint32_t gid : layer.data) grid.cells.push_back(gid ? 1 : 0);
    TileGroundOptions options;
    // A layer "Rocks" with the ground tag "Ground" names its ground "Rocks_Ground"; without a tag
    // the ending is "_ground".
    options.name = layer.name + "_" + (schema.groundTag.empty() ? std::string("ground") : schema.groundTag);
    options.tag = o.tag;
    options.layer = o.layer;
    options.parent = &o;
    // The ground's object sits at the layer's corner, in the layer's space.
    grid.origin = {0.0f, 0.0f};
    // Each outline and edge is a body part to build, step and take down: scattered solid tiles
    // make one outline each.
    for (const auto& outline : tileOutlines(grid)) {
      ++ground.outlines;
      ground.edges += outline.size();
    }
    // Tested before createTileGround, so a layer that breaks a cap is refused before its ground is
    // made.
    if (ground.outlines > kMaxSolidOutlines || ground.edges > kMaxSolidEdges) {
      error = fmt::format(
          "{}: the solid layers come to {} outlines of {} edges so far, more than the {} outlines or {} edges a map "
          "may have (every solid tile or block that touches no other makes an outline of its own)",
          where, ground.outlines, ground.edges, kMaxSolidOutlines, kMaxSolidEdges);
      return false;
    }
    made.push_back(&createTileGround(scene, grid, options));
  }

  if (!layer.className.empty()) {
    if (cls == layerClasses().end()) {
      error = fmt::format("{}: unknown layer class \"{}\"", where, layer.className);
      return false;
    }
    // Holds references to locals and to the map, so a build function must not keep it. The tilemap
    // and the ground exist by now, and the class can work on them.
    LevelLayer context{scene, map, layer, o, where, &cls->second};
    if (!cls->second.build(context, error)) return false;
  }
  return true;
}

}  // namespace

// These are the type names as the map writes them, the same ones that fits compares with.
const char* propertyTypeName(PropertyType type) {
  switch (type) {
    case PropertyType::Int:
      return "int";
    case PropertyType::Float:
      return "float";
    case PropertyType::Bool:
      return "bool";
    case PropertyType::String:
      return "string";
    case PropertyType::Color:
      return "color";
  }
  return "";
}

LevelProperty fieldProperty(std::string name, int fallback) {
  return declare(std::move(name), PropertyType::Int, fallback, false);
}
LevelProperty fieldProperty(std::string name, float fallback) {
  return declare(std::move(name), PropertyType::Float, fallback, false);
}
LevelProperty fieldProperty(std::string name, bool fallback) {
  return declare(std::move(name), PropertyType::Bool, fallback, false);
}
// This overload is needed: without it a string literal would convert from pointer to bool and pick
// the one above.
LevelProperty fieldProperty(std::string name, const char* fallback) {
  return declare(std::move(name), PropertyType::String, fallback, false);
}
LevelProperty ownProperty(std::string name, int fallback) {
  return declare(std::move(name), PropertyType::Int, fallback, true);
}
LevelProperty ownProperty(std::string name, float fallback) {
  return declare(std::move(name), PropertyType::Float, fallback, true);
}
LevelProperty ownProperty(std::string name, bool fallback) {
  return declare(std::move(name), PropertyType::Bool, fallback, true);
}
LevelProperty ownProperty(std::string name, const char* fallback) {
  return declare(std::move(name), PropertyType::String, fallback, true);
}

// The asset mark makes checkLevelProperties also pass the value through isAssetName.
LevelProperty assetProperty(std::string name, const char* fallback) {
  LevelProperty p = declare(std::move(name), PropertyType::String, fallback, true);
  p.asset = true;
  return p;
}

// Accepts "sprites/hero" and refuses "/sprites/hero" and "sprites/../../hero". Only a whole part
// equal to ".." counts, so "a..b" passes, and so does an empty name. A backslash is refused
// because some systems treat it as a separator and others as a plain character.
bool isAssetName(std::string_view name) {
  const std::filesystem::path path(name);
  if (path.has_root_path() || name.find('\\') != std::string_view::npos) return false;
  return std::none_of(path.begin(), path.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

LevelProperty ownColorProperty(std::string name, const char* fallback) {
  return declare(std::move(name), PropertyType::Color, fallback, true);
}

// Reads "#RRGGBB" or "#AARRGGBB", with digits in either case. "#80FF0000" gives alpha 128 and red
// 255, while "#FF8000" keeps the alpha of 255 set below. On failure color is left untouched.
bool parseTiledColor(const std::string& text, Color& color) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  unsigned bytes[4] = {255, 0, 0, 0};  // a, r, g, b
  // Six digits skip the alpha slot and start at red, so the subtraction below puts red at
  // character 1, green at 3 and blue at 5.
  const size_t first = text.size() == 9 ? 0 : 1;
  for (size_t i = first; i < 4; ++i) {
    const size_t at = 1 + (i - first) * 2;
    unsigned v = 0;
    for (size_t k = at; k < at + 2; ++k) {
      const char ch = text[k];
      const int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                        : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                        : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                 : -1;
      if (digit < 0) return false;
      // "80" goes 0, 8, then 8 * 16 + 0 = 128.
      v = v * 16 + static_cast<unsigned>(digit);
    }
    bytes[i] = v;
  }
  color = Color::bytes(static_cast<int>(bytes[1]), static_cast<int>(bytes[2]), static_cast<int>(bytes[3]),
                       static_cast<int>(bytes[0]));
  return true;
}

// The first match wins. The pointer leads into declared and holds until that vector changes or
// goes away.
const LevelProperty* findLevelProperty(const std::vector<LevelProperty>& declared, std::string_view name) {
  for (const auto& d : declared) {
    if (d.name == name) return &d;
  }
  return nullptr;
}

// Stops at the first fault and reports it. A declared property that the map leaves out is no
// fault: the readers fall back on its default.
bool checkLevelProperties(const std::vector<tiled::Property>& properties, const std::vector<LevelProperty>& declared,
                          const std::string& className, const std::string& where, std::string& error) {
  for (const auto& p : properties) {
    const LevelProperty* d = findLevelProperty(declared, p.name);
    if (!d) {
      std::vector<std::string> names;
      for (const auto& n : declared) names.push_back(n.name);
      error = fmt::format("{}: {} is not one of {}'s properties ({})", where, describe(p), className,
                          names.empty() ? std::string("it takes none") : fmt::format("{}", fmt::join(names, ", ")));
      return false;
    }
    if (!fits(p, d->type)) {
      error = fmt::format("{}: {} must be {}", where, describe(p), expected(d->type));
      return false;
    }
    // Comes after the type check, which has made sure that an asset property holds text.
    if (d->asset && !isAssetName(p.value.get<std::string>())) {
      error = fmt::format("{}: {} is {}: it must name a file inside the assets folder (no absolute path, no \"..\")",
                          where, describe(p), p.value.dump());
      return false;
    }
  }
  return true;
}

// Like its three siblings below, reads the map's value or the declared fallback, and gives a
// neutral result, here 0, when the value is of another kind.
float propertyNumber(const std::vector<tiled::Property>& properties, const std::vector<LevelProperty>& declared,
                     std::string_view name) {
  const auto& v = valueOf(properties, declared, name);
  return v.is_number() ? v.get<float>() : 0.0f;
}
int propertyInt(const std::vector<tiled::Property>& properties, const std::vector<LevelProperty>& declared,
                std::string_view name) {
  const auto& v = valueOf(properties, declared, name);
  return v.is_number_integer() ? v.get<int>() : 0;
}
bool propertyBool(const std::vector<tiled::Property>& properties, const std::vector<LevelProperty>& declared,
                  std::string_view name) {
  const auto& v = valueOf(properties, declared, name);
  return v.is_boolean() && v.get<bool>();
}
std::string propertyText(const std::vector<tiled::Property>& properties, const std::vector<LevelProperty>& declared,
                         std::string_view name) {
  const auto& v = valueOf(properties, declared, name);
  return v.is_string() ? v.get<std::string>() : std::string();
}

// The name has to be one the class declares, since the lookup goes through the class's property
// list.
float LevelObject::number(std::string_view name) const {
  return propertyNumber(object.properties, levelClass->properties, name);
}
int LevelObject::integer(std::string_view name) const {
  return propertyInt(object.properties, levelClass->properties, name);
}
bool LevelObject::flag(std::string_view name) const {
  return propertyBool(object.properties, levelClass->properties, name);
}
std::string LevelObject::text(std::string_view name) const {
  return propertyText(object.properties, levelClass->properties, name);
}
float LevelLayer::number(std::string_view name) const {
  return propertyNumber(layer.properties, layerClass->properties, name);
}
int LevelLayer::integer(std::string_view name) const {
  return propertyInt(layer.properties, layerClass->properties, name);
}
bool LevelLayer::flag(std::string_view name) const {
  return propertyBool(layer.properties, layerClass->properties, name);
}
std::string LevelLayer::text(std::string_view name) const {
  return propertyText(layer.properties, layerClass->properties, name);
}

// Registering a name again replaces the earlier class, and pointers from findClass then see the
// new contents.
void LevelLoader::registerClass(LevelClass levelClass) {
  std::string name = levelClass.name;
  classes()[name] = std::move(levelClass);
}

void LevelLoader::registerLayerClass(LevelLayerClass layerClass) {
  std::string name = layerClass.name;
  layerClasses()[name] = std::move(layerClass);
}

const LevelClass* LevelLoader::findClass(const std::string& name) {
  auto it = classes().find(name);
  return it == classes().end() ? nullptr : &it->second;
}

const LevelLayerClass* LevelLoader::findLayerClass(const std::string& name) {
  auto it = layerClasses().find(name);
  return it == layerClasses().end() ? nullptr : &it->second;
}

// Comes out sorted by name, because the registry is an ordered map, and not in order of
// registration.
std::vector<const LevelClass*> LevelLoader::registeredClasses() {
  std::vector<const LevelClass*> all;
  for (const auto& [name, c] : classes()) all.push_back(&c);
  return all;
}

std::vector<const LevelLayerClass*> LevelLoader::registeredLayerClasses() {
  std::vector<const LevelLayerClass*> all;
  for (const auto& [name, c] : layerClasses()) all.push_back(&c);
  return all;
}

// Replaces the whole schema; property names the new one leaves empty are no longer accepted on
// layers.
void LevelLoader::setSchema(LevelSchema schema) {
  currentSchema() = std::move(schema);
}

const LevelSchema& LevelLoader::schema() {
  return currentSchema();
}

// A true or false in the schema's solid property decides. Without it, a layer named exactly like
// the ground tag is solid, so such a layer needs an explicit false to be mere decoration.
bool LevelLoader::isSolidLayer(const tiled::Layer& layer) {
  const LevelSchema& s = currentSchema();
  const bool groundByName = !s.groundTag.empty() && layer.name == s.groundTag;
  const auto* p = s.solidProperty.empty() ? nullptr : tiled::findProperty(layer.properties, s.solidProperty);
  return p && p->value.is_boolean() ? p->value.get<bool>() : groundByName;
}

// Writes the map's values into the fields of the object and its children. Fields set before a
// fault keep their new values, so a caller has to discard the object on false, as build does.
bool LevelLoader::applyProperties(GameObject& object, const std::vector<tiled::Property>& properties,
                                  const std::vector<LevelProperty>& declared, const std::string& className,
                                  const std::string& where, std::string& error) {
  if (!checkLevelProperties(properties, declared, className, where, error)) return false;
  std::vector<Behaviour*> behaviours = object.getComponentsInChildren<Behaviour>(true);
  for (const auto& p : properties) {
    // The check above found each property among the declared ones, so the lookup cannot return
    // null here.
    if (findLevelProperty(declared, p.name)->own) continue;
    FieldSetter setter(p);
    // The loop does not stop at the first match: several behaviours listing the same field name
    // all receive the value.
    for (Behaviour* b : behaviours) b->describeFields(setter);
    if (!setter.found) {
      error = fmt::format("{}: {} names no field of this object", where, describe(p));
      return false;
    }
    if (!setter.wrongType.empty()) {
      error = fmt::format("{}: {} must be {}", where, describe(p), setter.wrongType);
      return false;
    }
  }
  return true;
}

// Clears info before reading, so after a fault it holds just the properties accepted up to that
// point.
bool LevelLoader::readInfo(const tiled::Map& map, LevelInfo& info, std::string& error) {
  const std::string where = map.file.string();
  info = LevelInfo{};
  info.file = map.file;
  // Counted in tiles, not pixels.
  info.size = {static_cast<float>(map.width), static_cast<float>(map.height)};
  const std::vector<LevelMapProperty>& known = currentSchema().mapProperties;
  for (const auto& p : map.properties) {
    auto rule = std::find_if(known.begin(), known.end(), [&](const LevelMapProperty& k) { return k.name == p.name; });
    if (rule == known.end()) {
      std::vector<std::string> names;
      for (const auto& k : known) names.push_back(k.name);
      error = fmt::format("{}: unknown map property \"{}\" (maps take {})", where, p.name, fmt::join(names, ", "));
      return false;
    }
    // A rule without an accepts function takes any value for its property.
    if (rule->accepts && !rule->accepts(p)) {
      error = rule->rule.empty() ? fmt::format("{}: map {} has a value of the wrong kind", where, describe(p))
                                 : fmt::format("{}: map {} must be {}", where, describe(p), rule->rule);
      return false;
    }
    info.properties.push_back(p);
  }
  return true;
}

// When the file cannot be loaded, the second half is skipped and the loader's message stays in
// error.
bool LevelLoader::build(Scene& scene, const std::filesystem::path& file, LevelInfo& info, std::string& error) {
  auto map = tiled::loadMap(file, error);
  return map && build(scene, *map, info, error);
}

bool LevelLoader::build(Scene& scene, const tiled::Map& readMap, LevelInfo& info, std::string& error) {
  const tiled::Map* map = &readMap;
  const std::string where = map->file.string();
  if (!readInfo(*map, info, error)) return false;

  std::vector<const tiled::Layer*> tileLayers, objectLayers;
  collectTileLayers(map->layers, tileLayers, objectLayers);

  // Check classes and counts before anything is made.
  std::map<std::string, int> counts;
  for (const tiled::Layer* layer : objectLayers) {
    for (const auto& o : layer->objects) {
      std::string at = fmt::format("{}: layer \"{}\": object {}{}", where, layer->name, o.id,
                                   o.name.empty() ? "" : fmt::format(" \"{}\"", o.name));
      if (o.className.empty()) {
        error = at + ": it has no class (set its Class, or Type, to one of the game's objects)";
        return false;
      }
      if (!classes().count(o.className)) {
        error = fmt::format("{}: unknown class \"{}\"", at, o.className);
        return false;
      }
      // The index operator would add a missing class, but the count test above has already
      // returned for one.
      if (!checkLevelProperties(o.properties, classes()[o.className].properties, o.className, at, error)) return false;
      ++counts[o.className];
    }
  }
  // Goes through the registered classes and not the map's, so a required class with no object at
  // all is noticed: its count reads as 0.
  for (const auto& [name, c] : classes()) {
    int n = counts[name];
    if (n < c.minCount) {
      error = fmt::format("{}: the map needs {} object{} of class \"{}\" and has {}", where, c.minCount,
                          c.minCount == 1 ? "" : "s", name, n);
      return false;
    }
    if (n > c.maxCount) {
      error = fmt::format("{}: the map may hold at most {} object{} of class \"{}\" and has {}", where, c.maxCount,
                          c.maxCount == 1 ? "" : "s", name, n);
      return false;
    }
  }

  std::vector<GameObject*> made;
  // Returns false itself, so an error path can destroy the recorded objects and leave in one
  // statement.
  auto fail = [&] {
    for (GameObject* o : made) o->destroy();
    scene.sweep();
    return false;
  };
  // A stop asked for (SIGTERM) ends even a long load: between layers and every few objects.
  auto stopped = [&] {
    if (!stopRequested()) return false;
    error = where + ": not loaded: the game was asked to stop";
    return true;
  };
  // Shared by all the layers of this build: tilesets are loaded once, and the ground totals add
  // up.
  std::map<int, TileSource> sources;
  GroundCount ground;
  for (const tiled::Layer* layer : tileLayers) {
    if (stopped() || !buildTileLayer(scene, *map, *layer, sources, ground, made, error)) return fail();
  }
  std::size_t built = 0;
  for (const tiled::Layer* layer : objectLayers) {
    for (const auto& o : layer->objects) {
      // Looks for a stop at objects 256, 512 and so on.
      if (++built % 256 == 0 && stopped()) return fail();
      std::string at = fmt::format("{}: layer \"{}\": object {}{}", where, layer->name, o.id,
                                   o.name.empty() ? "" : fmt::format(" \"{}\"", o.name));
      const LevelClass& cls = classes()[o.className];
      // Pixels to tiles: an object 32 wide on a map of 16-pixel tiles is 2 wide.
      glm::vec2 size{static_cast<float>(o.width / map->tileWidth), static_cast<float>(o.height / map->tileHeight)};
      double cx = o.x + o.width / 2.0;
      // Tiled places a tile object by its bottom edge and other shapes by their top, with y
      // growing downwards. For y = 64 and a height of 32, the centre is at 48 for a tile object
      // and at 80 for a rectangle.
      double cy = o.gid ? o.y - o.height / 2.0 : o.y + o.height / 2.0;
      // A point marks its exact place, so no half size is added to it.
      if (o.point) {
        cx = o.x;
        cy = o.y;
        size = glm::vec2(0.0f);
      }
      LevelObject context{scene, *map, o, map->toWorld(cx, cy), size, at, &cls};
      GameObject* made1 = cls.build(context, error);
      if (!made1) {
        // Keeps a class's own message and supplies a general one when there is none.
        if (error.empty()) error = at + ": could not be made";
        return fail();
      }
      // Recorded before its properties are applied, so a bad property also removes this object.
      made.push_back(made1);
      // A name given in the map replaces the one the class chose; an unnamed object keeps the
      // latter.
      if (!o.name.empty()) made1->name = o.name;
      // Runs after the class's build, so field values set in the map override what the build put
      // there.
      if (!applyProperties(*made1, o.properties, cls.properties, o.className, at, error)) return fail();
    }
  }
  return true;
}

}  // namespace astro
