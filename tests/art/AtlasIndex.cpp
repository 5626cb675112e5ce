// Loading and checking the atlas index: files present, images the size they claim, frames
// inside their image and apart from each other, clips complete, tile grids regular.
#include "art/AtlasIndex.h"

#include <cmath>
#include <fstream>

#include "platform/content/Assets.h"

namespace astro::test {

namespace {

// Fills out on success and fault on failure. The fault carries no file name, so callers put it in
// front.
bool readJson(const std::filesystem::path& path, nlohmann::json& out, std::string& fault) {
  std::ifstream in(path);
  if (!in) {
    fault = "cannot be read";
    return false;
  }
  // A syntax error becomes text here, so one broken file does not stop the others from being
  // checked.
  try {
    out = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    fault = std::string("not valid JSON: ") + e.what();
    return false;
  }
  return true;
}

/// Width and height from a PNG's header, or {0, 0} when the file is not a PNG.
std::pair<int, int> pngSize(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char b[24] = {};
  // The 24 bytes are the signature (8), the first chunk's length and type (4 + 4), and the width
  // and height (4 + 4). A missing or shorter file fails this read.
  if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return {0, 0};
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(sig, sig + 8, b) || std::string(reinterpret_cast<char*>(b + 12), 4) != "IHDR") return {0, 0};
  // PNG numbers are big-endian: bytes 0, 0, 1, 0 give 256.
  auto be = [&](int k) { return (b[k] << 24) | (b[k + 1] << 16) | (b[k + 2] << 8) | b[k + 3]; };
  return {be(16), be(20)};
}

// Walks the whole document and appends names without removing duplicates. A known key whose value
// has an unexpected type is not skipped but searched like any other value.
void collect(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      if ((key == "frame" || key == "sprite") && value.is_string()) {
        out.push_back(value.get<std::string>());
      } else if (key == "clip" && value.is_string()) {
        // The trailing slash tells missing() to look for a clip instead of a single frame:
        // "astronauta/run" is stored as "astronauta/run/".
        out.push_back(value.get<std::string>() + "/");
      } else if (key == "frames" && value.is_array()) {
        // A list may mix plain names with objects such as {"frame": "astronauta/idle/1", "time":
        // 0.2}; the objects go through collect again, which picks up their "frame" key.
        for (const auto& f : value) {
          if (f.is_string())
            out.push_back(f.get<std::string>());
          else
            collect(f, out);
        }
      } else {
        collect(value, out);
      }
    }
  } else if (j.is_array()) {
    for (const auto& v : j) collect(v, out);
  }
}

}  // namespace

AtlasIndex AtlasIndex::load(const std::filesystem::path& spritesFolder) {
  AtlasIndex index;
  index.folder_ = spritesFolder;
  nlohmann::json list;
  std::string fault;
  // Without a usable list there is nothing to check, so both early returns give an index that
  // holds a single error and no frames.
  if (!readJson(spritesFolder / "atlases.json", list, fault)) {
    index.errors_.push_back("atlases.json: " + fault);
    return index;
  }
  if (!list.contains("atlases") || !list["atlases"].is_array()) {
    index.errors_.push_back("atlases.json: needs an \"atlases\" list");
    return index;
  }
  // The order of the list matters: a frame name used twice stays with the first atlas, and the
  // error is put on the later one.
  for (const auto& a : list["atlases"]) index.loadAtlas(a.get<std::string>());
  return index;
}

