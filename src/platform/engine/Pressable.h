// Something an input script can press by its object's name (a button, a toggle).
#pragma once

namespace astro {

class Pressable {
 public:
  virtual ~Pressable() = default;
  /// Presses it as a player would; returns false when it cannot be pressed now (not interactable).
  virtual bool pressByScript() = 0;
};

}  // namespace astro
