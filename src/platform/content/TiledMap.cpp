// Tiled JSON reading with a named place in every fault.
#include "platform/content/TiledMap.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>

#include "platform/content/OutsideFile.h"

namespace astro::tiled {

namespace {

// Turns the text of a Tiled map into plain structs, checking types and ranges on the way. loadMap
// reads the file and hands its text to parseMap, which reads the tilesets, then the layers
// recursively, and last looks up a tileset for the nonzero cells. The reading helpers throw Fault
// on a bad value; the two public readers catch it and return nothing, with the message in error. A
// where string is lengthened on the way down so that the message names the place. One byte budget
// covers the map and its tileset files, and one object count covers the layers.
constexpr std::uint32_t kFlipH = 0x80000000u, kFlipV = 0x40000000u, kFlipD = 0x20000000u, kRotHex = 0x10000000u;
constexpr std::uint32_t kGidMask = ~(kFlipH | kFlipV | kFlipD | kRotHex);

// A fault with its place; caught at the top and turned into "FILE: place: what".
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using json = nlohmann::json;

// Bounds on what a map may hold, far beyond any level and far inside what the game can build:
// positions and sizes in pixels, groups nested in groups, tiles of one tileset, and gids, whose
// top four bits are Tiled's flip flags.
constexpr double kMaxPixels = 1e6;
constexpr double kMaxDegrees = 36000;
constexpr double kMaxPropertyNumber = 1e9;
constexpr int kMaxGroupDepth = 16;
constexpr int kMaxTileSize = 4096;
constexpr int kMaxTilesInTileset = 1 << 16;
// Clearing the four flag bits of 32 leaves 28, so the largest gid is 0x0fffffff, or 268435455.
// That fits an int, which lets needInt return a firstgid without loss.
constexpr std::int64_t kMaxGid = kGidMask;
constexpr std::size_t kMaxObjects = 100000;
// Each nested group adds two JSON levels, its object and its "layers" list. 16 groups take 32, and
// 16 more are left for the map around them and the objects, points and properties inside, 48 in
// all.
constexpr int kMaxMapJsonDepth = 2 * kMaxGroupDepth + 16;

// The reference points into j, so the parsed document must outlive it. A key that is present with
// a null value passes here and is left to the caller's type check.
const json& need(const json& j, const char* key, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) throw Fault(fmt::format("{}: missing \"{}\"", where, key));
  return *it;
}

int needInt(const json& j, const char* key, const std::string& where, std::int64_t low, std::int64_t high) {
  const json& v = need(j, key, where);
  if (!v.is_number_integer()) throw Fault(fmt::format("{}: \"{}\" must be a whole number", where, key));
  if (!numberWithin(v, static_cast<double>(low), static_cast<double>(high))) {
    throw Fault(fmt::format("{}: \"{}\" is {}, outside {} to {}", where, key, v.dump(), low, high));
  }
  return v.get<int>();
}

// A missing key gives the fallback as it stands; low and high are applied only to a value the file
// holds.
double optNumber(const json& j, const char* key, double fallback, const std::string& where, double low, double high) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number()) throw Fault(fmt::format("{}: \"{}\" must be a number", where, key));
  if (!numberWithin(*it, low, high)) {
    throw Fault(fmt::format("{}: \"{}\" is {}, outside {:.10g} to {:.10g}", where, key, it->dump(), low, high));
  }
  return it->get<double>();
}

// A position or offset in pixels, and a size in pixels.
double optPosition(const json& j, const char* key, const std::string& where) {
  return optNumber(j, key, 0, where, -kMaxPixels, kMaxPixels);
}
double optSize(const json& j, const char* key, const std::string& where) {
  return optNumber(j, key, 0, where, 0, kMaxPixels);
}

// A gid as Tiled writes it: 32 bits, the top ones flip flags.
std::uint32_t rawGid(const json& v) {
  // All ones stands for anything that is not a whole number of 32 unsigned bits, yet a file can
  // also hold 0xffffffff itself. The result alone cannot tell the two apart, so callers ask
  // isRawGid first.
  if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<std::int64_t>() >= 0)) return 0xffffffffu;
  const std::uint64_t raw = v.get<std::uint64_t>();
  return raw > 0xffffffffu ? 0xffffffffu : static_cast<std::uint32_t>(raw);
}
bool isRawGid(const json& v) {
  return (v.is_number_unsigned() || (v.is_number_integer() && v.get<std::int64_t>() >= 0)) &&
         v.get<std::uint64_t>() <= 0xffffffffu;
}