// Only an unreadable file ends the work early. Every other fault is noted and the checks go on, so
// one load can report several faults of the same atlas.
void AtlasIndex::loadAtlas(const std::string& file) {
  nlohmann::json doc;
  std::string fault;
  if (!readJson(folder_ / file, doc, fault)) {
    errors_.push_back(file + ": " + fault);
    return;
  }
  const std::string image = doc.value("image", std::string());
  const int width = doc.value("width", 0), height = doc.value("height", 0);
  auto [pw, ph] = pngSize(folder_ / image);
  // pngSize gives a width of 0 for a missing file as well as for one that is not a PNG, hence the
  // shared message.
  if (image.empty() || pw == 0) {
    errors_.push_back(file + ": its image \"" + image + "\" is missing or not a PNG");
  } else if (pw != width || ph != height) {
    errors_.push_back(file + ": says " + std::to_string(width) + "x" + std::to_string(height) + " but " + image +
                      " is " + std::to_string(pw) + "x" + std::to_string(ph));
  }
  if (doc.value("pixelsPerUnit", 0.0) <= 0) errors_.push_back(file + ": pixelsPerUnit must be positive");
  // An atlas without frames or clips loops over this empty object, with no special case further
  // down.
  static const nlohmann::json none = nlohmann::json::object();
  const nlohmann::json& frameList = doc.contains("frames") && doc["frames"].is_object() ? doc["frames"] : none;
  const nlohmann::json& clipList = doc.contains("clips") && doc["clips"].is_object() ? doc["clips"] : none;
  // Held apart from frames_ until the checks are done: the overlap test needs only frames that
  // share this image, and the duplicate test only those of earlier atlases.
  std::vector<std::pair<std::string, AtlasFrame>> here;
  for (const auto& [name, f] : frameList.items()) {
    // The defaults are out of range on purpose: a missing x or y becomes -1 and a missing w or h
    // becomes 0, which the bounds check below reports.
    AtlasFrame fr{file, f.value("x", -1), f.value("y", -1), f.value("w", 0), f.value("h", 0), 0, 0};
    if (f.contains("pivot") && f["pivot"].is_array() && f["pivot"].size() == 2) {
      fr.pivotX = f["pivot"][0].get<float>();
      fr.pivotY = f["pivot"][1].get<float>();
    } else {
      errors_.push_back(file + ": frame " + name + " has no pivot [x, y]");
    }
    // Measured against the size the atlas states, not the PNG's, so a wrong stated size can also
    // show up here.
    if (fr.w <= 0 || fr.h <= 0 || fr.x < 0 || fr.y < 0 || fr.x + fr.w > width || fr.y + fr.h > height)
      errors_.push_back(file + ": frame " + name + " lies outside its image");
    if (!std::isfinite(fr.pivotX) || !std::isfinite(fr.pivotY) || std::abs(fr.pivotX) > 4 || std::abs(fr.pivotY) > 4)
      errors_.push_back(file + ": frame " + name + " has a pivot far outside the frame");
    if (auto it = frames_.find(name); it != frames_.end())
      errors_.push_back(file + ": frame " + name + " is also in " + it->second.atlas);
    here.emplace_back(name, fr);
  }
  for (size_t i = 0; i < here.size(); ++i) {
    // Starting at i + 1 compares each pair once and no frame with itself. The strict comparisons
    // let frames touch: one spanning 0 to 20 does not overlap one that starts at 20.
    for (size_t k = i + 1; k < here.size(); ++k) {
      const auto& a = here[i].second;
      const auto& b = here[k].second;
      if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
        errors_.push_back(file + ": frames " + here[i].first + " and " + here[k].first + " overlap");
    }
  }
  // emplace leaves an existing entry alone, so the first atlas keeps a duplicated name. This must
  // come before the clip and grid checks, which look their frames up in frames_.
  for (auto& [name, fr] : here) frames_.emplace(name, fr);
  for (const auto& [clip, c] : clipList.items()) {
    const int count = c.value("frames", 0);
    if (count <= 0 || c.value("fps", 0.0) <= 0) errors_.push_back(file + ": clip " + clip + " needs frames and fps");
    for (int i = 0; i < count; ++i) {
      // A clip of 2 frames named x/run needs x/run/0 and x/run/1, counted from 0 without gaps.
      // Frames of atlases loaded earlier count too.
      if (!frames_.count(clip + "/" + std::to_string(i)))
        errors_.push_back(file + ": clip " + clip + " lacks frame " + std::to_string(i));
    }
    // The stated count is kept even when frames are lacking, so clipLength repeats what the atlas
    // claims.
    clips_[clip] = count;
  }
  if (doc.contains("grid")) {
    const auto& gd = doc["grid"];
    const int tile = gd.value("tile", 0), margin = gd.value("margin", 0), spacing = gd.value("spacing", 0);
    const int cols = gd.value("columns", 1);
    static const nlohmann::json noTiles = nlohmann::json::array();
    const nlohmann::json& tiles = doc.contains("tiles") && doc["tiles"].is_array() ? doc["tiles"] : noTiles;
    for (size_t i = 0; i < tiles.size(); ++i) {
      const std::string name = tiles[i].get<std::string>();
      auto it = frames_.find(name);
      // Tiles fill the grid row by row. With 8 columns, tile 64, margin 2 and spacing 4, tile 10
      // falls in column 2, row 1, and must start at x = 2 + 2 * 68 = 138 and y = 2 + 68 = 70.
      const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
      // The test for an unknown name must stay first, since the others read through the iterator.
      if (it == frames_.end() || it->second.w != tile || it->second.h != tile ||
          it->second.x != margin + col * (tile + spacing) || it->second.y != margin + row * (tile + spacing))
        errors_.push_back(file + ": tile " + std::to_string(i) + " (" + name + ") is off its grid cell");
    }
  }
}

