// Shorthands for building interfaces in code: a canvas, then panels, images, labels, buttons and
// toggles placed by a Layout. Every object is an ordinary scene object with ordinary components.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/ui/Fonts.h"

namespace astro {

class Button;
class GameObject;
class Image;
class Panel;
class RectTransform;
class Scene;
class Text;
class Toggle;

namespace ui {

/// Where an object sits in its parent (see RectTransform for the meaning of each value).
struct Layout {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 position{0.0f};  ///< the anchored position
  glm::vec2 size{100.0f};    ///< the size (anchors together) or the size beyond the anchors' span

  /// Centred in the parent, offset by position.
  static Layout centered(glm::vec2 position, glm::vec2 size) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
  }
  /// Fixed to a point of the parent ((0,1) its upper-left corner), the same point of the object
  /// on it, offset by position.
  static Layout at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    return {anchor, anchor, anchor, position, size};
  }
  /// Filling the parent, less a margin on every side.
  static Layout stretch(float margin = 0.0f) {
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-2 * margin, -2 * margin}};
  }
};

void applyLayout(RectTransform& rect, const Layout& layout);

/// A root object with a Canvas (scaled from the reference resolution) and its RectTransform.
GameObject& createCanvas(Scene& scene, std::string name, glm::vec2 referenceResolution = {1280.0f, 720.0f},
                         int sortOrder = 0);
/// An object with only a RectTransform (a group, a page, a holder).
GameObject& createRect(GameObject& parent, std::string name, const Layout& layout);
Panel& createPanel(GameObject& parent, std::string name, const Layout& layout);
Image& createImage(GameObject& parent, std::string name, const Layout& layout, std::string sprite = "");
Text& createText(GameObject& parent, std::string name, const Layout& layout, std::string text, int fontSize = 28,
                 FontFace font = FontFace::Sans);
/// A button with a background image and a label filling it, named labelName (name + "Text"
/// when empty).
Button& createButton(GameObject& parent, std::string name, const Layout& layout, std::string label,
                     std::string labelName = "");
/// A toggle: a box on the left with a check mark child ("Checkmark") and a label to its right.
Toggle& createToggle(GameObject& parent, std::string name, const Layout& layout, std::string label, bool isOn,
                     std::string labelName = "");

}  // namespace ui
}  // namespace astro
