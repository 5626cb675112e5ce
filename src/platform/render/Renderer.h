// The base of everything the world pass draws: sprites, tile layers and particle effects.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/render/Bounds.h"

namespace astro {

class Camera;
namespace detail {
class Painter;
}

/// A component drawn by the scene's RenderSystem while it is on and its object shown. Renderers
/// are drawn back to front by sorting layer, then by order in the layer, then farther z first,
/// then in the order they were switched on. Switching one off (setEnabled(false)) hides it.
class Renderer : public Component {
 public:
  const std::string& sortingLayerName() const { return sortingLayer_; }
  void setSortingLayerName(std::string name);
  /// The position of the sorting layer in the drawing order (see sortingLayers).
  int sortingLayerIndex() const;
  /// Order inside the sorting layer; higher draws in front.
  int sortingOrder = 0;

  /// What the renderer covers in world units.
  virtual Bounds bounds() const = 0;
  /// Draws through the painter (called by the render system for renderers the camera sees).
  virtual void draw(detail::Painter& painter) = 0;
  /// Whether what draw() would draw now covers the painter's whole view with opaque pixels, so
  /// nothing under it shows (the render system then does not clear the view first).
  virtual bool coversView(detail::Painter& /*painter*/) const { return false; }

  void onEnable() override;
  void onDisable() override;
  void onKeptAcrossLoad() override { onEnable(); }

  /// Set by the render system when it registers the renderer; ties keep this order.
  std::uint64_t registration = 0;

 private:
  std::string sortingLayer_ = "Default";
  mutable int layerIndex_ = 0;
  mutable unsigned layerVersion_ = 0;
};

}  // namespace astro
