// Where content sits inside a rectangle: nine positions, shared by labels and grid layouts.
#pragma once

namespace astro {

/// Row by row from the top: the value modulo 3 is the column (left, centre, right), the value
/// divided by 3 the row (upper, middle, lower).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// 0, 0.5 or 1 across: left, centre, right.
constexpr float horizontalFraction(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
/// 0, 0.5 or 1 down from the top: upper, middle, lower.
constexpr float verticalFraction(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace astro