std::string optString(const json& j, const char* key, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return {};
  // Tiled writes no nulls: a null name is a broken file, not a nameless layer.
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
    // The declared type decides the JSON kind of the value: a whole number for "int" and "object",
    // either kind of number for "float", so a plain 3 is accepted there, and text for every other
    // type name, "color" and "file" included.
    bool ok = true;
    if (prop.type == "int")
      ok = prop.value.is_number_integer();
    else if (prop.type == "float")
      ok = prop.value.is_number();
    else if (prop.type == "bool")
      ok = prop.value.is_boolean();
    else if (prop.type == "object")
      ok = prop.value.is_number_integer();
    else
      ok = prop.value.is_string();
    if (!ok) throw Fault(fmt::format("{}: the value does not match its type \"{}\"", at, prop.type));
    // Numbers set the game's 32-bit ints and floats: they must fit them, and finitely.
    if ((prop.type == "int" || prop.type == "object") && !numberWithin(prop.value, INT32_MIN, INT32_MAX)) {
      throw Fault(fmt::format("{}: {} does not fit a 32-bit whole number", at, prop.value.dump()));
    }
    if (prop.type == "float" && !numberWithin(prop.value, -kMaxPropertyNumber, kMaxPropertyNumber)) {
      throw Fault(fmt::format("{}: {} is outside -{:.10g} to {:.10g}", at, prop.value.dump(), kMaxPropertyNumber,
                              kMaxPropertyNumber));
    }
    // Tiled keeps one value per name; a second one would be read by some steps and not others.
    if (std::any_of(out.begin(), out.end(), [&](const Property& q) { return q.name == prop.name; })) {
      throw Fault(at + ": given more than once");
    }
    out.push_back(std::move(prop));
  }
  return out;
}

// Takes the first that is not empty: the "type" key, the "class" key, then a text property named
// "class". An empty result means no class was given and is not a fault.
std::string classOf(const json& j, const std::vector<Property>& properties, const std::string& where) {
  std::string c = optString(j, "type", where);
  if (c.empty()) c = optString(j, "class", where);
  if (c.empty()) {
    if (const Property* p = findProperty(properties, "class"); p && p->value.is_string())
      c = p->value.get<std::string>();
  }
  return c;
}

Object readObject(const json& o, const std::string& layerWhere) {
  Object obj;
  obj.id = o.contains("id") && o["id"].is_number_integer() ? o["id"].get<int>() : 0;
  std::string where = fmt::format("{}: object {}", layerWhere, obj.id);
  obj.name = optString(o, "name", where);
  // From here on faults name the object by id and name, as in: object 7 "door". Reading the name
  // has to come first, so a fault in the name itself shows the id alone.
  if (!obj.name.empty()) where += fmt::format(" \"{}\"", obj.name);
  obj.properties = readProperties(o, where);
  // The empty list leaves the last step of classOf without a match, so an object's custom property
  // named "class" stays an ordinary property, unlike a layer's.
  obj.className = classOf(o, {}, where);
  obj.x = optPosition(o, "x", where);
  obj.y = optPosition(o, "y", where);
  obj.width = optSize(o, "width", where);
  obj.height = optSize(o, "height", where);
  obj.rotation = optNumber(o, "rotation", 0, where, -kMaxDegrees, kMaxDegrees);
  obj.visible = optBool(o, "visible", true, where);
  obj.point = optBool(o, "point", false, where);
  obj.ellipse = optBool(o, "ellipse", false, where);
  if (auto g = o.find("gid"); g != o.end()) {
    if (!isRawGid(*g)) throw Fault(where + ": \"gid\" must be a tile id of 32 bits");
    // Only the id is kept and the flip flags are dropped: 0x80000005 gives 5. An object without a
    // gid keeps 0.
    obj.gid = rawGid(*g) & kGidMask;
  }
  // Both keys fill the same point list, and the polyline flag is what tells an open line from a
  // closed shape afterwards. An empty list of points is accepted, so polygon can be empty although
  // the key was there.
  for (const char* key : {"polygon", "polyline"}) {
    auto it = o.find(key);
    if (it == o.end()) continue;
    if (!it->is_array()) throw Fault(fmt::format("{}: \"{}\" must be a list of points", where, key));
    obj.polyline = std::string(key) == "polyline";
    for (const json& p : *it) {
      if (!p.is_object()) throw Fault(fmt::format("{}: a point of \"{}\" must be an object", where, key));
      obj.polygon.emplace_back(optPosition(p, "x", where), optPosition(p, "y", where));
    }
  }
  return obj;
}

