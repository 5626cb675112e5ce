// Tiled JSON reading with a named place in every fault.
#include "platform/content/TiledMap.h"

#include <fmt/format.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace astro::tiled {

namespace {

constexpr std::uint32_t kFlipH = 0x80000000u, kFlipV = 0x40000000u, kFlipD = 0x20000000u, kRotHex = 0x10000000u;
constexpr std::uint32_t kGidMask = ~(kFlipH | kFlipV | kFlipD | kRotHex);

// A fault with its place; caught at the top and turned into "FILE: place: what".
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using json = nlohmann::json;

const json& need(const json& j, const char* key, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) throw Fault(fmt::format("{}: missing \"{}\"", where, key));
  return *it;
}

int needInt(const json& j, const char* key, const std::string& where) {
  const json& v = need(j, key, where);
  if (!v.is_number_integer()) throw Fault(fmt::format("{}: \"{}\" must be a whole number", where, key));
  return v.get<int>();
}

double optNumber(const json& j, const char* key, double fallback, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number()) throw Fault(fmt::format("{}: \"{}\" must be a number", where, key));
  return it->get<double>();
}

std::string optString(const json& j, const char* key, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return {};
  if (!it->is_string()) throw Fault(fmt::format("{}: \"{}\" must be text", where, key));
  return it->get<std::string>();
}

bool optBool(const json& j, const char* key, bool fallback, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_boolean()) throw Fault(fmt::format("{}: \"{}\" must be true or false", where, key));
  return it->get<bool>();
}

std::vector<Property> readProperties(const json& j, const std::string& where) {
  std::vector<Property> out;
  auto it = j.find("properties");
  if (it == j.end()) return out;
  if (!it->is_array()) throw Fault(where + ": \"properties\" must be a list");
  for (const json& p : *it) {
    if (!p.is_object()) throw Fault(where + ": a property must be an object");
    Property prop;
    prop.name = optString(p, "name", where);
    std::string at = fmt::format("{}: property \"{}\"", where, prop.name);
    prop.type = optString(p, "type", at);
    if (prop.type.empty()) prop.type = "string";
    prop.value = need(p, "value", at);
    bool ok = true;
    if (prop.type == "int") ok = prop.value.is_number_integer();
    else if (prop.type == "float") ok = prop.value.is_number();
    else if (prop.type == "bool") ok = prop.value.is_boolean();
    else if (prop.type == "object") ok = prop.value.is_number_integer();
    else ok = prop.value.is_string();
    if (!ok) throw Fault(fmt::format("{}: the value does not match its type \"{}\"", at, prop.type));
    out.push_back(std::move(prop));
  }
  return out;
}

std::string classOf(const json& j, const std::vector<Property>& properties, const std::string& where) {
  std::string c = optString(j, "type", where);
  if (c.empty()) c = optString(j, "class", where);
  if (c.empty()) {
    if (const Property* p = findProperty(properties, "class"); p && p->value.is_string()) c = p->value.get<std::string>();
  }
  return c;
}

Object readObject(const json& o, const std::string& layerWhere) {
  Object obj;
  obj.id = o.contains("id") && o["id"].is_number_integer() ? o["id"].get<int>() : 0;
  std::string where = fmt::format("{}: object {}", layerWhere, obj.id);
  obj.name = optString(o, "name", where);
  if (!obj.name.empty()) where += fmt::format(" \"{}\"", obj.name);
  obj.properties = readProperties(o, where);
  obj.className = classOf(o, {}, where);
  obj.x = optNumber(o, "x", 0, where);
  obj.y = optNumber(o, "y", 0, where);
  obj.width = optNumber(o, "width", 0, where);
  obj.height = optNumber(o, "height", 0, where);
  obj.rotation = optNumber(o, "rotation", 0, where);
  obj.visible = optBool(o, "visible", true, where);
  obj.point = optBool(o, "point", false, where);
  obj.ellipse = optBool(o, "ellipse", false, where);
  if (auto g = o.find("gid"); g != o.end()) {
    if (!g->is_number_unsigned() && !g->is_number_integer()) throw Fault(where + ": \"gid\" must be a whole number");
    obj.gid = static_cast<std::uint32_t>(g->get<std::uint64_t>()) & kGidMask;
  }
  for (const char* key : {"polygon", "polyline"}) {
    auto it = o.find(key);
    if (it == o.end()) continue;
    if (!it->is_array()) throw Fault(fmt::format("{}: \"{}\" must be a list of points", where, key));
    obj.polyline = std::string(key) == "polyline";
    for (const json& p : *it) {
      if (!p.is_object()) throw Fault(fmt::format("{}: a point of \"{}\" must be an object", where, key));
      obj.polygon.emplace_back(optNumber(p, "x", 0, where), optNumber(p, "y", 0, where));
    }
  }
  return obj;
}

