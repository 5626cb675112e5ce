// Covering the parent while keeping the art's proportions.
#include "widgets/cobreOPai.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

// Fits the rectangle to its parent again on every late update, so it follows a parent that changes
// size.
void cobreOPai::ajusta() {
  auto* rect = gameObject().getComponent<astro::RectTransform>();
  astro::RectTransform* pai = rect ? rect->parentRect() : nullptr;
  if (!pai || proporcao.x <= 0 || proporcao.y <= 0) return;
  const glm::vec2 area = pai->size();
  // The larger ratio wins: 16:9 art in a 1600 x 1200 parent gives max(100, 133.3), so about 2133 x
  // 1200.
  const float escala = std::max(area.x / proporcao.x, area.y / proporcao.y);
  if (rect->anchorMin() != glm::vec2(0.5f) || rect->anchorMax() != glm::vec2(0.5f)) rect->setAnchors(glm::vec2(0.5f));
  rect->setSizeDelta(proporcao * escala);
  rect->setAnchoredPosition(glm::vec2(0.0f));
}
