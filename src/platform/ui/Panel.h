// A panel: an image that groups other interface objects. Panels are listed by object name, shown
// or hidden, in the state file's "panels" section.
#pragma once

#include "platform/ui/Image.h"

namespace astro {

class Panel : public Image {
 public:
  Panel() { color = glm::vec4(0.05f, 0.07f, 0.16f, 0.85f); }
};

}  // namespace astro
