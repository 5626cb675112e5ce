// Builds a scene from a Tiled map: tile layers become drawn layers (the solid ones ground),
// objects of registered classes become copies of the game's templates, and custom properties
// set the behaviours' public fields of the same names. The loader knows Tiled; the game gives it
// its schema (the map's properties, the layer properties it reads, the ground's tag) and its
// classes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/TiledMap.h"
#include "platform/engine/Scene.h"
#include "platform/render/Color.h"

namespace astro {

/// The most solid outlines, and edges in them, the solid layers of one map may come to; the
/// game's levels have under a dozen outlines. A map beyond either is refused, naming the rule.
constexpr std::size_t kMaxSolidOutlines = 10000;
constexpr std::size_t kMaxSolidEdges = 200000;

/// The kinds of value a class's property holds, by their names in Tiled ("int", "float",
/// "bool", "string", "color"). A float property also takes a whole number from the map; a colour
/// is Tiled's "#AARRGGBB" (or "#RRGGBB").
enum class PropertyType { Int, Float, Bool, String, Color };

/// Tiled's name of a property type.
const char* propertyTypeName(PropertyType type);

/// One custom property a map class takes: its name, its type and the value the game uses when
/// the map leaves it out (the value Tiled shows for a new object of the class).
struct LevelProperty {
  std::string name;
  PropertyType type = PropertyType::Float;
  nlohmann::json fallback;
  /// false: after the factory, it sets the public field of this name on the object's behaviours
  /// (the field's own initial value must equal `fallback`). true: the factory reads it itself
  /// (LevelObject::number and friends).
  bool own = false;
  /// The value names a file of the game's assets (an atlas, a picture, a sound): it must stay
  /// inside the assets folder, so absolute paths and ".." are refused with the map.
  bool asset = false;
};

/// A property that sets the behaviours' public field of the same name.
LevelProperty fieldProperty(std::string name, int fallback);
LevelProperty fieldProperty(std::string name, float fallback);
LevelProperty fieldProperty(std::string name, bool fallback);
LevelProperty fieldProperty(std::string name, const char* fallback);
/// A property the class's factory reads itself.
LevelProperty ownProperty(std::string name, int fallback);
LevelProperty ownProperty(std::string name, float fallback);
LevelProperty ownProperty(std::string name, bool fallback);
LevelProperty ownProperty(std::string name, const char* fallback);
/// A colour the class's factory reads itself (LevelObject::text gives its "#AARRGGBB").
LevelProperty ownColorProperty(std::string name, const char* fallback);
/// A colour property's value as a colour; false when it is not "#RRGGBB" or "#AARRGGBB".
bool parseTiledColor(const std::string& text, Color& color);

/// A string property the class's factory reads itself that names an asset (see
/// LevelProperty::asset).
LevelProperty assetProperty(std::string name, const char* fallback);

/// Whether a name from a map stays inside the assets folder: relative, without "..".
bool isAssetName(std::string_view name);

/// A declared property by name, or nullptr.
const LevelProperty* findLevelProperty(const std::vector<LevelProperty>& declared, std::string_view name);

/// Checks properties from a map against the declared ones: every name declared, every value of
/// the declared type. Returns false after setting error to "WHERE: property \"P\" (TYPE) ...".
bool checkLevelProperties(const std::vector<tiled::Property>& properties, const std::vector<LevelProperty>& declared,
                          const std::string& className, const std::string& where, std::string& error);

/// The value of a declared property: the map's, or the declared fallback. Types were checked at
/// load; asking for an undeclared name is a mistake in the class's code (an assertion).
float propertyNumber(const std::vector<tiled::Property>& properties, const std::vector<LevelProperty>& declared,
                     std::string_view name);
int propertyInt(const std::vector<tiled::Property>& properties, const std::vector<LevelProperty>& declared,
                std::string_view name);
bool propertyBool(const std::vector<tiled::Property>& properties, const std::vector<LevelProperty>& declared,
                  std::string_view name);
std::string propertyText(const std::vector<tiled::Property>& properties, const std::vector<LevelProperty>& declared,
                         std::string_view name);

struct LevelClass;
struct LevelLayerClass;

/// What a class's factory gets for one map object.
struct LevelObject {
  Scene& scene;
  const tiled::Map& map;
  const tiled::Object& object;
  glm::vec2 position;  ///< world: a point's point, a rectangle's or tile's centre
  glm::vec2 size;      ///< world units; zero for points
  std::string where;   ///< "FILE: layer \"L\": object 7 \"name\"", for error messages
  const LevelClass* levelClass = nullptr;

