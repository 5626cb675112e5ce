// What the last drawn frame cost: counts for tests, the benchmark and a debug overlay.
#pragma once

namespace astro {

struct RenderStats {
  int renderers = 0;     ///< renderers switched on
  int drawn = 0;         ///< renderers the camera saw
  int culled = 0;        ///< renderers outside the view
  int quads = 0;         ///< textured copies and filled rectangles sent to the renderer
  int tiles = 0;         ///< tiles drawn
  int particles = 0;     ///< particles drawn
  int placeholders = 0;  ///< boxes drawn for missing frames
  int lights = 0;        ///< point lights in view
  bool lightPass = false;
  bool cleared = false;  ///< the view cleared to the camera's background first
};

}  // namespace astro
