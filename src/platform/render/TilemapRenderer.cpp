// Drawing the tiles in view with edges rounded to whole pixels, so neighbours never leave seams.
#include "platform/render/TilemapRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Tilemap.h"
#include "platform/render/detail/Painter.h"

namespace astro {

Tilemap* TilemapRenderer::tilemap() const {
  return gameObject().getComponent<Tilemap>();
}

Bounds TilemapRenderer::bounds() const {
  const Tilemap* map = tilemap();
  return map ? map->bounds() : Bounds{};
}

void TilemapRenderer::draw(detail::Painter& painter) {
  Tilemap* map = tilemap();
  // The tile count lets an empty layer leave before any per-cell work.
  if (!map || map->tileCount() == 0 || map->color().a <= 0.0f) return;
  const std::shared_ptr<const Atlas>& tileset = map->tileset();
  const Bounds layer = map->bounds();
  const Bounds& view = painter.view();
  const glm::vec2 cell = map->cellWorldSize();
  // A zero scale would make the divisions below meaningless.
  if (cell.x <= 0 || cell.y <= 0) return;
  // Columns touched by the view, clamped to the grid. With the layer at x 0, cells 1 wide and a
  // view from 2.5 to 6.2, columns 2 to 6 are drawn.
  int x0 = std::max(0, static_cast<int>(std::floor((view.min.x - layer.min.x) / cell.x)));
  int x1 = std::min(map->columns() - 1, static_cast<int>(std::floor((view.max.x - layer.min.x) / cell.x)));
  // Rows count down from the layer's top edge, so the view's top gives the first row and its
  // bottom the last.
  int y0 = std::max(0, static_cast<int>(std::floor((layer.max.y - view.max.y) / cell.y)));
  int y1 = std::min(map->rows() - 1, static_cast<int>(std::floor((layer.max.y - view.min.y) / cell.y)));
  // The ranges come out reversed when the layer lies wholly outside the view or has no cells; the
  // edge arrays below rely on at least one column and row.
  if (x1 < x0 || y1 < y0) return;

  // Pixel edges of the columns and rows in view, shared by neighbouring tiles.
  std::vector<float> left(static_cast<size_t>(x1 - x0 + 2)), top(static_cast<size_t>(y1 - y0 + 2));
  // Runs one past the last column, because n tiles have n + 1 edges. Cells 10.4 pixels wide get
  // edges 0, 10, 21, 31, so widths vary by a pixel but neighbours still meet.
  for (int x = x0; x <= x1 + 1; ++x) {
    float wx = layer.min.x + static_cast<float>(x) * cell.x;
    left[static_cast<size_t>(x - x0)] = std::round(painter.toScreen({wx, 0.0f}).x);
  }
  for (int y = y0; y <= y1 + 1; ++y) {
    float wy = layer.max.y - static_cast<float>(y) * cell.y;
    top[static_cast<size_t>(y - y0)] = std::round(painter.toScreen({0.0f, wy}).y);
  }
  const Color& color = map->color();
  // Without a tileset the frame count is 0, so each tile in view takes the placeholder branch and
  // drawFrame is not reached with a null tileset.
  const int frames = tileset ? tileset->frameCount() : 0;
  for (int y = y0; y <= y1; ++y) {
    float ty = top[static_cast<size_t>(y - y0)], by = top[static_cast<size_t>(y - y0 + 1)];
    for (int x = x0; x <= x1; ++x) {
      const Tilemap::Cell& c = map->cell(x, y);
      if (c.tile < 0) continue;
      float lx = left[static_cast<size_t>(x - x0)], rx = left[static_cast<size_t>(x - x0 + 1)];
      SDL_FRect dst{lx, ty, rx - lx, by - ty};
      ++painter.stats().tiles;
      if (c.tile >= frames) {
        // Logged once per renderer, since draw would otherwise repeat the message for each bad
        // tile on each call. Later missing tiles still get their placeholder.
        if (!reportedMissing_) {
          reportedMissing_ = true;
          log::error(fmt::format("TILESET {} HAS NO TILE {}", tileset ? tileset->name() : "?", c.tile));
        }
        painter.placeholder(dst);
        continue;
      }
      painter.drawFrame(tileset, c.tile, {}, dst, c.flipX, c.flipY, 0.0f, color);
    }
  }
}

}  // namespace astro
