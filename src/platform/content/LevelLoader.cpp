// Map objects to scene objects: classes, placement, fields from properties, drawn and solid layers.
#include "platform/content/LevelLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>

#include "platform/content/OutsideFile.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Layers.h"
#include "platform/physics/TileGround.h"
#include "platform/render/Atlas.h"
#include "platform/render/Tilemap.h"
#include "platform/render/TilemapRenderer.h"

namespace astro {

namespace {

std::map<std::string, LevelClass>& classes() {
  static std::map<std::string, LevelClass> c;
  return c;
}
std::map<std::string, LevelLayerClass>& layerClasses() {
  static std::map<std::string, LevelLayerClass> c;
  return c;
}

const std::vector<std::string> kLayerProperties = {"solido", "ordem", "tag", "camada", "class"};
const std::vector<std::string> kMapProperties = {"nivel", "cameraSize", "mundo"};
constexpr double kMinCameraSize = 0.5, kMaxCameraSize = 100.0;

std::string describe(const tiled::Property& p) { return fmt::format("property \"{}\" ({})", p.name, p.type); }

// Sets one named field on every behaviour that lists it.
class FieldSetter : public FieldVisitor {
 public:
  explicit FieldSetter(const tiled::Property& p) : property_(p) {}
  void field(std::string_view name, int& value) override {
    if (name != property_.name) return;
    found = true;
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
  bool found = false;
  std::string wrongType;

 private:
  const tiled::Property& property_;
};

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

std::optional<TileSource> tileSource(const tiled::Tileset& ts, const std::string& where, std::string& error) {
  TileSource source;
  std::string atlasName = "sprites/" + ts.name;
  if (const auto* p = tiled::findProperty(ts.properties, "atlas"); p && p->value.is_string()) {
    atlasName = p->value.get<std::string>();
  }
  bool framesNamed = std::any_of(ts.tiles.begin(), ts.tiles.end(), [](const tiled::Tile& t) {
    return tiled::findProperty(t.properties, "frame") != nullptr;
  });
  source.frameOf.assign(static_cast<size_t>(std::max(ts.tileCount, 0)), -1);
  if (framesNamed) {
    source.atlas = Atlas::load(atlasName);
    if (!source.atlas) {
      error = fmt::format("{}: tileset \"{}\": its atlas \"{}\" cannot be read", where, ts.name, atlasName);
      return std::nullopt;
    }
    for (const auto& t : ts.tiles) {
      const auto* p = tiled::findProperty(t.properties, "frame");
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
    int rows = (ts.tileCount + ts.columns - 1) / ts.columns;
    source.atlas = Atlas::grid(ts.name, ts.image, ts.tileWidth, ts.tileHeight, ts.columns, rows);
    for (int i = 0; i < ts.tileCount; ++i) source.frameOf[static_cast<size_t>(i)] = i;
  }
  return source;
}

bool buildTileLayer(Scene& scene, const tiled::Map& map, const tiled::Layer& layer,
                    std::map<int, TileSource>& sources, std::vector<GameObject*>& made, std::string& error) {
  std::string where = fmt::format("{}: layer \"{}\"", map.file.string(), layer.name);
  for (const auto& p : layer.properties) {
    if (std::find(kLayerProperties.begin(), kLayerProperties.end(), p.name) == kLayerProperties.end() &&
        !(layerClasses().count(layer.className) &&
          std::count(layerClasses()[layer.className].ownProperties.begin(),
                     layerClasses()[layer.className].ownProperties.end(), p.name))) {
      error = fmt::format("{}: unknown property \"{}\" (layers take {})", where, p.name,
                          fmt::join(kLayerProperties, ", "));
      return false;
    }
  }
  const tiled::Tileset* tileset = nullptr;
  for (std::uint32_t gid : layer.data) {
    if (!gid) continue;
    const tiled::Tileset* ts = map.tilesetFor(gid);
    if (tileset && ts != tileset) {
      error = where + ": uses tiles of two tilesets; a layer draws from one";
      return false;
    }
    tileset = ts;
  }
  auto boolProp = [&](const char* n, bool fallback) {
    const auto* p = tiled::findProperty(layer.properties, n);
    return p && p->value.is_boolean() ? p->value.get<bool>() : fallback;
  };
  auto intProp = [&](const char* n, int fallback) {
    const auto* p = tiled::findProperty(layer.properties, n);
    return p && p->value.is_number_integer() ? p->value.get<int>() : fallback;
  };
  auto textProp = [&](const char* n, const std::string& fallback) {
    const auto* p = tiled::findProperty(layer.properties, n);
    return p && p->value.is_string() ? p->value.get<std::string>() : fallback;
  };

  GameObject& o = scene.createObject(layer.name);
  made.push_back(&o);
  glm::vec2 topLeft = map.toWorld(layer.offsetX, layer.offsetY);
  o.transform().setPosition({topLeft, 0.0f});
  bool solid = boolProp("solido", layer.name == LevelLoader::kGroundTag);
  o.tag = textProp("tag", solid ? LevelLoader::kGroundTag : "Untagged");
  std::string camada = textProp("camada", "Default");
  o.layer = layers::fromName(camada);
  if (o.layer < 0) {
    error = fmt::format("{}: no room for another layer \"{}\"", where, camada);
    return false;
  }

  if (tileset) {
    auto it = sources.find(tileset->firstGid);
    if (it == sources.end()) {
      auto source = tileSource(*tileset, map.file.string(), error);
      if (!source) return false;
      it = sources.emplace(tileset->firstGid, std::move(*source)).first;
    }
    auto& tilemap = o.addComponent<Tilemap>(layer.width, layer.height, it->second.atlas);
    tilemap.cellSize = 1.0f;
    Color c = tilemap.color();
    c.a = static_cast<float>(layer.opacity);
    tilemap.setColor(c);
    for (int row = 0; row < layer.height; ++row) {
      for (int x = 0; x < layer.width; ++x) {
        size_t i = static_cast<size_t>(row) * static_cast<size_t>(layer.width) + static_cast<size_t>(x);
        std::uint32_t gid = layer.data[i];
        if (!gid) continue;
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
    drawn.sortingOrder = intProp("ordem", solid ? 0 : -10);
    drawn.setEnabled(layer.visible);
  }

  if (solid) {
    TileGrid grid;
    grid.width = layer.width;
    grid.height = layer.height;
    grid.origin = topLeft;
    grid.cells.reserve(layer.data.size());
    for (std::uint32_t gid : layer.data) grid.cells.push_back(gid ? 1 : 0);
    TileGroundOptions options;
    options.name = layer.name + "_chao";
    options.tag = o.tag;
    options.layer = o.layer;
    options.parent = &o;
    // The ground's object sits at the layer's corner, in the layer's space.
    grid.origin = {0.0f, 0.0f};
    made.push_back(&createTileGround(scene, grid, options));
  }

  if (!layer.className.empty()) {
    auto cls = layerClasses().find(layer.className);
    if (cls == layerClasses().end()) {
      error = fmt::format("{}: unknown layer class \"{}\"", where, layer.className);
      return false;
    }
    LevelLayer context{scene, map, layer, o, where};
    if (!cls->second.build(context, error)) return false;
  }
  return true;
}

}  // namespace

void LevelLoader::registerClass(LevelClass levelClass) {
  std::string name = levelClass.name;
  classes()[name] = std::move(levelClass);
}

void LevelLoader::registerLayerClass(LevelLayerClass layerClass) {
  std::string name = layerClass.name;
  layerClasses()[name] = std::move(layerClass);
}

bool LevelLoader::applyProperties(GameObject& object, const std::vector<tiled::Property>& properties,
                                  const std::vector<std::string>& ownProperties, const std::string& where,
                                  std::string& error) {
  std::vector<Behaviour*> behaviours = object.getComponentsInChildren<Behaviour>(true);
  for (const auto& p : properties) {
    if (std::find(ownProperties.begin(), ownProperties.end(), p.name) != ownProperties.end()) continue;
    FieldSetter setter(p);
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

bool LevelLoader::build(Scene& scene, const std::filesystem::path& file, LevelInfo& info, std::string& error) {
  auto map = tiled::loadMap(file, error);
  if (!map) return false;
  const std::string where = file.string();
  info = LevelInfo{};
  info.file = file;
  info.size = {static_cast<float>(map->width), static_cast<float>(map->height)};
  for (const auto& p : map->properties) {
    if (std::find(kMapProperties.begin(), kMapProperties.end(), p.name) == kMapProperties.end()) {
      error = fmt::format("{}: unknown map property \"{}\" (maps take {})", where, p.name, fmt::join(kMapProperties, ", "));
      return false;
    }
    bool ok = true;
    if (p.name == "nivel") {
      ok = p.value.is_number_integer();
      if (ok) info.nivel = p.value.get<int>();
    } else if (p.name == "cameraSize") {
      // Half the visible height in units: the screenshot and the camera's collider follow it.
      ok = numberWithin(p.value, kMinCameraSize, kMaxCameraSize);
      if (ok) info.cameraSize = p.value.get<float>();
    } else if (p.name == "mundo") {
      ok = p.value.is_string();
      if (ok) info.mundo = p.value.get<std::string>();
    }
    if (!ok) {
      error = p.name == "cameraSize" ? fmt::format("{}: map {} must be a number from {} to {}", where, describe(p),
                                                   kMinCameraSize, kMaxCameraSize)
                                     : fmt::format("{}: map {} has a value of the wrong kind", where, describe(p));
      return false;
    }
  }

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
      ++counts[o.className];
    }
  }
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
  auto fail = [&] {
    for (GameObject* o : made) o->destroy();
    scene.sweep();
    return false;
  };
  std::map<int, TileSource> sources;
  for (const tiled::Layer* layer : tileLayers) {
    if (!buildTileLayer(scene, *map, *layer, sources, made, error)) return fail();
  }
  for (const tiled::Layer* layer : objectLayers) {
    for (const auto& o : layer->objects) {
      std::string at = fmt::format("{}: layer \"{}\": object {}{}", where, layer->name, o.id,
                                   o.name.empty() ? "" : fmt::format(" \"{}\"", o.name));
      const LevelClass& cls = classes()[o.className];
      glm::vec2 size{static_cast<float>(o.width / map->tileWidth), static_cast<float>(o.height / map->tileHeight)};
      double cx = o.x + o.width / 2.0;
      double cy = o.gid ? o.y - o.height / 2.0 : o.y + o.height / 2.0;
      if (o.point) {
        cx = o.x;
        cy = o.y;
        size = glm::vec2(0.0f);
      }
      LevelObject context{scene, *map, o, map->toWorld(cx, cy), size, at};
      GameObject* made1 = cls.build(context, error);
      if (!made1) {
        if (error.empty()) error = at + ": could not be made";
        return fail();
      }
      made.push_back(made1);
      if (!o.name.empty()) made1->name = o.name;
      if (!applyProperties(*made1, o.properties, cls.ownProperties, at, error)) return fail();
    }
  }
  return true;
}

}  // namespace astro
