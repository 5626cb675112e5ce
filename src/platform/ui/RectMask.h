// Clips what its object's children draw to its own rectangle, and lets pointers reach them only
// inside it: the window of a scrolling list.
#pragma once

#include "platform/engine/Component.h"

namespace astro {

/// Put it on an object with a RectTransform; nested masks clip to their overlap.
class RectMask : public Component {};

}  // namespace astro
