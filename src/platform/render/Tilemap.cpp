// Tile layer cells and their places in the world.
#include "platform/render/Tilemap.h"

#include <cmath>

#include "platform/engine/GameObject.h"

namespace astro {

namespace {
// Shared result for reads outside the grid. cell() returns a reference, so it needs an object that
// outlives the call.
const Tilemap::Cell kEmpty{};
}

Tilemap::Tilemap(int columns, int rows, std::shared_ptr<const Atlas> tileset) : tileset_(std::move(tileset)) {
  resize(columns, rows);
}

// Old contents are dropped, not shifted into the new shape. Negative sizes become 0, which leaves
// a grid where every cell reads as empty.
void Tilemap::resize(int columns, int rows) {
  columns_ = std::max(columns, 0);
  rows_ = std::max(rows, 0);
  cells_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), Cell{});
  tileCount_ = 0;
}

void Tilemap::setTileset(std::shared_ptr<const Atlas> tileset) {
  tileset_ = std::move(tileset);
}

void Tilemap::setTile(int x, int y, int tile, bool flipX, bool flipY) {
  if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return;
  Cell& c = cells_[static_cast<size_t>(y) * static_cast<size_t>(columns_) + static_cast<size_t>(x)];
  // Keeps the count in step without rescanning: tile 3 over an empty cell adds 1, 5 over 3 adds 0,
  // and -1 over 5 takes 1 away. It must run before the cell is overwritten.
  tileCount_ += (tile >= 0 ? 1 : 0) - (c.tile >= 0 ? 1 : 0);
  c = Cell{tile < 0 ? -1 : tile, flipX, flipY};
}

const Tilemap::Cell& Tilemap::cell(int x, int y) const {
  if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return kEmpty;
  return cells_[static_cast<size_t>(y) * static_cast<size_t>(columns_) + static_cast<size_t>(x)];
}

glm::vec2 Tilemap::cellWorldSize() const {
  glm::vec3 s = transform().lossyScale();
  // A mirrored object has a negative scale; the absolute value keeps sizes positive, so the layer
  // still extends right and down.
  return glm::vec2(std::fabs(s.x), std::fabs(s.y)) * cellSize;
}

Bounds Tilemap::cellBounds(int x, int y) const {
  glm::vec2 origin(transform().position());
  glm::vec2 size = cellWorldSize();
  // World y points up while rows count down, hence the minus. With the origin at (10, 5) and cells
  // 2 wide and high, cell (1, 2) spans x 12 to 14 and y -1 to 1.
  glm::vec2 topLeft{origin.x + static_cast<float>(x) * size.x, origin.y - static_cast<float>(y) * size.y};
  return {{topLeft.x, topLeft.y - size.y}, {topLeft.x + size.x, topLeft.y}};
}

std::optional<glm::ivec2> Tilemap::worldToCell(glm::vec2 world) const {
  glm::vec2 origin(transform().position());
  glm::vec2 size = cellWorldSize();
  // An object scaled to zero has no cells to hit, and the divisions below need a size above zero.
  if (size.x <= 0 || size.y <= 0) return std::nullopt;
  // Floor, not truncation: half a cell left of the layer gives -1 and is rejected, where
  // truncation would give column 0.
  int x = static_cast<int>(std::floor((world.x - origin.x) / size.x));
  int y = static_cast<int>(std::floor((origin.y - world.y) / size.y));
  if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return std::nullopt;
  return glm::ivec2(x, y);
}

Bounds Tilemap::bounds() const {
  glm::vec2 origin(transform().position());
  glm::vec2 size = cellWorldSize() * glm::vec2(columns_, rows_);
  return {{origin.x, origin.y - size.y}, {origin.x + size.x, origin.y}};
}

}  // namespace astro
