// Renderer registration and sorting layer lookup.
#include "platform/render/Renderer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayers.h"

namespace astro {

// Registers renderers with their scene's RenderSystem while they are on, and caches the position
// of their sorting layer. Version 0 marks the cache as stale, since the layer list's versions
// start at 1.
void Renderer::setSortingLayerName(std::string name) {
  sortingLayer_ = std::move(name);
  layerVersion_ = 0;
}

int Renderer::sortingLayerIndex() const {
  if (layerVersion_ != sortingLayers::version()) {
    // index() may add the name and raise the version, so the version is read after it.
    layerIndex_ = sortingLayers::index(sortingLayer_);
    layerVersion_ = sortingLayers::version();
  }
  return layerIndex_;
}

void Renderer::onEnable() {
  scene().system<RenderSystem>().add(*this);
}

void Renderer::onDisable() {
  if (auto* system = scene().findSystem<RenderSystem>()) system->remove(*this);
}

}  // namespace astro
