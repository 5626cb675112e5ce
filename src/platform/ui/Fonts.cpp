// The font cache.
#include "platform/ui/Fonts.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <map>
#include <set>
#include <utility>

#include "platform/base/Assets.h"
#include "platform/engine/Log.h"

namespace astro::fonts {

namespace {
// Opens fonts on first request and keeps them in one process-wide cache keyed by face and pixel
// size. get starts SDL_ttf when needed, and the cache's destructor closes what is still open
// before shutting the library down. The cache owns every font it returns, so callers must not
// close them.
constexpr std::size_t kMaxOpenFonts = 48;  // sizes change with the window; old ones are dropped

struct Cache {
  std::map<std::pair<FontFace, int>, TTF_Font*> open;
  std::set<FontFace> reported;  // faces whose failure was logged once already
  ~Cache() {
    for (auto& [key, font] : open) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
  }
};

Cache& cache() {
  static Cache c;
  return c;
}
}  // namespace

const char* assetName(FontFace face) {
  switch (face) {
    case FontFace::Sans:
      return "fonts/DejaVuSans.ttf";
    case FontFace::SansBold:
      return "fonts/DejaVuSans-Bold.ttf";
    case FontFace::Title:
      return "fonts/Comfortaa-Regular.ttf";
    case FontFace::TitleBold:
      return "fonts/Comfortaa-Bold.ttf";
  }
  return "fonts/DejaVuSans.ttf";
}

TTF_Font* get(FontFace face, int pixelSize) {
  if (pixelSize < 1) pixelSize = 1;
  Cache& c = cache();
  auto key = std::make_pair(face, pixelSize);
  if (auto it = c.open.find(key); it != c.open.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (c.reported.insert(face).second) log::error(fmt::format("FONTS CANNOT START: {}", TTF_GetError()));
    return nullptr;
  }
  if (c.open.size() >= kMaxOpenFonts) closeAll();
  auto path = assetPath(assetName(face));
  TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.string().c_str(), pixelSize);
  if (!font) {
    if (c.reported.insert(face).second) {
      // A file that is there but cannot be opened as a font (cut short, damaged) is not missing.
      log::error(path.empty()
                     ? fmt::format("FONT {} NOT FOUND: no such asset", assetName(face))
                     : fmt::format("FONT {} UNREADABLE {}: {}", assetName(face), path.string(), TTF_GetError()));
    }
    return nullptr;
  }
  c.open[key] = font;
  return font;
}

void closeAll() {
  for (auto& [key, font] : cache().open) TTF_CloseFont(font);
  cache().open.clear();
}

}  // namespace astro::fonts
