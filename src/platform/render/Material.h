// A renderer's material: how its picture is laid over its surface. The texture offset scrolls the
// picture (backgrounds), the texture scale repeats it; the picture wraps around at its edges.
#pragma once

#include <glm/glm.hpp>
#include <string_view>

namespace astro {

struct Material {
  /// The texture of a surface, as content names it.
  static constexpr std::string_view kMainTexture = "_MainTex";

  /// Shift of the picture in whole pictures: (0.5, 0) shows its right half on the left.
  glm::vec2 mainTextureOffset{0.0f};
  /// Repeats of the picture across the surface.
  glm::vec2 mainTextureScale{1.0f};

  /// Sets the offset of a texture by name; "_MainTex" is the one a sprite's material has, and
  /// another name is refused with an error line naming it.
  void setTextureOffset(std::string_view name, glm::vec2 offset);
  glm::vec2 textureOffset(std::string_view name) const;
  void setTextureScale(std::string_view name, glm::vec2 scale);

  bool plain() const { return mainTextureOffset == glm::vec2(0.0f) && mainTextureScale == glm::vec2(1.0f); }
};

}  // namespace astro
