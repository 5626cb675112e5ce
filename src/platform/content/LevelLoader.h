// Builds a scene from a Tiled map: tile layers become drawn layers (the solid ones ground),
// objects of registered classes become copies of the game's templates, and custom properties
// set the behaviours' public fields of the same names. The classes come from the game.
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

/// What the map's own properties say.
struct LevelInfo {
  std::filesystem::path file;
  int nivel = 0;             ///< map property "nivel"
  float cameraSize = 5.5f;   ///< map property "cameraSize": half the visible height
  std::string mundo;         ///< map property "mundo": the world's look ("lua", "gelo", ...)
  float luzGlobal = 1.0f;    ///< map property "luzGlobal": the global light's intensity
  glm::vec2 size{0.0f};      ///< world units
};

class LevelLoader {
 public:
  static void registerClass(LevelClass levelClass);
  static void registerLayerClass(LevelLayerClass layerClass);
  /// Tag given to solid layers' ground ("chao").
  static constexpr const char* kGroundTag = "chao";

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