// What reading the layers has counted so far, against the map's bounds.
struct LayerCount {
  // Grows over the whole map, nested groups included, and never passes kMaxObjects; the
  // subtraction in readLayer depends on that.
  std::size_t objects = 0;
};

// Calls itself for the children of a group. depth is 0 for the map's own layers and one more for
// each group around, while count is the same object throughout. The children get fileWhere and not
// where, so a fault in a nested layer names the file and that layer but not the groups around it.
Layer readLayer(const json& l, const std::string& fileWhere, int mapWidth, int mapHeight, int depth,
                LayerCount& count) {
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
  layer.opacity = optNumber(l, "opacity", 1, where, 0, 1);
  layer.visible = optBool(l, "visible", true, where);
  layer.offsetX = optPosition(l, "offsetx", where);
  layer.offsetY = optPosition(l, "offsety", where);
  layer.tintColor = optString(l, "tintcolor", where);
  std::string type = optString(l, "type", where);
  if (type == "tilelayer") {
    layer.kind = Layer::Kind::Tiles;
    layer.width = needInt(l, "width", where, 0, INT32_MAX);
    layer.height = needInt(l, "height", where, 0, INT32_MAX);
    // Being equal to the map's size also brings the map's limit of 4,000,000 cells with it, which
    // bounds the two reserves below. parseMap relies on it too when it works out a cell's column
    // and row from the map's width.
    if (layer.width != mapWidth || layer.height != mapHeight) {
      throw Fault(fmt::format("{}: its size {}x{} differs from the map's {}x{}", where, layer.width, layer.height,
                              mapWidth, mapHeight));
    }
    // A layer without the key passes, because Tiled's CSV form is a plain JSON list of numbers,
    // which is what the loop below reads.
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
      if (!isRawGid(data[i])) throw Fault(fmt::format("{}: tile {} is not a tile id", where, i));
      // 0xA0000005 is the horizontal and the diagonal flag over id 5: data gets 5 and flips gets 1
      // + 4 = 5. Both lists grow by one per cell, so one index serves both. The kRotHex bit is
      // cleared from the id but not recorded in flips.
      std::uint32_t raw = rawGid(data[i]);
      layer.data.push_back(raw & kGidMask);
      layer.flips.push_back(
          static_cast<std::uint8_t>(((raw & kFlipH) ? 1 : 0) | ((raw & kFlipV) ? 2 : 0) | ((raw & kFlipD) ? 4 : 0)));
    }
  } else if (type == "objectgroup") {
    layer.kind = Layer::Kind::Objects;
    const json& objects = need(l, "objects", where);
    if (!objects.is_array()) throw Fault(where + ": \"objects\" must be a list");
    // Tested before any object of the layer is read. With 99,990 objects counted so far 10 are
    // left, so a layer of 11 is refused. The subtraction cannot wrap, because the count only grows
    // after this test has passed.
    if (objects.size() > kMaxObjects - count.objects) {
      throw Fault(fmt::format("{}: the map holds more than {} objects", where, kMaxObjects));
    }
    count.objects += objects.size();
    for (const json& o : objects) {
      if (!o.is_object()) throw Fault(where + ": an object must be an object");
      layer.objects.push_back(readObject(o, where));
    }
  } else if (type == "imagelayer") {
    // Only the kind and the common fields read above are kept; the picture's file name is not
    // read.
    layer.kind = Layer::Kind::Image;
  } else if (type == "group") {
    layer.kind = Layer::Kind::Group;
    const json& children = need(l, "layers", where);
    if (!children.is_array()) throw Fault(where + ": \"layers\" must be a list");
    // Groups may sit at depths 0 to 15; one at depth 16 is refused, even when it is empty. Testing
    // before the loop is what bounds the recursion.
    if (depth >= kMaxGroupDepth) throw Fault(fmt::format("{}: groups nest more than {} deep", where, kMaxGroupDepth));
    for (const json& c : children)
      layer.layers.push_back(readLayer(c, fileWhere, mapWidth, mapHeight, depth + 1, count));
  } else {
    throw Fault(fmt::format("{}: unknown layer type \"{}\"", where, type));
  }
  return layer;
}