// The static is filled by the first call and shared by later ones. When the list is not found,
// callers still get an index, empty but for an error that says what to build.
const AtlasIndex& AtlasIndex::game() {
  static const AtlasIndex index = [] {
    auto list = astro::assetPath("sprites/atlases.json");
    if (list.empty()) {
      AtlasIndex none;
      none.errors_.push_back("sprites/atlases.json is in no asset folder: build the astro_assets target");
      return none;
    }
    // The list names its atlases relative to its own folder, so load gets the folder and not the
    // file.
    return load(list.parent_path());
  }();
  return index;
}

// The pointer leads into frames_, so it lasts only as long as the index does. The map's default
// comparison cannot search by string_view, hence the temporary string.
const AtlasFrame* AtlasIndex::find(std::string_view frame) const {
  auto it = frames_.find(std::string(frame));
  return it == frames_.end() ? nullptr : &it->second;
}

int AtlasIndex::clipLength(std::string_view clip) const {
  auto it = clips_.find(std::string(clip));
  return it == clips_.end() ? 0 : it->second;
}

std::vector<std::string> AtlasIndex::missing(const std::vector<std::string>& names) const {
  std::vector<std::string> out;
  for (const auto& n : names) {
    // "astronauta/run/" is looked up as the clip "astronauta/run". The empty test protects back();
    // an empty name is then looked up as a frame.
    const bool ok = !n.empty() && n.back() == '/' ? hasClip(n.substr(0, n.size() - 1)) : has(n);
    if (!ok) out.push_back(n);
  }
  return out;
}

std::vector<std::string> frameReferences(const nlohmann::json& doc) {
  std::vector<std::string> out;
  collect(doc, out);
  return out;
}

std::vector<std::string> unknownFrameReferences(const std::filesystem::path& folder, const AtlasIndex& index) {
  std::vector<std::string> out;
  std::error_code ec;
  // A folder that does not exist gives an empty list rather than an exception.
  if (!std::filesystem::is_directory(folder, ec)) return out;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec)) {
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  }
  // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    // generic_string writes forward slashes on every platform, so the tests can compare whole
    // lines.
    const std::string name = std::filesystem::relative(path, folder).generic_string();
    nlohmann::json doc;
    std::string fault;
    if (!readJson(path, doc, fault)) {
      out.push_back(name + ": " + fault);
      continue;
    }
    for (const auto& ref : index.missing(frameReferences(doc))) out.push_back(name + ": " + ref);
  }
  return out;
}

}  // namespace astro::test
