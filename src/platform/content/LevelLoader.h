// Builds a scene from a Tiled map: tile layers become drawn layers (the solid ones ground),
// objects of registered classes become copies of the game's templates, and custom properties
// set the behaviours' public fields of the same names. The loader knows Tiled; the game gives it
// its schema (the map's properties, the layer properties it reads, the ground's tag) and its
// classes.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/TiledMap.h"
#include "platform/engine/Scene.h"

namespace astro {

/// What a class's factory gets for one map object.
struct LevelObject {
  Scene& scene;
  const tiled::Map& map;
  const tiled::Object& object;
  glm::vec2 position;  ///< world: a point's point, a rectangle's or tile's centre
  glm::vec2 size;      ///< world units; zero for points
  std::string where;   ///< "FILE: layer \"L\": object 7 \"name\"", for error messages
};

/// What a layer class's handler gets for one tile layer.
struct LevelLayer {
  Scene& scene;
  const tiled::Map& map;
  const tiled::Layer& layer;
  GameObject& object;  ///< the layer's object, already drawn and (when solid) made ground
  std::string where;
};

struct LevelClass {
  std::string name;
  /// Makes the object; returns null after setting error. Properties are applied afterwards.
  std::function<GameObject*(LevelObject&, std::string& error)> build;
  /// Custom properties the factory reads itself (not fields of a behaviour).
  std::vector<std::string> ownProperties;
  int minCount = 0;
  int maxCount = 1 << 30;
};

struct LevelLayerClass {
  std::string name;
  std::function<bool(LevelLayer&, std::string& error)> build;
  std::vector<std::string> ownProperties;
};

/// A custom property a map may carry, and the values it takes.
struct LevelMapProperty {
  std::string name;
  /// True for a value of the right kind and range; a map with any other is refused.
  std::function<bool(const tiled::Property&)> accepts;
};

/// The game's words for what its maps hold beyond Tiled's own. An empty name is never read.
struct LevelSchema {
  /// The properties a map may carry; a map with any other is refused.
  std::vector<LevelMapProperty> mapProperties;
  std::string solidProperty;  ///< bool layer property: the layer is ground
  std::string orderProperty;  ///< int layer property: the drawing order (default 0 solid, -10 not)
  std::string tagProperty;    ///< string layer property: the tag of the layer's objects
  std::string layerProperty;  ///< string layer property: the physics layer ("Default" when absent)
  /// The tag of ground; a layer with this name is ground unless it says otherwise, and a solid
  /// layer's ground object is named after the layer and this tag.
  std::string groundTag;
};

/// What a map is: its file, its size and its own properties, checked against the schema.
struct LevelInfo {
  std::filesystem::path file;
  glm::vec2 size{0.0f};  ///< world units
  std::vector<tiled::Property> properties;
};

class LevelLoader {
 public:
  /// The game's schema, set once before the first map is built.
  static void setSchema(LevelSchema schema);
  static const LevelSchema& schema();
  static void registerClass(LevelClass levelClass);
  static void registerLayerClass(LevelLayerClass layerClass);

  /// Reads the map and builds it into the scene. On a fault nothing stays in the scene and
  /// error names the map, the object or layer, and the problem.
  static bool build(Scene& scene, const std::filesystem::path& file, LevelInfo& info, std::string& error);

  /// Sets behaviours' public fields on an object and its children from custom properties.
  /// Returns false after setting error for an unknown name or a value of the wrong type.
  static bool applyProperties(GameObject& object, const std::vector<tiled::Property>& properties,
                              const std::vector<std::string>& ownProperties, const std::string& where,
                              std::string& error);
};

}  // namespace astro
