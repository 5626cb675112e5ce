// Atlas indexes: JSON parsing, tile grids, the shared cache and sprite lookup.
#include "platform/render/Atlas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>

#include "platform/base/Assets.h"
#include "platform/base/OutsideFile.h"
#include "platform/engine/Log.h"
#include "platform/render/detail/TextureStore.h"

namespace astro {

namespace {

// Weak pointers let an atlas go when its last user does; the expired entry stays until a new atlas
// of that name replaces it. The transparent comparison allows lookup by string_view without making
// a string.
std::map<std::string, std::weak_ptr<const Atlas>, std::less<>>& cache() {
  static std::map<std::string, std::weak_ptr<const Atlas>, std::less<>> c;
  return c;
}

std::set<std::string, std::less<>>& reported() {
  static std::set<std::string, std::less<>> r;
  return r;
}

// From a picture's path to its half-size picture. Entries outlive the atlas that brought them.
std::map<std::filesystem::path, std::filesystem::path>& halfImages() {
  static std::map<std::filesystem::path, std::filesystem::path> h;
  return h;
}

// The key decides, not the message: a second, different fault under the same key is not logged.
void reportOnce(const std::string& key, const std::string& message) {
  if (reported().insert(key).second) log::error(message);
}

// An absolute path must be an existing file, or the result is empty. For other names the index
// comes first: "ground" is tried as "ground.json" and then as "ground".
std::filesystem::path resolve(std::string_view name) {
  std::filesystem::path direct(name);
  std::error_code ec;
  if (direct.is_absolute()) return std::filesystem::is_regular_file(direct, ec) ? direct : std::filesystem::path{};
  if (auto p = assetPath(std::string(name) + ".json"); !p.empty()) return p;
  return assetPath(name);
}

// Atlas pictures are at most this many pixels across; every rectangle lies within.
constexpr int kLargestPicture = 1 << 16;

// Stricter than a plain read: 12.0 is refused because it is not stored as an integer. The range is
// checked before the conversion to int, which would otherwise wrap a huge value silently. Negative
// numbers within the range pass here and are left to the caller to judge.
int intField(const nlohmann::json& o, const char* key, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number_integer()) {
    throw std::runtime_error(fmt::format("{} needs a whole number \"{}\"", where, key));
  }
  if (!numberWithin(*it, -kLargestPicture, kLargestPicture)) {
    throw std::runtime_error(fmt::format("{}: \"{}\" is {}, outside -{} to {} pixels", where, key, it->dump(),
                                         kLargestPicture, kLargestPicture));
  }
  return it->get<int>();
}

// A pivot is a share of its frame: well inside a few frames of it.
float pivotNumber(const nlohmann::json& v, const std::string& where) {
  if (!numberWithin(v, -100.0, 100.0)) throw std::runtime_error(where + ": a pivot is outside -100 to 100");
  return v.get<float>();
}

// Throws on the first fault, with the frame's name in the message, and so the whole index is
// refused. The pivot is optional and keeps its default when no key gives one.
AtlasFrame parseFrame(const std::string& name, const nlohmann::json& f) {
  std::string where = fmt::format("frame \"{}\"", name);
  if (!f.is_object()) throw std::runtime_error(where + " is not an object");
  AtlasFrame frame;
  frame.name = name;
  frame.x = intField(f, "x", where);
  frame.y = intField(f, "y", where);
  frame.w = intField(f, "w", where);
  frame.h = intField(f, "h", where);
  if (frame.x < 0 || frame.y < 0 || frame.w <= 0 || frame.h <= 0) {
    throw std::runtime_error(where + " has a negative or empty rectangle");
  }
  // Either key may stand alone. These values are taken as they are, without the flip that "pivot"
  // gets below.
  for (auto [key, slot] : {std::pair{"pivotX", &frame.pivot.x}, std::pair{"pivotY", &frame.pivot.y}}) {
    if (auto it = f.find(key); it != f.end()) {
      if (!it->is_number()) throw std::runtime_error(fmt::format("{}: \"{}\" is not a number", where, key));
      *slot = pivotNumber(*it, where);
    }
  }
  // The art tools write "pivot": [x, y] measured from the frame's top-left corner, y down.
  if (auto it = f.find("pivot"); it != f.end()) {
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
      throw std::runtime_error(where + ": \"pivot\" must be [x, y]");
    }
    // Read last, so it wins over pivotX and pivotY. The flip turns y down into y up: [0.5, 1], the
    // middle of the bottom edge, becomes (0.5, 0).
    frame.pivot = {pivotNumber((*it)[0], where), 1.0f - pivotNumber((*it)[1], where)};
  }
  return frame;
}

}  // namespace