// Serves embedded and external tilesets alike. base is the folder that image paths start from: the
// map's folder for an embedded tileset, the tileset file's own for an external one. source and
// firstGid are not set here and belong to the caller.
void readTilesetBody(const json& t, Tileset& ts, const std::filesystem::path& base, const std::string& where) {
  ts.name = optString(t, "name", where);
  ts.tileWidth = needInt(t, "tilewidth", where, 1, kMaxTileSize);
  ts.tileHeight = needInt(t, "tileheight", where, 1, kMaxTileSize);
  ts.tileCount = needInt(t, "tilecount", where, 0, kMaxTilesInTileset);
  ts.columns = needInt(t, "columns", where, 0, kMaxTilesInTileset);
  if (static_cast<std::int64_t>(ts.firstGid) + ts.tileCount > kMaxGid + 1) {
    throw Fault(fmt::format("{}: its tiles run past the largest tile id {} (first gid {}, {} tiles)", where, kMaxGid,
                            ts.firstGid, ts.tileCount));
  }
  // optNumber accepts fractions and the cast drops them, so 1.9 becomes 1. The limits are applied
  // before the cast and keep the value inside an int; the same goes for the three lines below.
  ts.margin = static_cast<int>(optNumber(t, "margin", 0, where, 0, kMaxTileSize));
  ts.spacing = static_cast<int>(optNumber(t, "spacing", 0, where, 0, kMaxTileSize));
  ts.imageWidth = static_cast<int>(optNumber(t, "imagewidth", 0, where, 0, kMaxPixels));
  ts.imageHeight = static_cast<int>(optNumber(t, "imageheight", 0, where, 0, kMaxPixels));
  std::string image = optString(t, "image", where);
  // An empty name must stay empty, since joining it to base would give the folder itself. An
  // absolute image path replaces base. Normalizing turns "maps/../art/a.png" into "art/a.png" by
  // its text alone, without looking at the disk.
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
      // Ids are local to the tileset and start at 0, so 100 tiles give the bounds 0 and 99. For a
      // tileset of no tiles std::max keeps the upper bound at 0 instead of -1.
      info.id = needInt(tile, "id", where, 0, std::max(ts.tileCount - 1, 0));
      std::string at = fmt::format("{}: tile {}", where, info.id);
      info.type = optString(tile, "type", at);
      if (info.type.empty()) info.type = optString(tile, "class", at);
      info.properties = readProperties(tile, at);
      ts.tiles.push_back(std::move(info));
    }
  }
}

// A file over what is left of the level's budget (kMaxLevelBytes), when that is below the
// per-file cap.
struct TooLarge {};

std::string readFile(const std::filesystem::path& file, std::size_t maxBytes = kMaxMapBytes) {
  OutsideFile read = readOutsideFile(file, maxBytes);
  // A limit below the per-file cap came from the level's budget, so the caller has to word the
  // message; otherwise the reader's own error text is used. TooLarge is not a Fault, so a caller
  // needs a separate catch for it.
  if (read.status == OutsideFile::Status::TooLarge && maxBytes < kMaxMapBytes) throw TooLarge{};
  if (!read.read()) throw Fault(read.error);
  // bytes is a member, which a return does not move by itself; without std::move the whole text
  // would be copied.
  return std::move(read.bytes);
}

std::string levelTooLarge(const std::string& where, const std::string& what) {
  return fmt::format("{}: {} comes to more than {} bytes, the most a map and its tilesets may read together", where,
                     what, kMaxLevelBytes);
}

json parseJson(const std::string& text, const std::filesystem::path& file) {
  std::string error;
  std::optional<json> parsed = parseOutsideJson(text, file.string(), error, kMaxMapJsonDepth);
  if (!parsed) throw Fault(error);
  return std::move(*parsed);
}

}  // namespace

