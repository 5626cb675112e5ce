// Ground from a tile grid: the solid cells become merged outlines (or merged rectangles), so
// bodies run across a floor of many tiles without catching on the seams between them.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace astro {

class GameObject;
class Scene;

/// A grid of tiles as a tile map holds it: row 0 at the top, x to the right.
struct TileGrid {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> cells;  ///< width × height, row after row; non-zero is solid
  glm::vec2 tileSize{1.0f, 1.0f};   ///< world units
  glm::vec2 origin{0.0f, 0.0f};     ///< world position of the top-left corner of cell (0, 0)

  bool solid(int x, int row) const {
    return x >= 0 && row >= 0 && x < width && row < height &&
           cells[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)] != 0;
  }
  /// Empty when the grid is sound; otherwise what is wrong with it.
  std::string fault() const;
};

/// A rectangle of cells, in the grid's own space (origin at the top-left corner, y up).
struct TileRect {
  glm::vec2 centre{0.0f};
  glm::vec2 size{0.0f};
};

/// The outlines of the solid cells, in the grid's own space (the top-left corner of cell (0, 0)
/// at (0, 0), y up, so rows go down to negative y): one closed loop per boundary, running
/// counter-clockwise around solid ground and clockwise around holes in it, with every straight
/// run one edge. Cells that touch only at a corner get outlines of their own.
std::vector<std::vector<glm::vec2>> tileOutlines(const TileGrid& grid);
/// The solid cells covered by few rectangles (rows first, then grown downward), in the grid's
/// own space.
std::vector<TileRect> tileRectangles(const TileGrid& grid);

struct TileGroundOptions {
  std::string name = "TileGround";
  std::string tag = "Untagged";
  int layer = 0;
  /// A trigger area instead of solid ground (built from rectangles, so it has an inside).
  bool trigger = false;
  float friction = 0.4f;
  /// The object goes under this parent; the origin is then in the parent's space.
  GameObject* parent = nullptr;
};

/// Makes a static object at the grid's origin that holds the grid as one collider: solid grids
/// an EdgeCollider2D with the loops of tileOutlines, trigger grids a PolygonCollider2D with the
/// rectangles of tileRectangles (an area with an inside).
/// A faulty grid makes the object without colliders and writes an error line naming the object
/// and the fault.
GameObject& createTileGround(Scene& scene, const TileGrid& grid, const TileGroundOptions& options = {});

}  // namespace astro