// The surface is the atlas's own converted copy, made in fromSurface().
Atlas::~Atlas() {
  if (memoryImage_) SDL_FreeSurface(memoryImage_);
}

// A linear search by exact name. The first of several equal names wins, and -1 means there is
// none.
int Atlas::findFrame(std::string_view frameName) const {
  for (size_t i = 0; i < frames_.size(); ++i) {
    if (frames_[i].name == frameName) return static_cast<int>(i);
  }
  return -1;
}

// Throws std::runtime_error for an index it cannot accept, which load() turns into one log line
// and a null result. Picture names are taken relative to folder. Optional fields that are absent
// leave the atlas's defaults standing.
std::shared_ptr<Atlas> Atlas::parse(const std::string& json, const std::filesystem::path& folder, std::string name) {
  std::string error;
  std::optional<nlohmann::json> parsed = parseOutsideJson(json, "not JSON at " + name, error);
  if (!parsed) throw std::runtime_error(error);
  const nlohmann::json& doc = *parsed;
  if (!doc.is_object()) throw std::runtime_error("the index is not a JSON object");
  auto atlas = std::make_shared<Atlas>();
  atlas->name_ = std::move(name);
  auto image = doc.find("image");
  if (image == doc.end() || !image->is_string() || image->get<std::string>().empty()) {
    throw std::runtime_error("needs \"image\", the file name of the picture");
  }
  atlas->imagePath_ = folder / image->get<std::string>();
  if (auto half = doc.find("halfImage"); half != doc.end()) {
    if (!half->is_string() || half->get<std::string>().empty()) {
      throw std::runtime_error("\"halfImage\" must be the file name of the half-size picture");
    }
    atlas->halfImagePath_ = folder / half->get<std::string>();
  }
  if (auto ppu = doc.find("pixelsPerUnit"); ppu != doc.end()) {
    if (!numberWithin(*ppu, 1e-3, 1e6) || ppu->get<float>() <= 0) {
      throw std::runtime_error("\"pixelsPerUnit\" must be above 0 and at most 1000000");
    }
    atlas->pixelsPerUnit_ = ppu->get<float>();
  }
  if (auto filter = doc.find("filter"); filter != doc.end()) {
    // A value that is not a string becomes empty text and fails below like an unknown name.
    // "nearest" passes and leaves the default filter in place.
    std::string f = filter->is_string() ? filter->get<std::string>() : "";
    if (f == "linear") {
      atlas->filter_ = Filter::Linear;
    } else if (f != "nearest") {
      throw std::runtime_error("\"filter\" must be \"nearest\" or \"linear\"");
    }
  }
  auto frames = doc.find("frames");
  if (frames == doc.end()) throw std::runtime_error("needs \"frames\"");
  if (frames->is_object()) {
    // The JSON library hands out object members sorted by name, so frame "10" comes before "2".
    // The list form below keeps the order of the file.
    for (const auto& [frameName, f] : frames->items()) atlas->frames_.push_back(parseFrame(frameName, f));
  } else if (frames->is_array()) {
    for (const auto& f : *frames) {
      // An entry that is not an object takes the end iterator, so it gets the same error as one
      // without a name.
      auto n = f.is_object() ? f.find("name") : f.end();
      if (n == f.end() || !n->is_string()) throw std::runtime_error("every frame of the list needs a \"name\"");
      atlas->frames_.push_back(parseFrame(n->get<std::string>(), f));
    }
  } else {
    throw std::runtime_error("\"frames\" must be an object of frames by name");
  }
  return atlas;
}

// Returns null on failure. Failures are not cached, so a later call tries the file again, but the
// shared "atlas:" key keeps the log to one line per name.
std::shared_ptr<const Atlas> Atlas::load(std::string_view name) {
  auto& c = cache();
  if (auto it = c.find(name); it != c.end()) {
    // An expired entry falls through and the index is read again.
    if (auto alive = it->second.lock()) return alive;
  }
  std::filesystem::path path = resolve(name);
  if (path.empty()) {
    reportOnce(fmt::format("atlas:{}", name), fmt::format("ATLAS NOT FOUND: \"{}\"", name));
    return nullptr;
  }
  OutsideFile text = readOutsideFile(path, kMaxIndexBytes);
  if (!text.read()) {
    reportOnce(fmt::format("atlas:{}", name), "ATLAS " + text.error);
    return nullptr;
  }
  try {
    std::shared_ptr<const Atlas> atlas = parse(text.bytes, path.parent_path(), std::string(name));
    c[std::string(name)] = atlas;
    // Recorded by picture path, so halfImageOf() can answer without an atlas at hand.
    if (!atlas->halfImagePath().empty()) halfImages()[atlas->imagePath()] = atlas->halfImagePath();
    detail::prefetchPicture(*atlas);
    return atlas;
  } catch (const std::exception& e) {
    reportOnce(fmt::format("atlas:{}", name), fmt::format("ATLAS {}: {}", path.string(), e.what()));
    return nullptr;
  }
}

