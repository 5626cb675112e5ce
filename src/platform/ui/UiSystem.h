// The user interface of a scene: lays out every canvas, sends pointer events to what is under the
// pointer, moves the keyboard and gamepad selection, and draws the canvases after the world.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/SceneSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/detail/OwnedTexture.h"

namespace astro {

class Canvas;
class Graphic;
class Scene;
class Selectable;

/// Made by the first canvas of a scene (scene.system<UiSystem>()). In frame phase 1 it lays out
/// the canvases, then handles the frame's pointer events (down, up, click, enter, exit, drag)
/// and navigation commands (arrows, Tab, Return; d-pad, shoulders, A, Start). It draws in the
/// render phase, after the world renderer (order 100 against the world's 0). Headless, layout,
/// hit tests and events work the same; nothing is drawn without a renderer.
class UiSystem : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene) : scene_(scene) {}
  ~UiSystem() override;

  int order() const override { return 100; }
  void beginFrame() override;
  void render() override;
  void objectRemoved(GameObject& object) override;

  /// Places every shown interface object for the present window size (anchors and grids).
  void updateLayout();
  /// The topmost shown graphic that pointers hit at this world point, or null.
  Graphic* raycast(glm::vec2 world);
  /// A pixel of the drawable area (y down) as a world point (y up).
  glm::vec2 pixelToWorld(glm::vec2 pixel) const;
  glm::vec2 worldToPixel(glm::vec2 world) const { return pixelToWorld(world); }

  // Selection ----------------------------------------------------------------------------------
  Selectable* selected() const;
  void setSelected(Selectable* selectable);
  /// The shown, interactable, navigable buttons and toggles in reading order (rows from the top,
  /// left to right in a row): the order Tab visits them.
  std::vector<Selectable*> navigable();
  /// Carries out one navigation command (also what the keyboard and gamepad do).
  void navigate(NavCommand command);
  /// Confines navigation to the buttons and toggles under this object (an open panel, so the
  /// arrows never wander to a button behind it); null, the default, is the whole scene.
  void setNavigationScope(GameObject* root) { scope_ = root; }
  GameObject* navigationScope() const { return scope_.get(); }

  /// The size in pixels of a picture (an asset path), or nothing (logged once) when it cannot
  /// be read. Pictures are decoded once for the whole run, shared with the world.
  std::optional<glm::ivec2> pictureSize(const std::string& assetPath);
  /// Draws the rectangle region of a picture into dst; false when it cannot be read.
  bool drawPicture(const std::string& assetPath, const SDL_Rect& region, const SDL_FRect& dst, const glm::vec4& color);

 private:
  struct DrawEntry {
    Graphic* graphic;
    Canvas* canvas;
    bool clipped = false;
    Rect clip;  ///< world rectangle of the masks above it, when clipped
  };
  struct PointerState {
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 last{0.0f};
    Handle<GameObject> press;
    Handle<GameObject> drag;
    Handle<GameObject> hover;
  };
  std::vector<Canvas*> canvases();
  /// Every component of type T in the scene, active or not, made again only when the scene's
  /// components change (the interface asks for its canvases and selectables every frame).
  template <class T>
  struct Found {
    std::uint64_t version = ~std::uint64_t{0};
    std::vector<T*> all;
  };
  template <class T>
  const std::vector<T*>& allOf(Found<T>& found);
  Found<Canvas> canvasesFound_;
  Found<Selectable> selectablesFound_;
  void layOut(const std::vector<Canvas*>& canvases);
  void buildDrawList(const std::vector<Canvas*>& canvases);
  void handlePointer(const PointerEvent& event);
  void handleNavigation(const Input& input);

  Scene& scene_;
  std::vector<DrawEntry> drawList_;
  std::map<int, PointerState> pointers_;
  Handle<Selectable> selected_;
  Handle<GameObject> scope_;
  std::filesystem::path pictureFile(const std::string& assetPath);
  std::set<std::string> missingPictures_;
  std::map<std::string, std::filesystem::path> foundPictures_;  ///< asset files do not move during a run
};

}  // namespace astro
