// Reading Tiled maps (.tmj) and tilesets (.tsj) saved as JSON, into plain data. Building a
// scene from a map is the level loader's work; this only reads and checks the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace astro::tiled {

/// A custom property: its Tiled type ("int", "float", "bool", "string", "color", "file",
/// "object") and its value as the file holds it.
struct Property {
  std::string name;
  std::string type;
  nlohmann::json value;
};

/// Finds a property by name, or nullptr.
const Property* findProperty(const std::vector<Property>& properties, const std::string& name);

struct Object {
  int id = 0;
  std::string name;
  std::string className;                       ///< "type" in Tiled 1.8, "class" in later versions
  double x = 0, y = 0, width = 0, height = 0;  ///< pixels, y down, as Tiled stores them
  double rotation = 0;                         ///< degrees, clockwise
  bool visible = true;
  bool point = false;
  bool ellipse = false;
  std::uint32_t gid = 0;            ///< tile objects only (flip bits cleared)
  std::vector<glm::dvec2> polygon;  ///< relative to (x, y), pixels
  bool polyline = false;
  std::vector<Property> properties;
};

struct Layer {
  enum class Kind { Tiles, Objects, Image, Group };
  Kind kind = Kind::Tiles;
  int id = 0;
  std::string name;
  std::string className;            ///< a layer's "class" (Tiled 1.9+), else its "class" property
  int width = 0, height = 0;        ///< tiles, for tile layers
  std::vector<std::uint32_t> data;  ///< gids row by row from the top; 0 is empty; flip bits cleared
  std::vector<std::uint8_t> flips;  ///< per cell: bit 0 horizontal, 1 vertical, 2 diagonal
  double opacity = 1;
  bool visible = true;
  double offsetX = 0, offsetY = 0;
  std::string tintColor;  ///< "#AARRGGBB" or "#RRGGBB", empty when none
  std::vector<Object> objects;
  std::vector<Layer> layers;  ///< a group's children
  std::vector<Property> properties;
};

struct Tile {
  int id = 0;
  std::string type;
  std::vector<Property> properties;
};

struct Tileset {
  int firstGid = 1;
  std::string name;
  std::filesystem::path source;  ///< the .tsj file, empty when embedded
  std::filesystem::path image;   ///< resolved against the file that names it
  int tileWidth = 0, tileHeight = 0, columns = 0, tileCount = 0, margin = 0, spacing = 0;
  int imageWidth = 0, imageHeight = 0;
  std::vector<Tile> tiles;
  std::vector<Property> properties;
};

struct Map {
  std::filesystem::path file;
  int width = 0, height = 0;          ///< tiles
  int tileWidth = 0, tileHeight = 0;  ///< pixels
  std::vector<Property> properties;
  std::vector<Layer> layers;
  std::vector<Tileset> tilesets;

  /// The tileset a gid belongs to, or nullptr.
  const Tileset* tilesetFor(std::uint32_t gid) const;
  /// A point of the map (pixels, y down) in world units (y up): one tile is one unit and the
  /// map's bottom-left corner is the origin.
  glm::vec2 toWorld(double px, double py) const;
};

/// The most bytes a map and the tileset files it names may come to together (a tileset named
/// twice counts twice); the levels of the game read under a quarter of a megabyte.
constexpr std::size_t kMaxLevelBytes = 8 << 20;
/// The most tilesets a map may name.
constexpr std::size_t kMaxTilesets = 256;

/// Reads a map and its external tilesets. On a fault returns nothing and sets error to a message
/// naming the file and the place ("levels/Fase_1.tmj: layer \"chao\": ...").
std::optional<Map> loadMap(const std::filesystem::path& file, std::string& error);
std::optional<Map> parseMap(const std::string& text, const std::filesystem::path& file, std::string& error);

}  // namespace astro::tiled