Layer readLayer(const json& l, const std::string& fileWhere, int mapWidth, int mapHeight) {
  Layer layer;
  if (!l.is_object()) throw Fault(fileWhere + ": a layer must be an object");
  layer.name = optString(l, "name", fileWhere);
  std::string where = fmt::format("{}: layer \"{}\"", fileWhere, layer.name);
  layer.id = l.contains("id") && l["id"].is_number_integer() ? l["id"].get<int>() : 0;
  layer.properties = readProperties(l, where);
  layer.className = optString(l, "class", where);
  if (layer.className.empty()) {
    if (const Property* p = findProperty(layer.properties, "class"); p && p->value.is_string()) {
      layer.className = p->value.get<std::string>();
    }
  }
  layer.opacity = optNumber(l, "opacity", 1, where);
  layer.visible = optBool(l, "visible", true, where);
  layer.offsetX = optNumber(l, "offsetx", 0, where);
  layer.offsetY = optNumber(l, "offsety", 0, where);
  layer.tintColor = optString(l, "tintcolor", where);
  std::string type = optString(l, "type", where);
  if (type == "tilelayer") {
    layer.kind = Layer::Kind::Tiles;
    layer.width = needInt(l, "width", where);
    layer.height = needInt(l, "height", where);
    if (layer.width != mapWidth || layer.height != mapHeight) {
      throw Fault(fmt::format("{}: its size {}x{} differs from the map's {}x{}", where, layer.width, layer.height,
                              mapWidth, mapHeight));
    }
    if (!optString(l, "encoding", where).empty() && optString(l, "encoding", where) != "csv") {
      throw Fault(where + ": tile data must be saved as CSV (Map Properties > Tile Layer Format)");
    }
    if (l.contains("chunks")) throw Fault(where + ": infinite maps are not supported; turn \"Infinite\" off");
    const json& data = need(l, "data", where);
    if (!data.is_array()) throw Fault(where + ": \"data\" must be a list of tiles");
    size_t expected = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
    if (data.size() != expected) {
      throw Fault(fmt::format("{}: \"data\" has {} tiles, the layer needs {}", where, data.size(), expected));
    }
    layer.data.reserve(expected);
    layer.flips.reserve(expected);
    for (size_t i = 0; i < data.size(); ++i) {
      if (!data[i].is_number_unsigned() && !(data[i].is_number_integer() && data[i].get<std::int64_t>() >= 0)) {
        throw Fault(fmt::format("{}: tile {} is not a tile id", where, i));
      }
      std::uint32_t raw = static_cast<std::uint32_t>(data[i].get<std::uint64_t>());
      layer.data.push_back(raw & kGidMask);
      layer.flips.push_back(static_cast<std::uint8_t>(((raw & kFlipH) ? 1 : 0) | ((raw & kFlipV) ? 2 : 0) |
                                                      ((raw & kFlipD) ? 4 : 0)));
    }
  } else if (type == "objectgroup") {
    layer.kind = Layer::Kind::Objects;
    const json& objects = need(l, "objects", where);
    if (!objects.is_array()) throw Fault(where + ": \"objects\" must be a list");
    for (const json& o : objects) {
      if (!o.is_object()) throw Fault(where + ": an object must be an object");
      layer.objects.push_back(readObject(o, where));
    }
  } else if (type == "imagelayer") {
    layer.kind = Layer::Kind::Image;
  } else if (type == "group") {
    layer.kind = Layer::Kind::Group;
    const json& children = need(l, "layers", where);
    if (!children.is_array()) throw Fault(where + ": \"layers\" must be a list");
    for (const json& c : children) layer.layers.push_back(readLayer(c, fileWhere, mapWidth, mapHeight));
  } else {
    throw Fault(fmt::format("{}: unknown layer type \"{}\"", where, type));
  }
  return layer;
}

void readTilesetBody(const json& t, Tileset& ts, const std::filesystem::path& base, const std::string& where) {
  ts.name = optString(t, "name", where);
  ts.tileWidth = needInt(t, "tilewidth", where);
  ts.tileHeight = needInt(t, "tileheight", where);
  ts.tileCount = needInt(t, "tilecount", where);
  ts.columns = needInt(t, "columns", where);
  ts.margin = static_cast<int>(optNumber(t, "margin", 0, where));
  ts.spacing = static_cast<int>(optNumber(t, "spacing", 0, where));
  ts.imageWidth = static_cast<int>(optNumber(t, "imagewidth", 0, where));
  ts.imageHeight = static_cast<int>(optNumber(t, "imageheight", 0, where));
  std::string image = optString(t, "image", where);
  if (!image.empty()) ts.image = (base / image).lexically_normal();
  if (ts.tileWidth <= 0 || ts.tileHeight <= 0 || ts.tileCount < 0 || ts.columns < 0) {
    throw Fault(where + ": tile size, count and columns must be positive");
  }
  ts.properties = readProperties(t, where);
  if (auto it = t.find("tiles"); it != t.end()) {
    if (!it->is_array()) throw Fault(where + ": \"tiles\" must be a list");
    for (const json& tile : *it) {
      if (!tile.is_object()) throw Fault(where + ": a tile must be an object");
      Tile info;
      info.id = needInt(tile, "id", where);
      std::string at = fmt::format("{}: tile {}", where, info.id);
      info.type = optString(tile, "type", at);
      if (info.type.empty()) info.type = optString(tile, "class", at);
      info.properties = readProperties(tile, at);
      ts.tiles.push_back(std::move(info));
    }
  }
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Fault(fmt::format("{}: cannot be opened", file.string()));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

json parseJson(const std::string& text, const std::filesystem::path& file) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    // Line and column of the byte the parser stopped at.
    size_t line = 1, column = 1;
    for (size_t i = 0; i < text.size() && i + 1 < e.byte; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw Fault(fmt::format("{}:{}:{}: not valid JSON", file.string(), line, column));
  }
}

}  // namespace