// The pointer leads into the given vector and holds only while that vector is neither changed nor
// destroyed. Lists from readProperties have no repeated names, so the first match is the only one.
const Property* findProperty(const std::vector<Property>& properties, const std::string& name) {
  for (const auto& p : properties) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Picks the tileset with the largest firstGid that is not above gid, so the tilesets need not be
// sorted. The gid must have its flip bits cleared already. In a parsed map each firstGid is at
// least 1, so gid 0, the empty cell, finds nothing. The pointer leads into tilesets and is lost
// when that vector changes.
const Tileset* Map::tilesetFor(std::uint32_t gid) const {
  const Tileset* found = nullptr;
  for (const auto& ts : tilesets) {
    if (static_cast<std::uint32_t>(ts.firstGid) <= gid && (!found || ts.firstGid > found->firstGid)) found = &ts;
  }
  // Gids can have gaps between tilesets. With one of 100 tiles from gid 1 and the next starting at
  // 201, gid 150 picks the first, but 150 - 1 = 149 is not below 100, so it belongs to none.
  if (found && gid - static_cast<std::uint32_t>(found->firstGid) >= static_cast<std::uint32_t>(found->tileCount)) {
    return nullptr;
  }
  return found;
}

// Dividing by the tile size turns pixels into tiles, and subtracting from the height turns y
// upwards. In a map 20 tiles high with tiles of 16 pixels, the pixel (32, 48) becomes (2, 17).
glm::vec2 Map::toWorld(double px, double py) const {
  return {static_cast<float>(px / tileWidth), static_cast<float>(height - py / tileHeight)};
}

// Writes error only on a fault, so callers must go by the result and not by error. file is not
// opened here: it names the map in messages and gives the folder that relative tileset and image
// paths start from.
std::optional<Map> parseMap(const std::string& text, const std::filesystem::path& file, std::string& error) {
  try {
    json j = parseJson(text, file);
    std::string where = file.string();
    if (!j.is_object()) throw Fault(where + ": a map must be a JSON object");
    if (optString(j, "type", where) != "map") throw Fault(where + ": not a Tiled map (\"type\" is not \"map\")");
    if (std::string o = optString(j, "orientation", where); o != "orthogonal") {
      throw Fault(fmt::format("{}: orientation \"{}\"; levels are orthogonal maps", where, o));
    }
    if (optBool(j, "infinite", false, where))
      throw Fault(where + ": infinite maps are not supported; turn \"Infinite\" off");
    Map map;
    map.file = file;
    // The lower bounds are left wide open so that zero and negative sizes reach the plainer
    // message below.
    map.width = needInt(j, "width", where, INT32_MIN, INT32_MAX);
    map.height = needInt(j, "height", where, INT32_MIN, INT32_MAX);
    map.tileWidth = needInt(j, "tilewidth", where, INT32_MIN, kMaxTileSize);
    map.tileHeight = needInt(j, "tileheight", where, INT32_MIN, kMaxTileSize);
    if (map.width <= 0 || map.height <= 0 || map.tileWidth <= 0 || map.tileHeight <= 0) {
      throw Fault(where + ": map and tile sizes must be positive");
    }
    // Widened before multiplying, because two valid ints can overflow: 100,000 by 100,000 is
    // 10,000,000,000. A map of 2000 by 2000 is just allowed.
    if (static_cast<long long>(map.width) * map.height > 4'000'000) throw Fault(where + ": the map is too large");
    map.properties = readProperties(j, where);
    std::filesystem::path base = file.parent_path();
    // The map and every tileset it names count against one budget; a tileset file named many
    // times is read and parsed once, each naming counting its size again (each is a copy).
    if (text.size() > kMaxLevelBytes) throw Fault(levelTooLarge(where, "the map alone"));
    // The test above keeps this from wrapping. With a map of 1 MiB and a tileset of 3 MiB named
    // again and again, the budget goes from 7 to 4 to 1, and the third naming is refused.
    std::size_t budget = kMaxLevelBytes - text.size();
    std::map<std::filesystem::path, std::pair<Tileset, std::size_t>> read;
    if (auto it = j.find("tilesets"); it != j.end()) {
      if (!it->is_array()) throw Fault(where + ": \"tilesets\" must be a list");
      if (it->size() > kMaxTilesets) {
        throw Fault(fmt::format("{}: {} tilesets, more than the {} a map may name", where, it->size(), kMaxTilesets));
      }
      for (const json& t : *it) {
        if (!t.is_object()) throw Fault(where + ": a tileset must be an object");
        Tileset ts;
        // The first gid belongs to this map's use of the tileset, so it comes from the map's entry
        // even when the rest is in a file of its own.
        const int firstGid = needInt(t, "firstgid", where, 1, kMaxGid);
        std::string source = optString(t, "source", where);
        if (!source.empty()) {
          // Normalized so that "a.tsj" and "./a.tsj" find the same entry in read.
          const std::filesystem::path path = (base / source).lexically_normal();
          auto known = read.find(path);
          if (known == read.end()) {
            std::string tsWhere = path.string();
            std::string tsText;
            try {
              // The smaller limit also decides the message: when the budget is the smaller, a file
              // over it ends in TooLarge and the text about the level's total.
              tsText = readFile(path, std::min(kMaxMapBytes, budget));
            } catch (const Fault& f) {
              // Only the reading is wrapped. A file that cannot be read is reported under the map
              // that names it, while faults in the tileset's fields name the tileset file.
              throw Fault(fmt::format("{}: tileset {}", where, f.what()));
            } catch (const TooLarge&) {
              throw Fault(levelTooLarge(where, "with tileset " + tsWhere));
            }
            json tj = parseJson(tsText, path);
            if (!tj.is_object()) throw Fault(tsWhere + ": a tileset must be a JSON object");
            Tileset body;
            body.source = path;
            readTilesetBody(tj, body, path.parent_path(), tsWhere);
            known = read.emplace(path, std::make_pair(std::move(body), tsText.size())).first;
          }
          // A repeated naming skips the read and its limit, so the size has to be tested here,
          // before a subtraction that would wrap below zero.
          if (known->second.second > budget) throw Fault(levelTooLarge(where, "with tileset " + path.string()));
          budget -= known->second.second;
          // Copied and not moved, because the entry must stay whole for the next naming. The copy
          // overwrites all of ts, so firstGid has to be set after it.
          ts = known->second.first;
          ts.firstGid = firstGid;
        } else {
          // Set before the call, because readTilesetBody adds firstGid to the tile count for its
          // range check.
          ts.firstGid = firstGid;
          readTilesetBody(t, ts, base, fmt::format("{}: tileset \"{}\"", where, optString(t, "name", where)));
        }
        map.tilesets.push_back(std::move(ts));
      }
    }
    const json& layers = need(j, "layers", where);
    if (!layers.is_array()) throw Fault(where + ": \"layers\" must be a list");
    LayerCount count;
    for (const json& l : layers) map.layers.push_back(readLayer(l, where, map.width, map.height, 0, count));
    // Every tile must belong to a tileset.
    std::function<void(const Layer&)> checkTiles = [&](const Layer& layer) {
      // The lambda reaches itself through the std::function it captures by reference. Group layers
      // hold no data of their own, so for them only this loop has work to do.
      for (const Layer& child : layer.layers) checkTiles(child);
      for (size_t i = 0; i < layer.data.size(); ++i) {
        // Needs map.tilesets complete, so it runs after the tilesets are read. The message turns
        // the index into a place: in a map 10 wide, index 23 is column 3, row 2. Only the cells of
        // tile layers are looked up here; an object's gid is not, so tilesetFor can still return
        // nullptr for one.
        if (layer.data[i] != 0 && !map.tilesetFor(layer.data[i])) {
          throw Fault(fmt::format("{}: layer \"{}\": tile {} at column {}, row {} is in no tileset", where, layer.name,
                                  layer.data[i], i % static_cast<size_t>(map.width),
                                  i / static_cast<size_t>(map.width)));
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
    // The file is read before parseMap starts, so the catches below serve readFile; parseMap turns
    // its own faults into error.
    return parseMap(readFile(file, kMaxLevelBytes), file, error);
  } catch (const Fault& f) {
    error = f.what();
    return std::nullopt;
  } catch (const TooLarge&) {
    error = levelTooLarge(file.string(), "the map alone");
    return std::nullopt;
  }
}

}  // namespace astro::tiled