  /// The object's declared properties, from the map or their fallbacks.
  float number(std::string_view name) const;
  int integer(std::string_view name) const;
  bool flag(std::string_view name) const;
  std::string text(std::string_view name) const;
};

/// What a layer class's handler gets for one tile layer.
struct LevelLayer {
  Scene& scene;
  const tiled::Map& map;
  const tiled::Layer& layer;
  GameObject& object;  ///< the layer's object, already drawn and (when solid) made ground
  std::string where;
  const LevelLayerClass* layerClass = nullptr;

  /// The layer's declared properties, from the map or their fallbacks.
  float number(std::string_view name) const;
  int integer(std::string_view name) const;
  bool flag(std::string_view name) const;
  std::string text(std::string_view name) const;
};

struct LevelClass {
  std::string name;
  /// Makes the object; returns null after setting error. Field properties are applied afterwards.
  std::function<GameObject*(LevelObject&, std::string& error)> build;
  /// Every custom property the class takes; a map property outside this list is refused.
  std::vector<LevelProperty> properties;
  int minCount = 0;
  int maxCount = 1 << 30;
};

struct LevelLayerClass {
  std::string name;
  std::function<bool(LevelLayer&, std::string& error)> build;
  /// The class's own layer properties, besides the ones every layer takes; all read by build.
  std::vector<LevelProperty> properties;
};

/// A custom property a map may carry, and the values it takes.
struct LevelMapProperty {
  std::string name;
  /// True for a value of the right kind and range; a map with any other is refused.
  std::function<bool(const tiled::Property&)> accepts;
  /// What `accepts` asks for, for the refusal ("a number from 0.5 to 100"); empty: "a value of
  /// the right kind".
  std::string rule;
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
  /// The registered classes, by name (for the level checker and the Tiled project's test).
  static const LevelClass* findClass(const std::string& name);
  static const LevelLayerClass* findLayerClass(const std::string& name);
  static std::vector<const LevelClass*> registeredClasses();
  static std::vector<const LevelLayerClass*> registeredLayerClasses();
  /// Whether a tile layer's tiles are solid ground: the schema's solid property, else whether
  /// its name is the ground's tag.
  static bool isSolidLayer(const tiled::Layer& layer);

  /// Reads the map and builds it into the scene. On a fault nothing stays in the scene and
  /// error names the map, the object or layer, and the problem.
  static bool build(Scene& scene, const std::filesystem::path& file, LevelInfo& info, std::string& error);
  /// The same from a map already read (its file names it in the faults).
  static bool build(Scene& scene, const tiled::Map& map, LevelInfo& info, std::string& error);

  /// Reads the map's own properties into info; false after setting error for an unknown one or
  /// a value of the wrong kind.
  static bool readInfo(const tiled::Map& map, LevelInfo& info, std::string& error);

  /// Sets behaviours' public fields on an object and its children from the map's properties
  /// that the class declares as fields (checked against the declaration first). Returns false
  /// after setting error for a field no behaviour has, or a value of the wrong type.
  static bool applyProperties(GameObject& object, const std::vector<tiled::Property>& properties,
                              const std::vector<LevelProperty>& declared, const std::string& className,
                              const std::string& where, std::string& error);
};

}  // namespace astro
