// Named sorting layers: the back-to-front order in which renderers are drawn.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace astro::sortingLayers {

/// Sets the layers, back to front. "Default" is added in front when the list lacks it.
/// The starting list is "Background", "Default", "Foreground".
void setOrder(std::vector<std::string> namesBackToFront);
/// The drawing position of a layer; a name not yet known is put in front of every other.
int index(std::string_view name);
std::vector<std::string> names();
/// Grows whenever the order changes (renderers use it to refresh their cached position).
unsigned version();

}  // namespace astro::sortingLayers