// Frames are named "0", "1" and so on, row by row from the top left. With margin 1, spacing 2,
// tiles of 16 by 16 and 4 columns, frame 5 is column 1 of row 1, at x = 1 + 18 = 19 and y = 19.
// The result is not put in the cache.
std::shared_ptr<const Atlas> Atlas::grid(std::string name, std::filesystem::path image, int tileWidth, int tileHeight,
                                         int columns, int count, int margin, int spacing, float pixelsPerUnit) {
  auto atlas = std::make_shared<Atlas>();
  atlas->name_ = std::move(name);
  atlas->imagePath_ = std::move(image);
  // Without a given scale, one tile is one world unit high.
  atlas->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : static_cast<float>(tileHeight);
  // Zero columns would divide by zero in the loop.
  columns = std::max(columns, 1);
  for (int i = 0; i < count; ++i) {
    AtlasFrame f;
    f.name = std::to_string(i);
    f.x = margin + (i % columns) * (tileWidth + spacing);
    f.y = margin + (i / columns) * (tileHeight + spacing);
    f.w = tileWidth;
    f.h = tileHeight;
    atlas->frames_.push_back(std::move(f));
  }
  return atlas;
}

// Works on a converted copy, so the caller keeps its own surface. The atlas is entered in the
// cache and replaces an entry of the same name; load() finds it there for as long as something
// holds it.
std::shared_ptr<const Atlas> Atlas::fromSurface(std::string name, SDL_Surface* image, std::vector<AtlasFrame> frames,
                                                float pixelsPerUnit, Filter filter) {
  auto atlas = std::make_shared<Atlas>();
  atlas->name_ = std::move(name);
  atlas->memoryImage_ = image ? SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  atlas->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  atlas->filter_ = filter;
  atlas->frames_ = std::move(frames);
  cache()[atlas->name_] = atlas;
  return atlas;
}

// Knows just the pictures of indexes that load() has read; for others the path is empty.
std::filesystem::path Atlas::halfImageOf(const std::filesystem::path& image) {
  auto it = halfImages().find(image);
  return it == halfImages().end() ? std::filesystem::path{} : it->second;
}

// Both ways yield a new ARGB8888 surface that passes to the caller, who has to free it. A memory
// atlas hands out a copy, so its own picture survives that. Null means the picture could not be
// read or converted.
SDL_Surface* Atlas::decodeImage() const {
  if (memoryImage_) return SDL_ConvertSurfaceFormat(memoryImage_, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Surface* loaded = IMG_Load(imagePath_.string().c_str());
  if (!loaded) {
    reportOnce(fmt::format("image:{}", name_),
               fmt::format("ATLAS {}: CANNOT READ IMAGE {}: {}", name_, imagePath_.string(), IMG_GetError()));
    return nullptr;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return argb;
}

// Does not log here, since load() has already reported the atlas.
Sprite Sprite::find(std::string_view atlasName, std::string_view frameName) {
  auto atlas = Atlas::load(atlasName);
  if (!atlas) {
    Sprite missing;
    missing.missing = true;
    return missing;
  }
  return find(atlas, frameName);
}

// Never fails outright: without the atlas or the frame, the sprite comes back with frame -1 and
// marked missing.
Sprite Sprite::find(const std::shared_ptr<const Atlas>& atlas, std::string_view frameName) {
  Sprite s;
  s.atlas = atlas;
  s.frame = atlas ? atlas->findFrame(frameName) : -1;
  if (s.frame < 0) {
    s.missing = true;
    std::string atlasName = atlas ? atlas->name() : std::string("?");
    reportOnce(fmt::format("frame:{}:{}", atlasName, frameName),
               fmt::format("ATLAS {} HAS NO FRAME \"{}\"", atlasName, frameName));
  }
  return s;
}

// In world units: a frame of 32 by 16 pixels at 16 pixels per unit is 2 by 1. A missing sprite
// still takes up 1 by 1, while one that was simply not set has no size.
glm::vec2 Sprite::size() const {
  if (const AtlasFrame* f = frameData()) return glm::vec2(f->w, f->h) / atlas->pixelsPerUnit();
  return missing ? glm::vec2(1.0f) : glm::vec2(0.0f);
}

// Falls back to the centre when there is no frame to ask.
glm::vec2 Sprite::pivot() const {
  if (const AtlasFrame* f = frameData()) return f->pivot;
  return glm::vec2(0.5f);
}

}  // namespace astro
