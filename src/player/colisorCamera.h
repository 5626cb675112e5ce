// Keeps the camera's trigger area (tag "MainCamera") over the visible area plus a margin, so
// level objects wake just before they come into view.
#pragma once

#include "platform/engine/Behaviour.h"

namespace astro {
class BoxCollider2D;
class Camera;
class CameraRig;
}  // namespace astro

class colisorCamera : public astro::Behaviour {
 public:
  static constexpr float kMargem = 2.0f;  ///< units beyond each edge of the view
  /// The area is resized only when the view has changed by more than this (units), so a zoom
  /// does not end and begin every contact frame after frame.
  static constexpr float kFolga = 0.25f;

  void start() override;
  void lateUpdate() override;

 private:
  astro::BoxCollider2D* area = nullptr;
  astro::Camera* camera = nullptr;
  astro::CameraRig* rig = nullptr;
};
