// Tracing the outlines of solid tiles, covering them with rectangles, and the ground object.
#include "platform/physics/TileGround.h"

#include <fmt/format.h>

#include <array>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Colliders.h"

namespace astro {

namespace {
// Directions on the lattice of tile corners (y up): +x, +y, -x, -y.
constexpr std::array<glm::ivec2, 4> kSteps{glm::ivec2(1, 0), glm::ivec2(0, 1), glm::ivec2(-1, 0), glm::ivec2(0, -1)};

// One side of a solid cell, running between two neighbouring corners with the cell on its left.
// direction indexes kSteps, whose counter-clockwise order the turn arithmetic in tileOutlines
// relies on.
struct Edge {
  int from;  // corner index
  int to;
  int direction;
};
}  // namespace

// Returns what is wrong with the grid, or an empty string. The negative check comes first because
// the casts to size_t would turn a negative size into a huge one.
std::string TileGrid::fault() const {
  if (width < 0 || height < 0) return fmt::format("a size of {} × {} tiles", width, height);
  if (cells.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    return fmt::format("{} cells for {} × {} tiles", cells.size(), width, height);
  }
  // Negated comparisons, so a NaN tile size is a fault too.
  if (!(tileSize.x > 0.0f) || !(tileSize.y > 0.0f))
    return fmt::format("a tile size of {} × {}", tileSize.x, tileSize.y);
  return {};
}

// Collects the exposed sides of solid cells, links them end to start into closed loops and keeps
// the corners where a loop turns. Outer outlines run counter-clockwise and holes clockwise, since
// the solid side stays on the left.
std::vector<std::vector<glm::vec2>> tileOutlines(const TileGrid& grid) {
  std::vector<std::vector<glm::vec2>> loops;
  if (!grid.fault().empty()) return loops;
  const int w = grid.width, h = grid.height;
  auto corner = [w](int i, int j) { return j * (w + 1) + i; };

  // Every side of a solid cell that faces a non-solid one, with the solid cell on its left.
  std::vector<Edge> edges;
  // Up to two edges leave a corner, two when solid cells touch there diagonally; -1 marks a free
  // place.
  std::vector<std::array<int, 2>> outgoing(static_cast<size_t>((w + 1) * (h + 1)), {-1, -1});
  auto add = [&](int i0, int j0, int direction) {
    glm::ivec2 end = glm::ivec2(i0, j0) + kSteps[static_cast<size_t>(direction)];
    int from = corner(i0, j0);
    auto& slots = outgoing[static_cast<size_t>(from)];
    slots[slots[0] < 0 ? 0 : 1] = static_cast<int>(edges.size());
    edges.push_back({from, corner(end.x, end.y), direction});
  };
  for (int row = 0; row < h; ++row) {
    for (int x = 0; x < w; ++x) {
      if (!grid.solid(x, row)) continue;
      // Rows count down from the top while corners count up from the bottom: with h = 3, row 0
      // lies between corner heights 2 and 3.
      int bottom = h - row - 1, top = h - row;
      // These tests also ask about cells one step outside the grid, so solid has to answer for
      // those.
      if (!grid.solid(x, row + 1)) add(x, bottom, 0);
      if (!grid.solid(x + 1, row)) add(x + 1, bottom, 1);
      if (!grid.solid(x, row - 1)) add(x + 1, top, 2);
      if (!grid.solid(x - 1, row)) add(x, top, 3);
    }
  }

  // Where two outlines meet at a corner (cells touching diagonally), turning left keeps each
  // cell's outline to itself.
  auto next = [&](const Edge& e) {
    const auto& slots = outgoing[static_cast<size_t>(e.to)];
    int best = slots[0];
    if (slots[1] >= 0) {
      auto rank = [&](int candidate) {
        // Directions are a quarter turn apart, so the difference modulo 4 is the turn: from 3
        // (down) to 0 (right) gives (0 - 3 + 4) % 4 = 1, a left turn.
        int turn = (edges[static_cast<size_t>(candidate)].direction - e.direction + 4) % 4;
        return turn == 1 ? 0 : turn == 0 ? 1 : 2;  // left, straight, right
      };
      if (rank(slots[1]) < rank(slots[0])) best = slots[1];
    }
    return best;
  };

  std::vector<bool> used(edges.size(), false);
  for (size_t start = 0; start < edges.size(); ++start) {
    if (used[start]) continue;
    std::vector<glm::ivec2> corners;
    std::vector<int> directions;
    for (int e = static_cast<int>(start); e >= 0 && !used[static_cast<size_t>(e)];
         e = next(edges[static_cast<size_t>(e)])) {
      used[static_cast<size_t>(e)] = true;
      const Edge& edge = edges[static_cast<size_t>(e)];
      corners.emplace_back(edge.from % (w + 1), edge.from / (w + 1));
      directions.push_back(edge.direction);
    }
    // Keep only the corners where the outline turns.
    std::vector<glm::vec2> loop;
    size_t n = corners.size();
    for (size_t k = 0; k < n; ++k) {
      // Edge k starts at corner k, so the corner is a turn when the edge before it, wrapping round
      // at k = 0, has another direction. A strip of three tiles has 8 edges and keeps 4 corners.
      if (directions[k] == directions[(k + n - 1) % n]) continue;
      glm::ivec2 c = corners[k];
      // Subtracting h puts y = 0 at the grid's top edge, with tiles below it, as in
      // tileRectangles.
      loop.emplace_back(static_cast<float>(c.x) * grid.tileSize.x, static_cast<float>(c.y - h) * grid.tileSize.y);
    }
    if (loop.size() >= 4) loops.push_back(std::move(loop));
  }
  return loops;
}

// Covers the solid cells with rectangles that do not overlap, greedily: from the first free cell
// it widens to the right, then grows down while the whole next row is free. Two tiles above one on
// the left give a 2 × 1 and a 1 × 1 rectangle.
std::vector<TileRect> tileRectangles(const TileGrid& grid) {
  std::vector<TileRect> rects;
  if (!grid.fault().empty()) return rects;
  const int w = grid.width, h = grid.height;
  std::vector<bool> taken(static_cast<size_t>(w) * static_cast<size_t>(h), false);
  auto free = [&](int x, int row) {
    // solid is tested first, so a column past the row's end stops there instead of indexing taken.
    return grid.solid(x, row) && !taken[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(x)];
  };
  for (int row = 0; row < h; ++row) {
    for (int x = 0; x < w; ++x) {
      if (!free(x, row)) continue;
      int width = 1;
      while (free(x + width, row)) ++width;
      int height = 1;
      for (bool whole = true; whole && row + height < h;) {
        for (int k = 0; k < width && whole; ++k) whole = free(x + k, row + height);
        if (whole) ++height;
      }
      for (int r = row; r < row + height; ++r) {
        for (int k = x; k < x + width; ++k)
          taken[static_cast<size_t>(r) * static_cast<size_t>(w) + static_cast<size_t>(k)] = true;
      }
      TileRect rect;
      rect.size = glm::vec2(static_cast<float>(width) * grid.tileSize.x, static_cast<float>(height) * grid.tileSize.y);
      // For x = 1, row = 0, width 2, height 1 and unit tiles the centre is (2, -0.5).
      rect.centre = glm::vec2((static_cast<float>(x) + 0.5f * static_cast<float>(width)) * grid.tileSize.x,
                              -(static_cast<float>(row) + 0.5f * static_cast<float>(height)) * grid.tileSize.y);
      rects.push_back(rect);
    }
  }
  return rects;
}

// Returns the new object in every case; with a faulty grid or no solid tiles it has no collider. A
// trigger gets filled rectangles, so its inside counts as area, while solid ground gets outlines
// without seams between neighbouring tiles.
GameObject& createTileGround(Scene& scene, const TileGrid& grid, const TileGroundOptions& options) {
  GameObject& ground = scene.createObject(options.name, options.parent);
  ground.tag = options.tag;
  ground.layer = options.layer;
  ground.transform().setLocalPosition(glm::vec3(grid.origin, 0.0f));
  if (std::string fault = grid.fault(); !fault.empty()) {
    log::error(fmt::format("physics: the tile ground \"{}\" was not built: {}", options.name, fault));
    return ground;
  }
  if (options.trigger) {
    std::vector<std::vector<glm::vec2>> paths;
    for (const TileRect& r : tileRectangles(grid)) {
      glm::vec2 h = 0.5f * r.size;
      paths.push_back({r.centre + glm::vec2(-h.x, -h.y), r.centre + glm::vec2(h.x, -h.y),
                       r.centre + glm::vec2(h.x, h.y), r.centre + glm::vec2(-h.x, h.y)});
    }
    if (paths.empty()) return ground;
    auto& area = ground.addComponent<PolygonCollider2D>(std::move(paths));
    area.setTrigger(true);
  } else {
    auto loops = tileOutlines(grid);
    if (loops.empty()) return ground;
    auto& edge = ground.addComponent<EdgeCollider2D>(std::move(loops), true);
    edge.setFriction(options.friction);
  }
  return ground;
}

}  // namespace astro