const Property* findProperty(const std::vector<Property>& properties, const std::string& name) {
  for (const auto& p : properties) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

const Tileset* Map::tilesetFor(std::uint32_t gid) const {
  const Tileset* found = nullptr;
  for (const auto& ts : tilesets) {
    if (static_cast<std::uint32_t>(ts.firstGid) <= gid && (!found || ts.firstGid > found->firstGid)) found = &ts;
  }
  if (found && gid - static_cast<std::uint32_t>(found->firstGid) >= static_cast<std::uint32_t>(found->tileCount)) {
    return nullptr;
  }
  return found;
}

glm::vec2 Map::toWorld(double px, double py) const {
  return {static_cast<float>(px / tileWidth), static_cast<float>(height - py / tileHeight)};
}

std::optional<Map> parseMap(const std::string& text, const std::filesystem::path& file, std::string& error) {
  try {
    json j = parseJson(text, file);
    std::string where = file.string();
    if (!j.is_object()) throw Fault(where + ": a map must be a JSON object");
    if (optString(j, "type", where) != "map") throw Fault(where + ": not a Tiled map (\"type\" is not \"map\")");
    if (std::string o = optString(j, "orientation", where); o != "orthogonal") {
      throw Fault(fmt::format("{}: orientation \"{}\"; levels are orthogonal maps", where, o));
    }
    if (optBool(j, "infinite", false, where)) throw Fault(where + ": infinite maps are not supported; turn \"Infinite\" off");
    Map map;
    map.file = file;
    map.width = needInt(j, "width", where);
    map.height = needInt(j, "height", where);
    map.tileWidth = needInt(j, "tilewidth", where);
    map.tileHeight = needInt(j, "tileheight", where);
    if (map.width <= 0 || map.height <= 0 || map.tileWidth <= 0 || map.tileHeight <= 0) {
      throw Fault(where + ": map and tile sizes must be positive");
    }
    if (static_cast<long long>(map.width) * map.height > 4'000'000) throw Fault(where + ": the map is too large");
    map.properties = readProperties(j, where);
    std::filesystem::path base = file.parent_path();
    if (auto it = j.find("tilesets"); it != j.end()) {
      if (!it->is_array()) throw Fault(where + ": \"tilesets\" must be a list");
      for (const json& t : *it) {
        if (!t.is_object()) throw Fault(where + ": a tileset must be an object");
        Tileset ts;
        ts.firstGid = needInt(t, "firstgid", where);
        std::string source = optString(t, "source", where);
        if (!source.empty()) {
          ts.source = (base / source).lexically_normal();
          std::string tsWhere = ts.source.string();
          std::string tsText;
          try {
            tsText = readFile(ts.source);
          } catch (const Fault& f) {
            throw Fault(fmt::format("{}: tileset {}", where, f.what()));
          }
          json tj = parseJson(tsText, ts.source);
          if (!tj.is_object()) throw Fault(tsWhere + ": a tileset must be a JSON object");
          readTilesetBody(tj, ts, ts.source.parent_path(), tsWhere);
        } else {
          readTilesetBody(t, ts, base, fmt::format("{}: tileset \"{}\"", where, optString(t, "name", where)));
        }
        map.tilesets.push_back(std::move(ts));
      }
    }
    const json& layers = need(j, "layers", where);
    if (!layers.is_array()) throw Fault(where + ": \"layers\" must be a list");
    for (const json& l : layers) map.layers.push_back(readLayer(l, where, map.width, map.height));
    // Every tile must belong to a tileset.
    std::function<void(const Layer&)> checkTiles = [&](const Layer& layer) {
      for (const Layer& child : layer.layers) checkTiles(child);
      for (size_t i = 0; i < layer.data.size(); ++i) {
        if (layer.data[i] != 0 && !map.tilesetFor(layer.data[i])) {
          throw Fault(fmt::format("{}: layer \"{}\": tile {} at column {}, row {} is in no tileset", where, layer.name,
                                  layer.data[i], i % static_cast<size_t>(map.width), i / static_cast<size_t>(map.width)));
        }
      }
    };
    for (const Layer& l : map.layers) checkTiles(l);
    return map;
  } catch (const Fault& f) {
    error = f.what();
    return std::nullopt;
  }
}

std::optional<Map> loadMap(const std::filesystem::path& file, std::string& error) {
  try {
    return parseMap(readFile(file), file, error);
  } catch (const Fault& f) {
    error = f.what();
    return std::nullopt;
  }
}

}  // namespace astro::tiled
