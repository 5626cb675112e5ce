// A tile layer: a grid of tiles from one tileset, with a colour whose alpha fades the whole layer.
// TilemapRenderer draws it; this component holds the cells.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/AnimationTargets.h"
#include "platform/render/Atlas.h"
#include "platform/render/Bounds.h"
#include "platform/render/Color.h"

namespace astro {

/// Cells are counted from the layer's top-left corner: column x to the right, row y downwards,
/// as a map editor lays them out. The object's position is the top-left corner of cell (0, 0);
/// each cell is cellSize world units square, times the object's scale (the layer is not turned).
class Tilemap : public Component, public AlphaTarget {
 public:
  struct Cell {
    std::int32_t tile = -1;  ///< frame of the tileset, -1 for none
    bool flipX = false;
    bool flipY = false;
  };

  Tilemap() = default;
  Tilemap(int columns, int rows, std::shared_ptr<const Atlas> tileset);

  /// Clears and resizes the grid.
  void resize(int columns, int rows);
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  void setTileset(std::shared_ptr<const Atlas> tileset);
  const std::shared_ptr<const Atlas>& tileset() const { return tileset_; }

  /// Out-of-range cells are ignored (and read as empty).
  void setTile(int x, int y, int tile, bool flipX = false, bool flipY = false);
  const Cell& cell(int x, int y) const;
  bool hasTile(int x, int y) const { return cell(x, y).tile >= 0; }
  int tileCount() const { return tileCount_; }

  /// World units per cell (before the object's scale).
  float cellSize = 1.0f;

  /// Multiplies every tile; its alpha fades the whole layer.
  const Color& color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  float alpha() const override { return color_.a; }
  void setAlpha(float a) override { color_.a = a; }

  /// The world rectangle of a cell, and the cell at a world point (if inside the layer).
  Bounds cellBounds(int x, int y) const;
  std::optional<glm::ivec2> worldToCell(glm::vec2 world) const;
  /// The whole layer in world units.
  Bounds bounds() const;
  /// The world size of a cell, with the object's scale.
  glm::vec2 cellWorldSize() const;

 private:
  int columns_ = 0;
  int rows_ = 0;
  int tileCount_ = 0;
  std::vector<Cell> cells_;
  std::shared_ptr<const Atlas> tileset_;
  Color color_ = Color::white();
};

}  // namespace astro
