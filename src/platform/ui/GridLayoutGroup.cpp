// Grid placement. The number of columns is the most cells that fit across; the block of cells is
// as wide as the columns in use and as tall as the rows in use (capped at the rows that fit), and
// that block is aligned in the free space. Each child gets anchors at the upper-left corner.
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace astro {

namespace {
constexpr float kFitSlack = 0.001f;  // a cell that fits to the rounding still counts
}

glm::ivec2 GridLayoutGroup::fittingCells() const {
  auto* rt = gameObject().getComponent<RectTransform>();
  glm::vec2 size = rt ? rt->size() : glm::vec2(0.0f);
  auto count = [](float available, float cell, float gap) {
    if (cell + gap <= 0) return INT_MAX;
    return std::max(1, static_cast<int>(std::floor((available + gap + kFitSlack) / (cell + gap))));
  };
  return {count(size.x - padding.left - padding.right, cellSize.x, spacing.x),
          count(size.y - padding.top - padding.bottom, cellSize.y, spacing.y)};
}

void GridLayoutGroup::apply() {
  auto* rt = gameObject().getComponent<RectTransform>();
  if (!rt) return;
  std::vector<RectTransform*> children;
  for (Transform* child : transform().children()) {
    GameObject& o = child->gameObject();
    if (!o.activeSelf() || o.destroyed()) continue;
    if (auto* c = o.getComponent<RectTransform>()) children.push_back(c);
  }
  if (children.empty()) return;
  const int n = static_cast<int>(children.size());
  glm::ivec2 fit = fittingCells();
  int perRow = fit.x;
  int columns = std::clamp(fit.x, 1, n);
  int rows = std::clamp(fit.y, 1, (n + perRow - 1) / perRow);
  glm::vec2 required{static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
                     static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
  glm::vec2 size = rt->size();
  float surplusX = size.x - (required.x + padding.left + padding.right);
  float surplusY = size.y - (required.y + padding.top + padding.bottom);
  float startX = padding.left + surplusX * horizontalFraction(childAlignment);
  float startY = padding.top + surplusY * verticalFraction(childAlignment);

  for (int i = 0; i < n; ++i) {
    RectTransform* c = children[static_cast<size_t>(i)];
    float left = startX + (cellSize.x + spacing.x) * static_cast<float>(i % perRow);
    float top = startY + (cellSize.y + spacing.y) * static_cast<float>(i / perRow);
    if (c->anchorMin() != glm::vec2(0, 1) || c->anchorMax() != glm::vec2(0, 1)) c->setAnchors(glm::vec2(0, 1));
    c->setSizeDelta(cellSize);
    glm::vec2 pivot = c->pivot();
    c->setAnchoredPosition({left + cellSize.x * pivot.x, -top - cellSize.y * (1.0f - pivot.y)});
  }
}

}  // namespace astro
